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
      record.AddRecord(name, RecordOf(field, RateUsDataClass));
    }
  });
  return record;
}

template <class Rec>
std::string Apply(const NrbfRecord& record, std::string_view className, Rec& out) {
  if (record.className != className) {
    return "expected class " + std::string(className) + ", found " + record.className;
  }
  std::string error;
  ForEachField(out, [&](const char* name, auto& field) {
    if (!error.empty()) return;
    const NrbfValue* value = record.Find(name);
    if (value == nullptr) return;  // not in this file: keeps the new-record value
    using T = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<T, Data::RateUs::RateUsData>) {
      const auto* nested = std::get_if<std::unique_ptr<NrbfRecord>>(value);
      if (nested == nullptr || *nested == nullptr) {
        error = std::string("member ") + name + " holds " + TypeNameOf(*value) + ", expected " +
                std::string(RateUsDataClass);
        return;
      }
      error = Apply(**nested, RateUsDataClass, field);
    } else {
      const T* typed = std::get_if<T>(value);
      if (typed == nullptr) {
        error = std::string("member ") + name + " holds " + TypeNameOf(*value) + ", expected " +
                TypeNameOf(NrbfValue(std::in_place_type<T>, T{}));
        return;
      }
      field = *typed;
    }
  });
  return error;
}

}  // namespace

NrbfRecord ToRecord(const PlayerData& data) { return RecordOf(data, PlayerDataClass); }

std::string FromRecord(const NrbfRecord& record, PlayerData& out) {
  out = PlayerData{};
  return Apply(record, PlayerDataClass, out);
}

}  // namespace Profile::PlayerDataRecord
