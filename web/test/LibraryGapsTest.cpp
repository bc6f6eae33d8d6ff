// The browser build's stand-ins for what its C++ library lacks, checked in
// the same WebAssembly runtime the page uses (scripts/web-test.sh compiles
// this with em++ and runs it under node). The level reader and the command
// line rely on from_chars' contract; the pooled collections on the pool
// handing freed blocks out again.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory_resource>
#include <string>
#include <system_error>

namespace {

int failures = 0;
int passes = 0;

void Check(bool ok, const std::string& what) {
  (ok ? passes : failures)++;
  if (!ok) std::printf("FAIL %s\n", what.c_str());
}

struct RealCase {
  const char* text;
  std::errc error;
  std::size_t consumed;  // characters read
  double value;          // when no error
};

void FromCharsCases() {
  const RealCase cases[] = {
      {"2.5", std::errc(), 3, 2.5},
      {"-0.125", std::errc(), 6, -0.125},
      {"1e3", std::errc(), 3, 1000.0},
      {"5x", std::errc(), 1, 5.0},             // stops at the first character that is no number
      {"0x10", std::errc(), 1, 0.0},           // no hexadecimal unless asked
      {"", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},  // no leading space
      {"+1", std::errc::invalid_argument, 0, 0},  // no plus sign
      {"abc", std::errc::invalid_argument, 0, 0},
      {"1e999", std::errc::result_out_of_range, 5, 0},
      {"1e-400", std::errc::result_out_of_range, 6, 0},  // underflow is refused too
  };
  for (const RealCase& c : cases) {
    double value = -7.0;
    const char* last = c.text + std::strlen(c.text);
    const auto result = std::from_chars(c.text, last, value);
    const std::string name = std::string("from_chars(\"") + c.text + "\")";
    Check(result.ec == c.error, name + " error");
    if (c.error == std::errc()) {
      Check(static_cast<std::size_t>(result.ptr - c.text) == c.consumed, name + " stops where the number ends");
      Check(value == c.value, name + " value");
    } else {
      Check(value == -7.0, name + " leaves the value alone");
    }
  }
  float f = 0.0f;
  const char* text = "0.1";
  Check(std::from_chars(text, text + 3, f).ec == std::errc() && f == 0.1f, "from_chars float");
}

void ToCharsRoundTrips() {
  const float values[] = {0.0f, 1.0f, -2.5f, 0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f};
  for (float v : values) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    Check(result.ec == std::errc(), "to_chars succeeds");
    float back = 0.0f;
    std::from_chars(buffer, result.ptr, back);
    Check(back == v, "to_chars(" + std::string(buffer, result.ptr) + ") reads back the same float");
  }
  char small[2];
  Check(std::to_chars(small, small + sizeof small, 1.25f).ec == std::errc::value_too_large,
        "to_chars into too small a buffer says so");
  char one[8];
  const auto r = std::to_chars(one, one + sizeof one, 0.5f);
  Check(std::string(one, r.ptr) == "0.5", "to_chars writes the shortest text");
}

void PoolReusesFreedBlocks() {
  std::pmr::unsynchronized_pool_resource pool;
  void* a = pool.allocate(40, 8);
  pool.deallocate(a, 40, 8);
  void* b = pool.allocate(48, 8);  // the same size class
  Check(a == b, "a freed block is handed out again");
  void* big = pool.allocate(1 << 20, 16);
  Check(big != nullptr, "a block above the size classes comes from the heap");
  pool.deallocate(big, 1 << 20, 16);
  pool.deallocate(b, 48, 8);
  std::pmr::unordered_map<int, int> map(&pool);
  for (int i = 0; i < 1000; ++i) map[i] = i * i;
  Check(map.size() == 1000 && map[31] == 961, "a pmr map lives on the pool");
}

}  // namespace

int main() {
  FromCharsCases();
  ToCharsRoundTrips();
  PoolReusesFreedBlocks();
  Check(std::bit_cast<std::uint32_t>(1.0f) == 0x3f800000u, "bit_cast of 1.0f");
  std::printf("%d passed, %d failed\n", passes, failures);
  return failures == 0 ? 0 : 1;
}
