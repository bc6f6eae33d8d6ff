#pragma once
// The names of the animator parameters and states the game writes and the
// front end's posing reads. Written here once, so a typo on either side is a
// compile error rather than a visitor that silently never sits down.

#include <string_view>

namespace Spa {

class AnimatorParameters {
 public:
  // Bools.
  static constexpr std::string_view Walk = "walk";        // walking: a bob and a sway
  static constexpr std::string_view Laying = "laying";    // lying on a massage table
  static constexpr std::string_view Sitting = "sitting";  // reclined in the feet table's chair
  static constexpr std::string_view Seated = "seated";    // on a waiting seat
  static constexpr std::string_view Massage = "massage";  // the massagist works: a visitor is on its table
  // Floats.
  static constexpr std::string_view WalkSpeed = "walk_speed";  // m/s, paces the walk
  // Triggers, raised once as a visitor settles.
  static constexpr std::string_view Sit = "sit";  // onto a waiting seat
  static constexpr std::string_view Lay = "lay";  // onto a massage table
  // States.
  static constexpr std::string_view WalkState = "Walk";
};

}  // namespace Spa
