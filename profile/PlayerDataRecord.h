#pragma once
// Maps the player records onto stream class records and back, by member name.

#include <string>
#include <string_view>
#include <vector>

#include "profile/NrbfRecord.h"
#include "profile/PlayerData.h"

namespace Profile::PlayerDataRecord {

inline constexpr std::string_view PlayerDataClass = "Profile.PlayerData";
inline constexpr std::string_view RateUsDataClass = "Data.RateUs.RateUsData";

// The class record of `data`, members in field order.
NrbfRecord ToRecord(const PlayerData& data);

// Makes `record` the class record of `data`, as ToRecord would: one made by
// ToRecord (or by this) before takes the new values in place, allocating
// nothing; any other (an empty one) is built anew.
void ToRecord(const PlayerData& data, NrbfRecord& record);

// Builds `out` from a new record and the members of `record` that it declares:
// members the record does not declare are ignored, fields without a member keep
// their new-record value. A known member of the wrong type loses only its
// field: the field keeps its new-record value and "member NAME holds TYPE,
// expected TYPE" is appended to `lostFields`. A root of another class returns
// the failure's message (and `out` is then of no use); success returns an
// empty string.
std::string FromRecord(const NrbfRecord& record, PlayerData& out, std::vector<std::string>& lostFields);

}  // namespace Profile::PlayerDataRecord
