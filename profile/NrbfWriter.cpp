/*
 * Turns a record tree into bytes in one forward pass, with nothing patched afterwards. Write emits
 * the header and the library, then a RecordWriter walks the tree depth first, so a nested record
 * appears inline where its value belongs. Everything is appended through one Out to the same
 * vector, which makes the order of calls the layout of the stream.
 */
#include "profile/NrbfWriter.h"

#include <bit>
#include <variant>

#include "profile/NrbfFormat.h"

namespace Profile {
namespace {

using namespace Nrbf;

static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swaps");

class Out {
 public:
  explicit Out(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  void Byte(std::uint8_t b) { bytes_.push_back(b); }
  void Int32(std::int32_t v) { Raw(&v, 4); }
  void Int64(std::int64_t v) { Raw(&v, 8); }
  void Single(float v) { Raw(&v, 4); }

  // UTF-8 bytes behind a 7-bit variable-length count, low bits first.
  void String(std::string_view s) {
    // A length of 300 gives 0xAC 0x02: the low seven bits (0x2C) with the continuation bit set,
    // then the remaining 2. The do-while makes an empty string still write its single zero count
    // byte.
    auto n = static_cast<std::uint32_t>(s.size());
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      if (n != 0) b |= 0x80;
      Byte(b);
    } while (n != 0);
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }

 private:
  // Little-endian hosts only (x86-64, Arm64): the value's bytes are the stream's.
  void Raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes_.insert(bytes_.end(), b, b + n);
  }
  std::vector<std::uint8_t>& bytes_;
};

bool IsNested(const NrbfValue& v) {
  const auto* r = std::get_if<std::unique_ptr<NrbfRecord>>(&v);
  return r != nullptr && *r != nullptr;
}

// Foreign values and empty record slots have nothing the stream could hold.
bool IsWritable(const NrbfValue& v) {
  if (std::holds_alternative<NrbfForeign>(v)) return false;
  if (std::holds_alternative<std::unique_ptr<NrbfRecord>>(v)) return IsNested(v);
  return true;
}

PrimitiveType PrimitiveOf(const NrbfValue& v) {
  if (std::holds_alternative<bool>(v)) return PrimitiveType::Boolean;
  if (std::holds_alternative<std::int32_t>(v)) return PrimitiveType::Int32;
  if (std::holds_alternative<std::int64_t>(v)) return PrimitiveType::Int64;
  // Only float is left here, since the caller has already dropped unwritable values and handled
  // nested records.
  return PrimitiveType::Single;
}

class RecordWriter {
 public:
  explicit RecordWriter(Out& out) : out_(out) {}

  void ClassRecord(const NrbfRecord& record, std::int32_t objectId) {
    out_.Byte(static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes));
    out_.Int32(objectId);
    out_.String(record.className);
    // The count must equal the names, kinds and type details written below, so each of those
    // passes applies the same IsWritable test in the same member order; a mismatch would shift
    // everything that follows.
    std::int32_t count = 0;
    for (const NrbfMember& m : record.members) count += IsWritable(m.value) ? 1 : 0;
    out_.Int32(count);
    for (const NrbfMember& m : record.members) {
      if (IsWritable(m.value)) out_.String(m.name);
    }
    for (const NrbfMember& m : record.members) {
      if (!IsWritable(m.value)) continue;
      out_.Byte(static_cast<std::uint8_t>(IsNested(m.value) ? BinaryType::Class : BinaryType::Primitive));
    }
    for (const NrbfMember& m : record.members) {
      if (!IsWritable(m.value)) continue;
      if (IsNested(m.value)) {
        out_.String(std::get<std::unique_ptr<NrbfRecord>>(m.value)->className);
        out_.Int32(LibraryId);
      } else {
        out_.Byte(static_cast<std::uint8_t>(PrimitiveOf(m.value)));
      }
    }
    out_.Int32(LibraryId);
    // No filter is needed in this pass: Value writes nothing for a foreign value or an empty
    // record slot.
    for (const NrbfMember& m : record.members) Value(m.value);
  }

 private:
  void Value(const NrbfValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) {
      out_.Byte(*b ? 1 : 0);
    } else if (const auto* i = std::get_if<std::int32_t>(&v)) {
      out_.Int32(*i);
    } else if (const auto* l = std::get_if<std::int64_t>(&v)) {
      out_.Int64(*l);
    } else if (const auto* f = std::get_if<float>(&v)) {
      out_.Single(*f);
    } else if (IsNested(v)) {
      // The id is taken before the nested record's own members are written, so a record gets -3
      // and a record inside it -4.
      ClassRecord(*std::get<std::unique_ptr<NrbfRecord>>(v), -(nextId_++));
    }
  }

  Out& out_;
  std::int32_t nextId_ = LibraryId + 1;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfRecord& root, std::string_view libraryName) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(1024);
  Write(root, libraryName, bytes);
  return bytes;
}

void NrbfWriter::Write(const NrbfRecord& root, std::string_view libraryName, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  Out out(bytes);
  out.Byte(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
  out.Int32(RootObjectId);
  out.Int32(HeaderId);
  out.Int32(MajorVersion);
  out.Int32(MinorVersion);
  out.Byte(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
  out.Int32(LibraryId);
  out.String(libraryName);
  // A new RecordWriter for each stream restarts the nested ids, so equal trees give equal bytes.
  RecordWriter(out).ClassRecord(root, RootObjectId);
  out.Byte(static_cast<std::uint8_t>(RecordType::MessageEnd));
}

}  // namespace Profile
