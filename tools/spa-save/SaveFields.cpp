/*
 * Converts between a PlayerData record and named text values. Both public functions walk the
 * record through ForEachLeaf, which flattens the nested rate-us record into dotted names, so a
 * name that DumpFields prints is one that SetField finds. SetField passes the matching field to
 * Parse, and errors come back as text, with an empty string for success.
 */
#include "tools/spa-save/SaveFields.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "profile/PlayerDataFields.h"

namespace SpaSave {
namespace {

// Writes `field` only once the whole text has been accepted, so an error leaves the old value in
// place.
template <class T>
std::string Parse(std::string_view name, std::string_view text, T& field) {
  if constexpr (std::is_same_v<T, bool>) {
    if (text == "0" || text == "1") {
      field = text == "1";
      return {};
    }
    return std::string(name) + ": '" + std::string(text) + "' is not a bool (use 0 or 1)";
  } else {
    T parsed{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    const char* kind = sizeof(T) == 4 ? "int32" : "int64";
    // Tested first to give a more telling message: 3000000000 is a whole number but does not fit
    // four bytes.
    if (ec == std::errc::result_out_of_range) {
      return std::string(name) + ": " + std::string(text) + " is out of range for " + kind + " (" +
             std::to_string(std::numeric_limits<T>::min()) + " to " + std::to_string(std::numeric_limits<T>::max()) +
             ")";
    }
    // from_chars stops at the first character it cannot use, so "12x" is caught by `end`. It skips
    // no blanks and takes no plus sign, which rules out " 5" and "+5".
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
      return std::string(name) + ": '" + std::string(text) + "' is not a whole number";
    }
    field = parsed;
    return {};
  }
}

template <class Rec, class Visit>
void ForEachLeaf(Rec& record, const std::string& prefix, Visit&& visit) {
  Profile::ForEachField(record, [&](const char* name, auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    // Chosen at compile time for each field's type, so `visit` is never instantiated for the
    // nested record itself.
    if constexpr (std::is_same_v<T, Data::RateUs::RateUsData>) {
      ForEachLeaf(field, prefix + name + ".", visit);
    } else {
      visit(prefix + name, field);
    }
  });
}

}  // namespace

void DumpFields(const Profile::PlayerData& data,
                const std::function<void(const std::string&, const std::string&)>& line) {
  ForEachLeaf(data, "", [&](const std::string& name, const auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<T, bool>) {
      line(name, field ? "1" : "0");
    } else {
      line(name, std::to_string(field));
    }
  });
}

std::string SetField(Profile::PlayerData& data, std::string_view name, std::string_view value) {
  bool found = false;
  std::string error;
  ForEachLeaf(data, "", [&](const std::string& fieldName, auto& field) {
    // The walk cannot be broken off, so the fields after a match are passed over here. Parse is
    // still compiled for each leaf type, and a new type in the record must suit it.
    if (found || fieldName != name) return;
    found = true;
    error = Parse(fieldName, value, field);
  });
  if (!found) return "unknown field '" + std::string(name) + "'";
  return error;
}

}  // namespace SpaSave
