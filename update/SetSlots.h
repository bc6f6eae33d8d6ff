#pragma once
// Where an object sits in the three sets of one pass (its registry and its
// two pending buffers): each update interface holds one, so a set finds an
// object's entry without searching (see UpdateSet).

#include <cstdint>

namespace UpdateSys {

// Which of a pass's three sets a set is; each has its own slot in an object.
enum class SetRole : std::uint8_t { Registry, Insert, Remove };

struct SetSlots {
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint32_t at[3] = {kNone, kNone, kNone};  // by SetRole
  friend bool operator==(const SetSlots&, const SetSlots&) = default;
};

template <class T>
class UpdateSet;

}  // namespace UpdateSys
