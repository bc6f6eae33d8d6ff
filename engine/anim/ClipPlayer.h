#pragma once
// Plays a model's clips on one character with short cross-fades: the clip
// that was playing keeps running while it fades out under the new one, so a
// visitor sitting down or standing up never pops between poses.

#include "engine/asset/ModelPose.h"

namespace engine {

class ClipPlayer {
 public:
  // Starts clip `clip` (an index into the model's clips) from its beginning,
  // fading from what plays over `fadeSeconds` (0: at once). Asking for the
  // clip already current changes nothing; a negative index is ignored.
  void CrossFadeTo(int clip, float fadeSeconds, bool loop = true);

  // Moves time on by `dt` seconds; the current clip runs `rate` times as
  // fast (a walk matched to the walking speed), the fading one at its own pace.
  void Advance(float dt, float rate = 1.0f);

  // The pose: rest, the old clip, and the new one blended over it by the fade.
  // `scratch` is a second buffer, kept by the caller so nothing is allocated.
  void Sample(const ModelAsset& model, ModelPoseBuffer& pose, ModelPoseBuffer& scratch) const;

  int Current() const { return current_; }
  int Previous() const { return previous_; }   // -1 once its fade is over
  float Time() const { return time_; }         // seconds into the current clip (unwrapped)
  float FadeWeight() const;                    // the current clip's share, 0..1
  // A clip played without looping that has reached its end.
  bool Finished(const ModelAsset& model) const;

 private:
  int current_ = -1;
  int previous_ = -1;
  bool loop_ = true;
  bool previousLoop_ = true;
  float time_ = 0.0f;
  float previousTime_ = 0.0f;
  float fade_ = 0.0f;        // seconds into the fade
  float fadeLength_ = 0.0f;
};

}  // namespace engine
