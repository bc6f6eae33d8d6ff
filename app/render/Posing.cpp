#include "app/render/Posing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "spa/AnimatorParameters.h"

using namespace Spa;

namespace App {
namespace {

float Approach(float value, float target, float step) {
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// Rotation about the local x axis around a pivot at height `pivotY`.
glm::mat4 LeanAbout(float degrees, float pivotY) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), {0.0f, pivotY, 0.0f});
  m = glm::rotate(m, glm::radians(degrees), {1.0f, 0.0f, 0.0f});
  return glm::translate(m, {0.0f, -pivotY, 0.0f});
}

}  // namespace

void Posing::BeginFrame(double time, float dt) {
  ++frame_;
  time_ = time;
  dt_ = std::max(0.0f, dt);
  // Forget characters gone since the frame before last; a freed animator's
  // address may be reused, and would then blend from an old pose once.
  for (auto it = states_.begin(); it != states_.end();) {
    it = it->second.frame < frame_ - 1 ? states_.erase(it) : std::next(it);
  }
}

const glm::mat4& Posing::PoseFor(const engine::MeshRenderer& renderer) {
  const engine::SceneObject* object = renderer.sceneObject();
  const engine::Animator* animator = object != nullptr ? object->GetComponentInParent<engine::Animator>() : nullptr;
  if (animator == nullptr || !animator->enabled()) return identity_;
  auto [it, added] = states_.try_emplace(animator);
  if (added) it->second.phase = static_cast<float>(reinterpret_cast<std::uintptr_t>(animator) % 97) * 0.37f;
  // A skinned model walks and works with its own clips; only its placement is posed here.
  if (renderer.model && !renderer.model->skins.empty()) it->second.skeletal = true;
  return Update(*animator, it->second);
}

const glm::mat4& Posing::Update(const engine::Animator& animator, State& state) {
  if (state.frame == frame_) return state.world;
  const bool firstSight = state.frame < 0;
  state.frame = frame_;

  const bool walking = animator.GetBool(AnimatorParameters::Walk);
  const bool laying = animator.GetBool(AnimatorParameters::Laying);
  const bool sitting = animator.GetBool(AnimatorParameters::Sitting);
  Weights target;
  target.lay = laying ? 1.0f : 0.0f;
  target.chair = sitting && !laying ? 1.0f : 0.0f;
  target.sit = !walking && !laying && !sitting && animator.GetBool(AnimatorParameters::Seated) ? 1.0f : 0.0f;
  target.walk = walking && !state.skeletal ? 1.0f : 0.0f;
  target.massage = animator.GetBool(AnimatorParameters::Massage) && !state.skeletal ? 1.0f : 0.0f;

  Weights& w = state.weights;
  const float step = firstSight ? 1.0f : dt_ / kBlendSeconds;
  w.sit = Approach(w.sit, target.sit, step);
  w.chair = Approach(w.chair, target.chair, step);
  w.lay = Approach(w.lay, target.lay, step);
  w.walk = Approach(w.walk, target.walk, step);
  w.massage = Approach(w.massage, target.massage, step);
  const float speed = animator.GetFloat(AnimatorParameters::WalkSpeed);
  w.walkSpeed = speed > 0.0f ? speed : 2.0f;

  const glm::mat4 toWorld = animator.sceneObject()->LocalToWorld();
  state.world = toWorld * LocalPose(w, time_ + state.phase) * glm::inverse(toWorld);
  return state.world;
}

glm::mat4 Posing::LocalPose(const Weights& w, double time) {
  const auto t = static_cast<float>(time);
  glm::mat4 pose(1.0f);
  // Lying: the body's up axis turned onto its forward axis, head first,
  // centred over the table and raised onto its cover.
  if (w.lay > 0.0f) {
    const float k = w.lay;
    pose = glm::translate(pose, {0.0f, k * (kTableTop + 0.22f), -k * 0.8f});
    pose = glm::rotate(pose, glm::radians(90.0f * k), {1.0f, 0.0f, 0.0f});
    // Breathing while treated.
    const float breathe = 1.0f + 0.02f * k * std::sin(t * 1.6f);
    pose = glm::scale(pose, {breathe, 1.0f, breathe});
  }
  // The reclining chair: sunk onto the seat and leaned back into the rest.
  if (w.chair > 0.0f) pose = pose * glm::translate(glm::mat4(1.0f), {0.0f, -0.25f * w.chair, 0.0f}) *
                             LeanAbout(-22.0f * w.chair, 0.3f);
  // A waiting seat: lowered onto the cushion, a little leaned back.
  if (w.sit > 0.0f) pose = pose * glm::translate(glm::mat4(1.0f), {0.0f, -0.38f * w.sit, 0.0f}) *
                           LeanAbout(-8.0f * w.sit, 0.4f);
  if (w.walk > 0.0f) {
    const float rate = 2.2f * std::clamp(w.walkSpeed, 0.5f, 6.0f);
    const float scale = std::clamp(w.walkSpeed / 2.0f, 0.5f, 1.5f) * w.walk;
    const float bob = 0.05f * scale * std::abs(std::sin(t * rate));
    const float sway = 4.0f * scale * std::sin(t * rate);
    pose = pose * glm::translate(glm::mat4(1.0f), {0.0f, bob, 0.0f}) *
           glm::rotate(glm::mat4(1.0f), glm::radians(sway), {0.0f, 0.0f, 1.0f}) * LeanAbout(3.0f * scale, 0.0f);
  }
  if (w.massage > 0.0f) {
    const float rhythm = std::sin(t * 5.0f);
    pose = pose * glm::translate(glm::mat4(1.0f), {0.0f, -0.03f * w.massage * (1.0f + rhythm), 0.0f}) *
           LeanAbout(w.massage * (7.0f + 4.0f * rhythm), 0.0f);
  }
  return pose;
}

}  // namespace App
