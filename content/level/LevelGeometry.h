#pragma once
// The few floor-plane sums that the level checks and the level builder must
// agree on, so that a point the validator calls "on the floor" is where the
// builder puts it.

#include <array>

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

// The floor a place takes up and blocks, as the level builder makes it (a
// little larger than the models): full extents along the place's own x and z.
inline constexpr glm::vec2 kSeatFootprint{0.7f, 0.7f};
inline constexpr glm::vec2 kTableFootprint{1.0f, 2.1f};

// A turned rectangle on the floor, by its corners in turning order.
struct Footprint {
  std::array<glm::vec2, 4> corners;
};

// The footprint of `size` centred on `center` and turned by `headingDegrees`.
Footprint MakeFootprint(glm::vec2 center, float headingDegrees, glm::vec2 size);
// The footprint of a level box (a wall or a floor).
Footprint MakeFootprint(const LevelBox& box);

// The shortest distance between two footprints over the floor; 0 when they
// touch or overlap (one inside the other, or edges that cross).
float FootprintGap(const Footprint& a, const Footprint& b);

}  // namespace Content
