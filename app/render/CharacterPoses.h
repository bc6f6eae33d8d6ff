#pragma once
// The skeletal side of drawing a character: for every drawn model with a
// skin and an Animator above it, a clip player driven by the animator's
// parameters (CharacterClips) and the joint matrices of this frame. The
// whole-body placement (lying on a table, lowered onto a seat) stays with
// Posing; the clips move the limbs.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/anim/ClipPlayer.h"
#include "engine/asset/ModelPose.h"

namespace engine {
class MeshRenderer;
}

namespace App {

class CharacterPoses {
 public:
  // Starts a drawn frame `dt` seconds after the last; forgets characters not
  // drawn in the frame before.
  void BeginFrame(float dt);

  // This frame's joint matrices for `renderer`'s model, or the model's rest
  // pose when no animator is above it. Computed once per renderer per frame.
  const std::vector<glm::mat4>& JointsFor(const engine::MeshRenderer& renderer);

 private:
  struct State {
    const engine::ModelAsset* model = nullptr;
    engine::ClipPlayer player;
    engine::ModelPoseBuffer pose, scratch;
    std::vector<glm::mat4> nodes, joints;
    std::int64_t frame = -1;
  };
  std::unordered_map<const engine::MeshRenderer*, State> states_;
  std::int64_t frame_ = 0;
  float dt_ = 0.0f;
};

}  // namespace App
