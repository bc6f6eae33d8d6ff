/*
 * Computes and caches joint matrices, with one state per drawn renderer. BeginFrame comes before a
 * frame's JointsFor calls, because it sets the frame number and time step they use. JointsFor
 * poses the model from a clip or at rest, then derives node and joint matrices from that pose.
 */
#include "app/render/CharacterPoses.h"

#include <algorithm>

#include "content/CharacterClips.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace App {

void CharacterPoses::BeginFrame(float dt) {
  ++frame_;
  dt_ = std::max(0.0f, dt);
  for (auto it = states_.begin(); it != states_.end();) {
    // With frame_ now 7, a state stamped 6 stays and one stamped 5 goes.
    it = it->second.frame < frame_ - 1 ? states_.erase(it) : std::next(it);
  }
}

const std::vector<glm::mat4>& CharacterPoses::JointsFor(const engine::MeshRenderer& renderer) {
  State& s = states_[&renderer];
  const engine::ModelAsset& model = *renderer.model;
  if (s.frame == frame_ && s.model == &model) return s.joints;
  // A changed model also counts as first seen, so the player never fades from another model's
  // clip.
  const bool firstSight = s.frame < 0 || s.model != &model;
  s.frame = frame_;
  if (firstSight) s = State{&model, {}, {}, {}, {}, {}, frame_};

  const engine::SceneObject* object = renderer.sceneObject();
  const engine::Animator* animator = object != nullptr ? object->GetComponentInParent<engine::Animator>() : nullptr;
  if (animator != nullptr && animator->enabled()) {
    const Content::CharacterClips::Choice choice = Content::CharacterClips::Choose(*animator, model, s.player);
    // A character first seen takes its pose at once; after that, changes fade.
    s.player.CrossFadeTo(choice.clip, firstSight ? 0.0f : Content::CharacterClips::kCrossFadeSeconds, choice.loop);
    s.player.Advance(dt_, choice.rate);
    s.player.Sample(model, s.pose, s.scratch);
  } else {
    engine::RestPose(model, s.pose);
  }
  engine::NodeMatrices(model, s.pose, s.nodes);
  // The first node with a skin decides; -1 means none has one.
  int skin = -1;
  for (const engine::ModelNode& node : model.nodes)
    if (node.skin >= 0) {
      skin = node.skin;
      break;
    }
  engine::JointMatrices(model, skin, s.nodes, s.joints);
  return s.joints;
}

}  // namespace App
