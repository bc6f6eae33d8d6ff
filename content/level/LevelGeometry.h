#pragma once
// The few floor-plane sums that the level checks and the level builder must
// agree on, so that a point the validator calls "on the floor" is where the
// builder puts it.

#include <glm/vec2.hpp>

#include "content/level/LevelFile.h"

namespace Content {

// The world [x, z] of `offset`, given in the frame of something standing at
// `origin` turned by `headingDegrees`.
glm::vec2 LocalToWorld(glm::vec2 origin, float headingDegrees, glm::vec2 offset);

// True when `point` lies on the box's footprint (edges included).
bool BoxContains(const LevelBox& box, glm::vec2 point);

// True when `point` lies on at least one of `boxes`.
bool AnyBoxContains(const std::vector<LevelBox>& boxes, glm::vec2 point);

}  // namespace Content
