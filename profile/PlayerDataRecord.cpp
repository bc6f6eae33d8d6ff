#include "profile/PlayerDataRecord.h"

#include <cstdint>
#include <type_traits>

#include "profile/PlayerDataFields.h"

namespace Profile::PlayerDataRecord {
namespace {

template <class Rec>
NrbfRecord RecordOf(const Rec& data, std::string_view className) {
  NrbfRecord record{std::string(className)};
  ForEachField(data, [&record](const char* name, const auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<T, bool>) {
      record.AddBool(name, field);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      record.AddInt32(name, field);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      record.AddInt64(name, field);
    } else {
      // A field of another type would fail to compile here, as ForEachField accepts only the
      // player records.
      record.AddRecord(name, RecordOf(field, RateUsDataClass));
    }
  });
  return record;
}

// Writes the fields of `data` into a record RecordOf made for the same
// class; false, with the record partly written, when its shape is another.
template <class Rec>
bool Refill(const Rec& data, NrbfRecord& record, std::string_view className) {
  if (record.className != className) return false;
  std::size_t i = 0;
  bool fits = true;
  ForEachField(data, [&](const char* name, const auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    if (!fits || i >= record.members.size() || record.members[i].name != name) {
      fits = false;
      return;
    }
    NrbfValue& value = record.members[i++].value;
    if constexpr (std::is_same_v<T, Data::RateUs::RateUsData>) {
      auto* nested = std::get_if<std::unique_ptr<NrbfRecord>>(&value);
      fits = nested != nullptr && *nested != nullptr && Refill(field, **nested, RateUsDataClass);
    } else if (T* held = std::get_if<T>(&value)) {
      *held = field;
    } else {
      fits = false;
    }
  });
  return fits && i == record.members.size();
}

std::string WrongType(const char* name, const NrbfValue& value, const std::string& expected) {
  return std::string("member ") + name + " holds " + TypeNameOf(value) + ", expected " + expected;
}

// Fills the fields of `out` that `record` holds with the right type; a field
// whose member holds anything else keeps its value in `out` (the new-record
// one) and its reason goes to `lostFields`.
template <class Rec>
void Apply(const NrbfRecord& record, Rec& out, std::vector<std::string>& lostFields) {
  ForEachField(out, [&](const char* name, auto& field) {
    const NrbfValue* value = record.Find(name);
    if (value == nullptr) return;  // not in this file: keeps the new-record value
    using T = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<T, Data::RateUs::RateUsData>) {
      const auto* nested = std::get_if<std::unique_ptr<NrbfRecord>>(value);
      if (nested == nullptr || *nested == nullptr || (*nested)->className != RateUsDataClass) {
        lostFields.push_back(WrongType(name, *value, std::string(RateUsDataClass)));
        return;
      }
      // Nested fields are judged one by one, so one bad member does not cost the whole nested
      // record.
      Apply(**nested, field, lostFields);
    } else {
      // The type must match exactly: an Int32 found for SoftCurrency is not widened but reported
      // as "member SoftCurrency holds Int32, expected Int64".
      const T* typed = std::get_if<T>(value);
      if (typed == nullptr) {
        lostFields.push_back(WrongType(name, *value, TypeNameOf(NrbfValue(std::in_place_type<T>, T{}))));
        return;
      }
      field = *typed;
    }
  });
}

}  // namespace

NrbfRecord ToRecord(const PlayerData& data) { return RecordOf(data, PlayerDataClass); }

void ToRecord(const PlayerData& data, NrbfRecord& record) {
  if (!Refill(data, record, PlayerDataClass)) record = RecordOf(data, PlayerDataClass);
}

std::string FromRecord(const NrbfRecord& record, PlayerData& out, std::vector<std::string>& lostFields) {
  // Reset first, since Apply leaves fields without a usable member untouched.
  out = PlayerData{};
  if (record.className != PlayerDataClass) {
    return "expected class " + std::string(PlayerDataClass) + ", found " + record.className;
  }
  Apply(record, out, lostFields);
  return {};
}

}  // namespace Profile::PlayerDataRecord
