#pragma once
// One stop of the focus ring, as FocusNavigator found it this frame.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

struct FocusTarget {
  Handle<SceneObject> object;  // what the ring marks
  glm::vec2 point{0.0f};       // where a press taps: the hit test reaches `object` there
  ScreenRect ring;             // what the ring is drawn around, canvas pixels
  bool takesFocus = false;     // the ring jumps here when it first appears
  std::uintptr_t reason = 0;   // what it takes the focus for: it takes it again for another one
  bool isBack = false;         // Back presses it
};

// What a FocusSource offers: an object in the world (with a collider) that
// a tap may reach directly or through `alias` (a visitor through its seat).
struct FocusCandidate {
  SceneObject* object = nullptr;
  SceneObject* alias = nullptr;
  bool takesFocus = false;
  // Compared only, never followed: a stop that takes the focus for a new
  // reason (the tables, for another chosen visitor) takes it again.
  std::uintptr_t reason = 0;
};

}  // namespace engine
