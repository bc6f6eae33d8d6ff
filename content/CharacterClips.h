#pragma once
// Which clip of a character model plays for its animator's parameters
// (AnimatorParameters): the visitor's walk, seat, feet-up chair and table,
// the massagist's work. Shared by the front end, which plays the clips, and
// the tests, which check the choice without a window.

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/asset/ModelAsset.h"

namespace Content::CharacterClips {

// Clip names in the character models (tools/models/make_models.py).
inline constexpr std::string_view Idle = "idle";
inline constexpr std::string_view Walk = "walk";
inline constexpr std::string_view Sit = "sit";
inline constexpr std::string_view SitFeetUp = "sit_feet_up";
inline constexpr std::string_view Lie = "lie";
inline constexpr std::string_view Massaged = "massaged";
inline constexpr std::string_view Work = "work";

inline constexpr float kCrossFadeSeconds = 0.25f;

struct Choice {
  int clip = -1;      // index into the model's clips, -1: the model has none
  bool loop = true;
  float rate = 1.0f;  // playback speed of the clip
};

// The clip for this animator now, given what `player` plays. A walk runs
// at walk_speed / stride cycles a second, so the feet keep pace with the
// ground; lying down plays once, then the massaged loop takes over. A clip
// the model lacks falls back to its idle, then to its first clip.
Choice Choose(const engine::Animator& animator, const engine::ModelAsset& model, const engine::ClipPlayer& player);

}  // namespace Content::CharacterClips
