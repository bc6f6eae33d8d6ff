/*
 * Appends typed members to a record, finds them by name and names a value's type; nested records
 * are owned by their parent through unique_ptr.
 */
#include "profile/NrbfRecord.h"

namespace Profile {

// in_place_type fixes the stored alternative, and the writer derives the stream's type from that
// alternative.
void NrbfRecord::AddBool(std::string name, bool value) {
  members.push_back({std::move(name), NrbfValue(std::in_place_type<bool>, value)});
}

void NrbfRecord::AddInt32(std::string name, std::int32_t value) {
  members.push_back({std::move(name), NrbfValue(std::in_place_type<std::int32_t>, value)});
}

void NrbfRecord::AddInt64(std::string name, std::int64_t value) {
  members.push_back({std::move(name), NrbfValue(std::in_place_type<std::int64_t>, value)});
}

void NrbfRecord::AddSingle(std::string name, float value) {
  members.push_back({std::move(name), NrbfValue(std::in_place_type<float>, value)});
}

void NrbfRecord::AddRecord(std::string name, NrbfRecord value) {
  members.push_back({std::move(name), std::make_unique<NrbfRecord>(std::move(value))});
}

// The pointer leads into members, so adding a member afterwards can leave it dangling.
const NrbfValue* NrbfRecord::Find(std::string_view name) const {
  for (const NrbfMember& member : members) {
    if (member.name == name) return &member.value;
  }
  return nullptr;
}

// A null record pointer gives "null", the same name the reader stores for a null value.
std::string TypeNameOf(const NrbfValue& value) {
  struct Visitor {
    std::string operator()(bool) const { return "Boolean"; }
    std::string operator()(std::int32_t) const { return "Int32"; }
    std::string operator()(std::int64_t) const { return "Int64"; }
    std::string operator()(float) const { return "Single"; }
    std::string operator()(const std::unique_ptr<NrbfRecord>& r) const { return r ? r->className : "null"; }
    std::string operator()(const NrbfForeign& f) const { return f.typeName; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace Profile
