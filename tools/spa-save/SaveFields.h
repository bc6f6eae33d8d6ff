#pragma once
// The save record's fields as the inspector names them: top-level fields by
// their own name, the rate-us record's as "RateUsData.<Field>".

#include <functional>
#include <string>
#include <string_view>

#include "profile/PlayerData.h"

namespace SpaSave {

// Calls `line(name, value)` for every field in record order; bools as 0 or 1.
void DumpFields(const Profile::PlayerData& data, const std::function<void(const std::string&, const std::string&)>& line);

// Sets the field `name` from the text `value`. Returns an empty string on
// success, otherwise what is wrong (unknown field, not a number, out of
// range for the field's type, a bool that is not 0 or 1).
std::string SetField(Profile::PlayerData& data, std::string_view name, std::string_view value);

}  // namespace SpaSave
