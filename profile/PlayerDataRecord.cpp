/*
 * Converts player data to a class record and back by walking the shared field list of
 * ForEachField. Each field's C++ type selects at compile time how it is stored or which member
 * type is accepted, and the nested rate-us data goes through the same templates again. On the way
 * back, unusable members are reported while the remaining ones are still applied.
 */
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
