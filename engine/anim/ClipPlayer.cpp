/*
 * Keeps a current and a previous clip, each with its own time and loop flag. CrossFadeTo swaps
 * them, Advance moves the clocks and drops the previous clip when its fade ends, and Sample mixes
 * the two by FadeWeight.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

namespace engine {

void ClipPlayer::CrossFadeTo(int clip, float fadeSeconds, bool loop) {
  if (clip < 0 || clip == current_) return;
  // A fade interrupted midway starts from the clip that was winning.
  if (current_ >= 0 && fadeSeconds > 0.0f) {
    previous_ = current_;
    previousTime_ = time_;
    previousLoop_ = loop_;
  } else {
    previous_ = -1;
  }
  current_ = clip;
  loop_ = loop;
  time_ = 0.0f;
  fade_ = 0.0f;
  // Without a previous clip the length is zero, which FadeWeight reads as full weight.
  fadeLength_ = previous_ >= 0 ? fadeSeconds : 0.0f;
}

void ClipPlayer::Advance(float dt, float rate) {
  if (dt <= 0.0f) return;
  // A negative rate holds the clip still instead of running it backwards.
  time_ += dt * std::max(0.0f, rate);
  if (previous_ >= 0) {
    previousTime_ += dt;
    fade_ += dt;
    if (fade_ >= fadeLength_) previous_ = -1;
  }
}

float ClipPlayer::FadeWeight() const {
  if (previous_ < 0 || fadeLength_ <= 0.0f) return 1.0f;
  // 0.05 s into a 0.2 s fade gives 0.25.
  return std::clamp(fade_ / fadeLength_, 0.0f, 1.0f);
}

bool ClipPlayer::Finished(const ModelAsset& model) const {
  if (current_ < 0 || loop_ || static_cast<std::size_t>(current_) >= model.clips.size()) return false;
  return time_ >= model.clips[static_cast<std::size_t>(current_)].duration;
}

void ClipPlayer::Sample(const ModelAsset& model, ModelPoseBuffer& pose, ModelPoseBuffer& scratch) const {
  // Both buffers start from the rest pose, so a node that a clip does not move has a defined
  // value. An index outside the model leaves just that pose.
  RestPose(model, pose);
  const auto valid = [&](int clip) { return clip >= 0 && static_cast<std::size_t>(clip) < model.clips.size(); };
  if (!valid(current_)) return;
  const ModelClip& now = model.clips[static_cast<std::size_t>(current_)];
  if (!valid(previous_)) {
    SampleClip(now, time_, loop_, pose);
    return;
  }
  SampleClip(model.clips[static_cast<std::size_t>(previous_)], previousTime_, previousLoop_, pose);
  RestPose(model, scratch);
  SampleClip(now, time_, loop_, scratch);
  BlendPoses(pose, scratch, FadeWeight(), pose);
}

}  // namespace engine
