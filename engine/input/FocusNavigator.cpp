#include "engine/input/FocusNavigator.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "engine/frame/Runtime.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/FocusRole.h"
#include "engine/input/FocusSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayer.h"
#include "engine/world/World.h"

namespace engine {

namespace {

struct FocusState {
  bool shown = false;
  std::vector<FocusAction> queued;
  std::vector<FocusAction> applying;  // swapped with `queued`, so both keep their capacity
  std::vector<FocusTarget> targets;
  int focused = -1;                   // index into targets, -1: none
  Handle<SceneObject> focusedObject;  // survives refreshes; empty once its object is gone
  glm::vec2 lastCentre{0.0f};         // the ring's centre when last seen, for "nearest"
  bool hasLastCentre = false;
  // The stops marked takesFocus at the last refresh, with what for.
  std::vector<std::pair<Handle<SceneObject>, std::uintptr_t>> takers;
  std::vector<std::pair<Handle<SceneObject>, std::uintptr_t>> nextTakers;
  // Scratch lists of one refresh, kept for their capacity.
  std::vector<UIHitTarget> widgets;
  std::vector<FocusCandidate> candidates;
  unsigned long long actions = 0;     // queued so far, for QueuedActionCount
};

FocusState& State() { return World::Current().Get<FocusState>(); }

// The screen rectangle a world object's collider covers, as the camera shows it.
ScreenRect ProjectedBounds(const SceneObject& object, const glm::vec2& point) {
  const Camera* camera = Camera::main();
  const auto* collider = object.GetComponent<BoxCollider>();
  if (camera == nullptr || collider == nullptr) return ScreenRect{point - glm::vec2(40.0f), glm::vec2(80.0f)};
  const glm::mat4 toWorld = object.LocalToWorld();
  glm::vec2 lo(std::numeric_limits<float>::infinity());
  glm::vec2 hi(-std::numeric_limits<float>::infinity());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 local = collider->center + sign * collider->size;
    const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    if (screen.z <= 0.0f) continue;
    lo = glm::min(lo, glm::vec2(screen));
    hi = glm::max(hi, glm::vec2(screen));
  }
  if (!(hi.x >= lo.x && hi.y >= lo.y)) return ScreenRect{point - glm::vec2(40.0f), glm::vec2(80.0f)};
  return ScreenRect{lo, hi - lo};
}

bool Holds(const std::vector<std::pair<Handle<SceneObject>, std::uintptr_t>>& list, const SceneObject* object,
           std::uintptr_t reason) {
  for (const auto& [h, r] : list)
    if (h.Get() == object && r == reason) return true;
  return false;
}

void CollectTargets(FocusState& s) {
  s.targets.clear();
  UILayer::CollectHitTargets(s.widgets);
  s.candidates.clear();
  for (const FocusSource* source : FocusSource::Active()) source->CollectFocusCandidates(s.candidates);
  for (const FocusCandidate& c : s.candidates) {
    if (c.object == nullptr) continue;
    glm::vec2 point;
    if (!Input::AimAt(c.object, c.alias, point, &s.widgets)) continue;
    FocusTarget t;
    t.object = c.object;
    t.point = point;
    t.ring = ProjectedBounds(*c.object, point);
    t.takesFocus = c.takesFocus;
    t.reason = c.reason;
    s.targets.push_back(t);
  }
  // A button is a stop when a tap at its centre reaches it: no widget drawn
  // later covers that point.
  for (std::size_t i = 0; i < s.widgets.size(); ++i) {
    const UIHitTarget& w = s.widgets[i];
    if (w.button == nullptr || !w.button->IsInteractable()) continue;
    if (!(w.rect.size.x > 0.0f && w.rect.size.y > 0.0f)) continue;
    const glm::vec2 centre = w.rect.center();
    bool covered = false;
    for (std::size_t j = i + 1; j < s.widgets.size() && !covered; ++j) covered = s.widgets[j].rect.Contains(centre);
    if (covered) continue;
    FocusTarget t;
    t.object = w.object;
    t.point = centre;
    t.ring = w.rect;
    if (const auto* role = w.object->GetComponent<FocusRole>(); role != nullptr && role->isActiveAndEnabled()) {
      t.takesFocus = role->takesFocus;
      t.isBack = role->isBack;
    }
    s.targets.push_back(t);
  }
}

int IndexOf(const FocusState& s, const SceneObject* object) {
  if (object == nullptr) return -1;
  for (std::size_t i = 0; i < s.targets.size(); ++i)
    if (s.targets[i].object.Get() == object) return static_cast<int>(i);
  return -1;
}

int Nearest(const FocusState& s, const glm::vec2& to) {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < s.targets.size(); ++i) {
    const glm::vec2 d = s.targets[i].ring.center() - to;
    const float distance = glm::dot(d, d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// The first stop marked takesFocus, else the first stop; -1 when none.
int FirstStop(const FocusState& s) {
  for (std::size_t i = 0; i < s.targets.size(); ++i)
    if (s.targets[i].takesFocus) return static_cast<int>(i);
  return s.targets.empty() ? -1 : 0;
}

void FocusOn(FocusState& s, int index) {
  s.focused = index;
  s.focusedObject = index >= 0 ? s.targets[static_cast<std::size_t>(index)].object.Get() : nullptr;
  if (index >= 0) {
    s.lastCentre = s.targets[static_cast<std::size_t>(index)].ring.center();
    s.hasLastCentre = true;
  }
}

// The nearest stop whose centre lies `direction` of the focused one (within
// about 63 degrees of it: further aside is another direction's stop), lateral
// distance counting double, so the ring goes along a row before it jumps rows.
int Toward(const FocusState& s, const glm::vec2& direction) {
  const glm::vec2 from = s.targets[static_cast<std::size_t>(s.focused)].ring.center();
  int best = -1;
  float bestScore = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i < s.targets.size(); ++i) {
    if (static_cast<int>(i) == s.focused) continue;
    const glm::vec2 d = s.targets[i].ring.center() - from;
    const float along = glm::dot(d, direction);
    if (along < 1.0f) continue;
    const float lateral = glm::length(d - along * direction);
    if (lateral > 2.0f * along) continue;
    const float score = along + 2.0f * lateral;
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

void FocusNavigator::Queue(FocusAction action) {
  Runtime::Get().AddStepHookOnce(FrameStep::Late, &FocusNavigator::Step);
  FocusState& s = State();
  s.queued.push_back(action);
  ++s.actions;
}

unsigned long long FocusNavigator::QueuedActionCount() { return State().actions; }

const FocusTarget* FocusNavigator::Focused() {
  const FocusState& s = State();
  if (!s.shown || s.focused < 0) return nullptr;
  return &s.targets[static_cast<std::size_t>(s.focused)];
}

bool FocusNavigator::RingShown() { return State().shown; }

void FocusNavigator::HideRing() { State().shown = false; }

const std::vector<FocusTarget>& FocusNavigator::Targets() { return State().targets; }

void FocusNavigator::Refresh() {
  FocusState& s = State();
  CollectTargets(s);
  s.nextTakers.clear();
  int arrived = -1;
  for (std::size_t i = 0; i < s.targets.size(); ++i) {
    if (!s.targets[i].takesFocus) continue;
    SceneObject* object = s.targets[i].object.Get();
    const std::uintptr_t reason = s.targets[i].reason;
    if (arrived < 0 && !Holds(s.takers, object, reason)) arrived = static_cast<int>(i);
    s.nextTakers.emplace_back(object, reason);
  }
  s.takers.swap(s.nextTakers);
  int index = arrived >= 0 ? arrived : IndexOf(s, s.focusedObject.Get());
  if (index < 0 && s.hasLastCentre) index = Nearest(s, s.lastCentre);
  if (index >= 0) {
    FocusOn(s, index);
  } else {
    s.focused = -1;  // the object is kept: it may come back (a screen's fade)
  }
}

void FocusNavigator::Apply(FocusAction action) {
  FocusState& s = State();
  const bool wasShown = s.shown;
  s.shown = true;
  const int count = static_cast<int>(s.targets.size());
  if (action == FocusAction::Back) {
    for (int i = count - 1; i >= 0; --i) {
      if (!s.targets[static_cast<std::size_t>(i)].isBack) continue;
      Input::QueueTap(s.targets[static_cast<std::size_t>(i)].point);
      return;
    }
    return;
  }
  // An unseen ring neither moves nor presses: the first action shows it
  // (on the stop it kept, or on the first one).
  if (s.focused < 0 || !wasShown) {
    if (s.focused < 0) FocusOn(s, FirstStop(s));
    return;
  }
  switch (action) {
    case FocusAction::Next: FocusOn(s, (s.focused + 1) % count); break;
    case FocusAction::Previous: FocusOn(s, (s.focused + count - 1) % count); break;
    case FocusAction::Press: Input::QueueTap(s.targets[static_cast<std::size_t>(s.focused)].point); break;
    default: {
      // Canvas pixels grow upwards.
      const glm::vec2 direction = action == FocusAction::Up     ? glm::vec2(0, 1)
                                  : action == FocusAction::Down ? glm::vec2(0, -1)
                                  : action == FocusAction::Left ? glm::vec2(-1, 0)
                                                                : glm::vec2(1, 0);
      if (const int next = Toward(s, direction); next >= 0) FocusOn(s, next);
      break;
    }
  }
}

void FocusNavigator::Step() {
  FocusState& s = State();
  if (!s.shown && s.queued.empty()) return;
  Refresh();
  s.applying.swap(s.queued);
  for (FocusAction action : s.applying) Apply(action);
  s.applying.clear();
}

}  // namespace engine
