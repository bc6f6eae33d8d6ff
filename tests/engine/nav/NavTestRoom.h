#pragma once
// A level-like room for the navigation tests: a 12 x 16 m floor, walls along
// its border with a doorway at the front, a row of seat-sized boxes and a
// row of table-sized boxes between the spawn point and the far wall.

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/NavBox.h"
#include "engine/nav/NavMeshBuilder.h"

namespace navtest {

inline engine::NavBox Box(glm::vec3 center, glm::vec3 size, float yaw = 0.0f) {
  engine::NavBox b;
  b.center = center;
  b.size = size;
  b.yaw = yaw;
  return b;
}

// Floor x in [-6, 6], z in [-8, 8], walkable top at y = 0.
inline engine::NavBox Floor() { return Box({0.0f, -0.05f, 0.0f}, {12.0f, 0.1f, 16.0f}); }

// Walls 0.2 m thick inside the floor's edge; the front wall leaves a doorway
// for x in [3, 5].
inline std::vector<engine::NavBox> Walls() {
  return {Box({-5.9f, 1.5f, 0.0f}, {0.2f, 3.0f, 16.0f}), Box({5.9f, 1.5f, 0.0f}, {0.2f, 3.0f, 16.0f}),
          Box({0.0f, 1.5f, 7.9f}, {12.0f, 3.0f, 0.2f}), Box({-1.5f, 1.5f, -7.9f}, {9.0f, 3.0f, 0.2f}),
          Box({5.5f, 1.5f, -7.9f}, {1.0f, 3.0f, 0.2f})};
}

// Seat-sized boxes in a row at z = -3 (one turned), table-sized boxes in a
// row at z = 2 (one turned). The middle table stands right on the straight
// line from the spawn point to the standing points behind it.
inline std::vector<engine::NavBox> Places() {
  std::vector<engine::NavBox> out;
  for (float x : {-4.0f, -2.5f, -1.0f, 0.5f, 2.0f, 3.5f}) {
    out.push_back(Box({x, 0.45f, -3.0f}, {0.6f, 0.9f, 0.6f}, x == 0.5f ? 0.5f : 0.0f));
  }
  out.push_back(Box({-3.5f, 0.4f, 2.0f}, {2.0f, 0.8f, 0.9f}));
  out.push_back(Box({0.0f, 0.4f, 2.0f}, {2.0f, 0.8f, 0.9f}));
  out.push_back(Box({3.5f, 0.4f, 2.0f}, {2.0f, 0.8f, 0.9f}, 0.4f));
  return out;
}

inline const glm::vec3 kSpawn{0.0f, 0.0f, -6.5f};
// Behind the middle table, 0.2 m from its edge: inside the agent's clearance,
// so off the mesh.
inline const glm::vec3 kStandingPoint{0.0f, 0.0f, 2.65f};
// Just outside the floor, in the doorway.
inline const glm::vec3 kExit{4.0f, 0.0f, -8.3f};

inline engine::NavBuildInput RoomInput() {
  engine::NavBuildInput input;
  input.floors.push_back(Floor());
  input.obstacles = Walls();
  for (const engine::NavBox& p : Places()) input.obstacles.push_back(p);
  return input;
}

// True when any point of the segment lies inside an obstacle's footprint.
inline bool SegmentCrossesObstacle(const glm::vec3& a, const glm::vec3& b,
                                   const std::vector<engine::NavBox>& obstacles) {
  const int samples = 1 + static_cast<int>(std::ceil(glm::length(b - a) / 0.02f));
  for (int i = 0; i <= samples; ++i) {
    const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(samples));
    for (const engine::NavBox& o : obstacles)
      if (o.FootprintContains(p)) return true;
  }
  return false;
}

}  // namespace navtest
