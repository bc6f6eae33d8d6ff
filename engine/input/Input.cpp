/*
 * Holds taps in per-world state until the input step hands them out one by one, first to the UI
 * and then to the object the camera ray picks. AimAt tests its points with the same Pick that
 * delivers a tap, so a point it returns reaches the object while the scene stays as it is and no
 * widget covers it. Install has to run before queued taps are handed out; until then they only
 * pile up.
 */
#include "engine/input/Input.h"

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/ITapHandler.h"
#include "engine/render/Camera.h"
#include "engine/frame/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayer.h"
#include "engine/world/World.h"

namespace engine {

namespace {

struct TapState {
  bool installed = false;
  std::vector<glm::vec2> queued;
  std::vector<glm::vec2> handing;  // swapped with `queued` by the step, so both keep their capacity
  unsigned resets = 0;             // bumped by ResetInputAxes
  Handle<SceneObject> lastTarget;
  unsigned long long handed = 0;   // taps handed out, for HandedTapCount
  std::function<void(const glm::vec2&)> observer;
};

TapState& State() { return World::Current().Get<TapState>(); }

}  // namespace

void Input::Install() {
  TapState& s = State();
  if (s.installed) return;
  s.installed = true;
  s.queued.reserve(16);
  s.handing.reserve(16);
  Runtime::Get().AddStepHook(FrameStep::Input, &Input::RunTapStep);
}

void Input::QueueTap(const glm::vec2& screenPoint) { State().queued.push_back(screenPoint); }

std::size_t Input::QueuedTapCount() { return State().queued.size(); }

void Input::ResetInputAxes() {
  TapState& s = State();
  s.queued.clear();
  ++s.resets;
}

SceneObject* Input::LastTapTarget() { return State().lastTarget.Get(); }

unsigned long long Input::HandedTapCount() { return State().handed; }

void Input::SetTapObserver(std::function<void(const glm::vec2&)> observer) { State().observer = std::move(observer); }

BoxCollider* Input::Raycast(const Ray& ray, float* distance) {
  BoxCollider* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (BoxCollider* collider : BoxCollider::Active()) {
    float d = 0.0f;
    // The strict comparison lets the first collider in Active() order win a tie.
    if (collider->Raycast(ray, d) && d < best) {
      best = d;
      nearest = collider;
    }
  }
  // On a miss the caller's distance is left untouched, so check the returned pointer before
  // reading it.
  if (distance != nullptr && nearest != nullptr) *distance = best;
  return nearest;
}

SceneObject* Input::Pick(const glm::vec2& screenPoint) {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return nullptr;
  BoxCollider* hit = Raycast(camera->ScreenPointToRay(screenPoint));
  return hit != nullptr ? hit->sceneObject() : nullptr;
}

bool Input::AimAt(const SceneObject* target, const SceneObject* alias, glm::vec2& out,
                  const std::vector<UIHitTarget>* covers) {
  const Camera* camera = Camera::main();
  if (camera == nullptr || target == nullptr) return false;
  glm::vec3 centre = target->GetPosition();
  // Used when the target has no BoxCollider; Pick can then never return the target itself, so only
  // the alias can match.
  glm::vec3 half(0.3f);
  if (auto* collider = target->GetComponent<BoxCollider>()) {
    centre = glm::vec3(target->LocalToWorld() * glm::vec4(collider->center, 1.0f));
    // A size of 2 puts the outer points 0.7 from the centre.
    half = collider->size * 0.35f;
  }
  static const std::array<glm::vec3, 7> kOffsets = {glm::vec3(0, 0, 0),  glm::vec3(0, 1, 0),  glm::vec3(0, -1, 0),
                                                    glm::vec3(1, 0, 0),  glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1),
                                                    glm::vec3(0, 0, -1)};
  for (const glm::vec3& o : kOffsets) {
    const glm::vec3 screen = camera->WorldToScreenPoint(centre + o * half);
    // Without this depth check, a point behind the camera could still project to a plausible
    // screen position.
    if (screen.z <= 0.0f) continue;
    const glm::vec2 point(screen.x, screen.y);
    if (covers != nullptr) {
      bool covered = false;
      for (const UIHitTarget& widget : *covers) covered = covered || widget.rect.Contains(point);
      if (covered) continue;
    }
    const SceneObject* hit = Pick(point);
    if (hit == target || (alias != nullptr && hit == alias)) {
      out = point;
      return true;
    }
  }
  return false;
}

void Input::RunTapStep() {
  TapState& s = State();
  if (s.queued.empty()) return;
  // Handlers that queue taps now append to the other vector, so the one being walked, whose
  // elements HandleTap holds by reference, never reallocates.
  s.handing.swap(s.queued);
  const unsigned resetsBefore = s.resets;
  // ResetInputAxes clears only `queued`, so the changed counter is what ends this loop: if the
  // first of three taps resets, the other two are dropped.
  for (std::size_t i = 0; i < s.handing.size() && s.resets == resetsBefore; ++i) HandleTap(s.handing[i]);
  s.handing.clear();
}

void Input::HandleTap(const glm::vec2& screenPoint) {
  TapState& s = State();
  ++s.handed;
  if (s.observer) s.observer(screenPoint);
  const UIHit ui = UILayer::Raycast(screenPoint);
  if (ui.object != nullptr) {
    // Stored before the click, since its handler may destroy the object; the handle then reads as
    // null.
    s.lastTarget = ui.object;
    if (ui.button != nullptr) ui.button->Click();
    return;
  }

  SceneObject* target = Pick(screenPoint);
  s.lastTarget = target;
  if (target == nullptr) return;
  // Index loop: a handler may add components; destroyed ones stay in place
  // (dead) until the end of the frame.
  for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->GetComponentAt(i);
    // Checked afresh for each component, so one disabled by an earlier handler misses this tap.
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<ITapHandler*>(c)) handler->OnTap();
  }
}

}  // namespace engine
