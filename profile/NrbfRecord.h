#pragma once
// One class record of a binary record stream: its class name and its named
// members in stream order. The writer turns a tree of these into bytes and the
// reader turns bytes back into a tree; the game maps its own records onto
// them by member name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Profile {

struct NrbfRecord;

// A member value of a type the game never reads (a string, a double, ...),
// or one it cannot use (a Boolean byte other than 0 or 1). Only a name for it
// is kept, so that a known member name holding the wrong type can be told
// apart from a missing member.
struct NrbfForeign {
  std::string typeName;  // e.g. "Int16", "String", "null", "a Boolean byte 2 (neither 0 nor 1)"
};

using NrbfValue = std::variant<bool, std::int32_t, std::int64_t, float, std::unique_ptr<NrbfRecord>, NrbfForeign>;

struct NrbfMember {
  std::string name;
  NrbfValue value;
};

struct NrbfRecord {
  std::string className;            // full dotted name, e.g. "Profile.PlayerData"
  std::vector<NrbfMember> members;  // in stream order

  NrbfRecord() = default;
  explicit NrbfRecord(std::string name) : className(std::move(name)) {}

  // Appends a member; members are written in the order they were added.
  void AddBool(std::string name, bool value);
  void AddInt32(std::string name, std::int32_t value);
  void AddInt64(std::string name, std::int64_t value);
  void AddSingle(std::string name, float value);
  void AddRecord(std::string name, NrbfRecord value);

  // The first member of that name, or null when the record has none.
  const NrbfValue* Find(std::string_view name) const;
};

// The stream's name for the type a value holds ("Boolean", "Int32", the class
// name of a nested record, ...), for messages.
std::string TypeNameOf(const NrbfValue& value);

}  // namespace Profile
