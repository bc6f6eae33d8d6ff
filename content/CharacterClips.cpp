/*
 * Picks the clip a character's model should play, with its rate and looping, from the animator's
 * flags. The flags are tested in a fixed order and the first one set wins, so massage beats
 * walking and walking beats lying. No state is kept here: the lying case reads its progress from
 * the clip player.
 */
#include "content/CharacterClips.h"

#include <algorithm>

#include "spa/AnimatorParameters.h"

using Spa::AnimatorParameters;

namespace Content::CharacterClips {
namespace {

// Falls back to Idle, then to the first clip; the result is negative only when the model has no
// clips.
int Find(const engine::ModelAsset& model, std::string_view name) {
  int clip = model.FindClipIndex(name);
  if (clip < 0) clip = model.FindClipIndex(Idle);
  if (clip < 0 && !model.clips.empty()) clip = 0;
  return clip;
}

}  // namespace

Choice Choose(const engine::Animator& animator, const engine::ModelAsset& model, const engine::ClipPlayer& player) {
  Choice choice;
  if (animator.GetBool(AnimatorParameters::Massage)) {
    choice.clip = Find(model, Work);
  } else if (animator.GetBool(AnimatorParameters::Walk)) {
    choice.clip = Find(model, Walk);
    if (choice.clip >= 0) {
      const engine::ModelClip& walk = model.clips[static_cast<std::size_t>(choice.clip)];
      const float speed = animator.GetFloat(AnimatorParameters::WalkSpeed);
      // Speed 2, duration 1 and stride 1.6 give a rate of 1.25.
      if (walk.stride > 0.0f && walk.duration > 0.0f && speed > 0.0f)
        choice.rate = std::clamp(speed * walk.duration / walk.stride, 0.05f, 8.0f);
    }
  } else if (animator.GetBool(AnimatorParameters::Laying)) {
    const int lie = model.FindClipIndex(Lie);
    const int massaged = model.FindClipIndex(Massaged);
    const bool lieDone = player.Current() == lie && lie >= 0 && player.Finished(model);
    // Lie plays once, then Massaged takes over. Testing for Massaged as the current clip keeps it
    // there, since lieDone is false once Lie is no longer current.
    if (massaged >= 0 && (player.Current() == massaged || lieDone || lie < 0)) {
      choice.clip = massaged;
    } else {
      choice.clip = Find(model, Lie);
      choice.loop = false;
    }
  } else if (animator.GetBool(AnimatorParameters::Sitting)) {
    choice.clip = Find(model, SitFeetUp);
  } else if (animator.GetBool(AnimatorParameters::Seated)) {
    choice.clip = Find(model, Sit);
  } else {
    choice.clip = Find(model, Idle);
  }
  return choice;
}

}  // namespace Content::CharacterClips
