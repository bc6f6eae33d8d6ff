#pragma once
// The numbers of the binary record stream format (MS-NRBF) that the save
// file uses: record kinds, member kinds and primitive types.

#include <cstdint>

namespace Profile::Nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0x00,
  ClassWithMembersAndTypes = 0x05,
  BinaryObjectString = 0x06,
  MessageEnd = 0x0B,
  BinaryLibrary = 0x0C,
  ObjectNull = 0x0A,
};

enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// The header's fixed identifiers and the ids the writer hands out.
inline constexpr std::int32_t RootObjectId = 1;
inline constexpr std::int32_t HeaderId = -1;
inline constexpr std::int32_t MajorVersion = 1;
inline constexpr std::int32_t MinorVersion = 0;
inline constexpr std::int32_t LibraryId = 2;

}  // namespace Profile::Nrbf
