#pragma once
// Poses the characters from their animator parameters (AnimatorParameters)
// at draw time only: the game's transforms are never written. A pose is a
// world-space matrix put in front of every renderer below the animator's object.
//
//   Laying                    lies along its forward axis at table height
//   Sitting (feet table)      leans back, lowered into the reclining chair
//   Seated                    sits on a waiting seat: lowered, slightly leaned back
//   Walk                      a bob and a sway, quicker with WalkSpeed
//   Massage (massagist)       a rhythmic lean over the table
// Changes blend over a quarter of a second so nobody pops between poses.
// Skinned models (CharacterPoses) keep only the placement: their clips move
// the limbs, so the walk's bob and the massage lean are left to them.

#include <cstdint>
#include <unordered_map>

#include <glm/mat4x4.hpp>

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace App {

class Posing {
 public:
  static constexpr float kTableTop = 0.78f;  // top of a massage table's cover
  static constexpr float kBlendSeconds = 0.25f;

  // Starts a drawn frame at `time` seconds (game time), `dt` after the last.
  // Poses of animators not seen in the last frame are forgotten.
  void BeginFrame(double time, float dt);

  // The world-space pose in front of `renderer`'s model matrix; identity for
  // anything without an animator above it. Computed once per animator per frame.
  const glm::mat4& PoseFor(const engine::MeshRenderer& renderer);

  // The pose in the animator object's own space for these blend weights
  // (0..1 each) at `time`; pure, for the drawing and for checks.
  struct Weights {
    float sit = 0.0f;      // on a waiting seat
    float chair = 0.0f;    // in the feet table's reclining chair
    float lay = 0.0f;      // on a massage table
    float walk = 0.0f;
    float massage = 0.0f;
    float walkSpeed = 2.0f;
  };
  static glm::mat4 LocalPose(const Weights& weights, double time);

 private:
  struct State {
    Weights weights;          // blended towards the animator's targets
    glm::mat4 world{1.0f};    // this frame's pose
    std::int64_t frame = -1;  // the frame `world` was made in
    float phase = 0.0f;       // per-character offset so walkers do not march in step
    bool skeletal = false;    // drawn as a skinned model: its clips walk and work, not this pose
  };
  const glm::mat4& Update(const engine::Animator& animator, State& state);

  std::unordered_map<const engine::Animator*, State> states_;
  std::int64_t frame_ = 0;
  double time_ = 0.0;
  float dt_ = 0.0f;
  glm::mat4 identity_{1.0f};
};

}  // namespace App
