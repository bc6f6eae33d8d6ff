#pragma once
// Builds record-stream bytes by hand in tests, field by field as the file
// layout describes them, independently of the game's writer.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace TestSupport {

struct StreamBytes {
  std::vector<std::uint8_t> bytes;

  StreamBytes& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBytes& I32(std::int32_t v) { return Raw(&v, 4); }
  StreamBytes& I64(std::int64_t v) { return Raw(&v, 8); }
  StreamBytes& F64(double v) { return Raw(&v, 8); }
  StreamBytes& I16(std::int16_t v) { return Raw(&v, 2); }
  // 7-bit variable-length byte count, then the bytes.
  StreamBytes& Str(std::string_view s) {
    std::uint32_t n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      U8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    U8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  StreamBytes& Header() { return U8(0x00).I32(1).I32(-1).I32(1).I32(0); }
  StreamBytes& Library() {
    return U8(0x0C).I32(2).Str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  }

 private:
  StreamBytes& Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
};

}  // namespace TestSupport
