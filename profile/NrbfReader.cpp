/*
 * Turns the bytes of a record stream into a tree of NrbfRecord by recursive descent. Read hands
 * the bytes to a StreamReader, which walks them once through its Cursor: header, root class record
 * with nested records inline, message end. A step starts where the previous one left the cursor,
 * so a member has to be consumed to its exact length even when its value is dropped. Failures
 * throw a ParseError from wherever they occur, and Read turns it into the result's message.
 */
#include "profile/NrbfReader.h"

#include <bit>
#include <cstring>
#include <set>
#include <string_view>
#include <utility>

#include "profile/NrbfFormat.h"

namespace Profile {
namespace {

using namespace Nrbf;

// Cursor::Fixed copies stream bytes unchanged into a value, so 2C 01 00 00 reads as 300 only on a
// little-endian host.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian; add byte swaps");

// Nested records are read recursively; a damaged stream must not be able to
// exhaust the stack.
constexpr int MaxDepth = 16;

struct ParseError {
  std::string message;
};

// A bounds-checked position in a buffer it does not own. pos_ stays at or below bytes_.size(),
// which is why Remaining cannot wrap below zero; keep that by checking the length before each read
// or advance.
class Cursor {
 public:
  explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return pos_; }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  [[noreturn]] void Fail(const std::string& what) const {
    throw ParseError{what + " at byte " + std::to_string(pos_)};
  }

  void Need(std::size_t n, const char* what) const {
    if (Remaining() < n) {
      Fail(std::string("stream ends inside ") + what + " (" + std::to_string(n) + " bytes needed, " +
           std::to_string(Remaining()) + " left)");
    }
  }

  std::uint8_t Byte(const char* what) {
    Need(1, what);
    return bytes_[pos_++];
  }
  std::uint8_t PeekByte(const char* what) const {
    Need(1, what);
    return bytes_[pos_];
  }
  std::int32_t Int32(const char* what) { return Fixed<std::int32_t>(what); }
  std::int64_t Int64(const char* what) { return Fixed<std::int64_t>(what); }
  float Single(const char* what) { return Fixed<float>(what); }

  void Skip(std::size_t n, const char* what) {
    Need(n, what);
    pos_ += n;
  }

  // A 7-bit variable-length count (at most five bytes, 31 bits) and the bytes.
  std::string String(const char* what) {
    // Each byte adds seven bits, lowest group first, and its top bit says that another follows: AC
    // 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift == 35) Fail(std::string("length of ") + what + " is longer than five bytes");
      const std::uint8_t b = Byte(what);
      // The fifth byte supplies bits 28 to 30, so only its low three bits may be set: 07 is
      // accepted, 08 would set bit 31 and 80 would ask for a sixth byte.
      if (shift == 28 && (b & 0xF8) != 0) Fail(std::string("length of ") + what + " exceeds 2^31 - 1");
      length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > Remaining()) {
      Fail(std::string(what) + " claims " + std::to_string(length) + " bytes, only " +
           std::to_string(Remaining()) + " left");
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
  }

 private:
  template <class T>
  T Fixed(const char* what) {
    Need(sizeof(T), what);
    T v;
    // memcpy because a value may start at any byte offset; a cast pointer could be misaligned.
    std::memcpy(&v, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Also the test for a valid primitive code, used by AdditionalInfo. A type added here needs a case
// in Primitive too, or its bytes stay unread and the following members are read from the wrong
// place.
const char* PrimitiveName(std::uint8_t type) {
  switch (static_cast<PrimitiveType>(type)) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
  }
  return nullptr;  // not a primitive a member may hold
}

struct MemberType {
  BinaryType kind;
  std::uint8_t primitive = 0;  // for Primitive
};

class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

  std::unique_ptr<NrbfRecord> Stream() {
    if (in_.Byte("the header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
      throw ParseError{"not a record stream: the first byte is not a serialization header"};
    }
    const std::int32_t rootId = in_.Int32("the header");
    in_.Int32("the header");  // header id: unused by object streams
    const std::int32_t major = in_.Int32("the header");
    const std::int32_t minor = in_.Int32("the header");
    if (major != MajorVersion || minor != MinorVersion) {
      throw ParseError{"unsupported stream version " + std::to_string(major) + "." + std::to_string(minor)};
    }
    const std::size_t rootAt = in_.Offset();
    std::int32_t objectId = 0;
    auto root = ObjectRecord("the root object", 0, &objectId);
    if (!root) throw ParseError{"the root object is null"};
    if (objectId != rootId) {
      throw ParseError{"the object at byte " + std::to_string(rootAt) + " has id " + std::to_string(objectId) +
                       ", the header names root " + std::to_string(rootId)};
    }
    SkipLibraries();
    if (in_.Byte("the message end") != static_cast<std::uint8_t>(RecordType::MessageEnd)) {
      in_.Fail("expected the message end after the root object");
    }
    return root;
  }

 private:
  void SkipLibraries() {
    // Peeks, so that the first record of another kind stays unread for the caller. A library
    // declared twice is stored once.
    while (in_.PeekByte("a record") == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
      in_.Byte("a library record");
      const std::int32_t id = in_.Int32("a library record");
      in_.String("a library name");
      libraries_.insert(id);
    }
  }

  // A class record (or a null) at the cursor, after any library records.
  std::unique_ptr<NrbfRecord> ObjectRecord(const char* what, int depth, std::int32_t* objectId) {
    SkipLibraries();
    const std::uint8_t kind = in_.Byte(what);
    if (kind == static_cast<std::uint8_t>(RecordType::ObjectNull)) return nullptr;
    if (kind != static_cast<std::uint8_t>(RecordType::ClassWithMembersAndTypes)) {
      throw ParseError{"unsupported record kind " + std::to_string(kind) + " for " + what + " at byte " +
                       std::to_string(in_.Offset() - 1)};
    }
    return ClassBody(depth, objectId);
  }

  // Reads the body in the stream's fixed order: id, name, count, all names, all kinds, all extra
  // type details, library id, then the values. Primitive values carry no tag of their own, so they
  // can be read only once the types are known. Nested records come back here through Value,
  // Referenced and ObjectRecord.
  std::unique_ptr<NrbfRecord> ClassBody(int depth, std::int32_t* objectId) {
    // The root has depth 0 and each nesting adds one, so 16 levels below the root pass and a 17th
    // fails before it allocates a record.
    if (depth > MaxDepth) in_.Fail("records nested deeper than " + std::to_string(MaxDepth));
    auto record = std::make_unique<NrbfRecord>();
    *objectId = in_.Int32("an object id");
    record->className = in_.String("a class name");
    // With 40 bytes left after the count, 20 members pass and 21 fail. The test precedes the
    // vectors below, which are sized from the count.
    const std::int32_t count = in_.Int32("a member count");
    // Each member needs at least a name length and a kind byte.
    if (count < 0 || static_cast<std::size_t>(count) > in_.Remaining() / 2) {
      in_.Fail("bad member count " + std::to_string(count) + " for " + record->className);
    }
    std::vector<std::string> names(static_cast<std::size_t>(count));
    for (auto& name : names) name = in_.String("a member name");
    std::vector<MemberType> types(names.size());
    for (auto& type : types) {
      const std::uint8_t kind = in_.Byte("a member kind");
      if (kind > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
        in_.Fail("bad member kind " + std::to_string(kind));
      }
      type.kind = static_cast<BinaryType>(kind);
    }
    for (auto& type : types) AdditionalInfo(type);
    const std::int32_t library = in_.Int32("a library id");
    if (!libraries_.contains(library)) {
      in_.Fail("class " + record->className + " names library " + std::to_string(library) +
               ", which the stream has not declared");
    }
    record->members.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      record->members.push_back({std::move(names[i]), Value(types[i], depth)});
    }
    return record;
  }

  // Consumes what the stream adds to a kind. Only the primitive code is kept; the names and the
  // library id are read just to move the cursor.
  void AdditionalInfo(MemberType& type) {
    switch (type.kind) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = in_.Byte("a primitive type");
        if (PrimitiveName(type.primitive) == nullptr) {
          in_.Fail("bad primitive type " + std::to_string(type.primitive));
        }
        break;
      case BinaryType::SystemClass:
        in_.String("a system class name");
        break;
      case BinaryType::Class:
        in_.String("a class name");
        in_.Int32("a library id");
        break;
      default:
        break;
    }
  }

  // For the non-primitive kinds the declared kind only says that a record follows; Referenced
  // looks at that record's own kind byte to decide what it is.
  NrbfValue Value(const MemberType& type, int depth) {
    switch (type.kind) {
      case BinaryType::Primitive:
        return Primitive(type.primitive);
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::SystemClass:
      case BinaryType::Class:
        return Referenced(depth);
      default:
        in_.Fail("arrays are not supported");
    }
  }

  // Keeps the four primitive types NrbfValue can hold and steps over the rest by their width,
  // returning only their name. The type must have passed AdditionalInfo, since a null name could
  // not become a string.
  NrbfValue Primitive(std::uint8_t type) {
    const char* name = PrimitiveName(type);
    switch (static_cast<PrimitiveType>(type)) {
      case PrimitiveType::Boolean: {
        const std::uint8_t b = in_.Byte("a Boolean");
        // The stream stays readable; only this member is of no use.
        if (b > 1) return NrbfForeign{"a Boolean byte " + std::to_string(b) + " (neither 0 nor 1)"};
        return NrbfValue(std::in_place_type<bool>, b == 1);
      }
      case PrimitiveType::Int32: return NrbfValue(std::in_place_type<std::int32_t>, in_.Int32("an Int32"));
      case PrimitiveType::Int64: return NrbfValue(std::in_place_type<std::int64_t>, in_.Int64("an Int64"));
      case PrimitiveType::Single: return NrbfValue(std::in_place_type<float>, in_.Single("a Single"));
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: in_.Skip(1, name); break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: in_.Skip(2, name); break;
      case PrimitiveType::UInt32: in_.Skip(4, name); break;
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime:
      case PrimitiveType::UInt64: in_.Skip(8, name); break;
      case PrimitiveType::Decimal: in_.String("a Decimal"); break;
      case PrimitiveType::Char: {
        // One UTF-8 encoded character: its lead byte tells its length.
        const std::uint8_t lead = in_.PeekByte("a Char");
        // Tests the leading bits: for 0xE2, shifting by 5 gives 7, not 6, but shifting by 4 gives
        // 0xE, so the character takes three bytes. A continuation byte such as 0x80 matches
        // nothing and gives 0.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                   : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0) in_.Fail("bad UTF-8 lead byte of a Char");
        in_.Skip(length, "a Char");
        break;
      }
    }
    return NrbfForeign{name};
  }

  // Reads a string, a null or a nested record. The kind is only peeked, so that ObjectRecord can
  // consume it itself when it is no string.
  NrbfValue Referenced(int depth) {
    SkipLibraries();
    const std::uint8_t kind = in_.PeekByte("a member value");
    if (kind == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
      in_.Byte("a string record");
      in_.Int32("a string id");
      in_.String("a string");
      return NrbfForeign{"String"};
    }
    std::int32_t objectId = 0;
    auto nested = ObjectRecord("a member value", depth + 1, &objectId);
    // A null becomes a foreign value, so a tree built here holds no empty record pointers.
    if (!nested) return NrbfForeign{"null"};
    return nested;
  }

  Cursor in_;
  std::set<std::int32_t> libraries_;
};

}  // namespace

// On a ParseError the partly built records are freed as the exception unwinds and root stays null,
// so Ok() is false. Other exceptions, such as std::bad_alloc, pass through to the caller.
NrbfReader::Result NrbfReader::Read(std::span<const std::uint8_t> bytes) {
  Result result;
  try {
    result.root = StreamReader(bytes).Stream();
  } catch (const ParseError& e) {
    result.error = e.message;
  }
  return result;
}

}  // namespace Profile
