#pragma once
// An agent walking a planned line of corners at a fixed speed. Deterministic
// and free of any scene: the caller feeds it the current mesh and the frame
// delta and reads the position back.
//
// A walk always ends. The corners run over the mesh to the mesh point nearest
// the destination and then straight on to the exact destination (so an end
// point just off the mesh is still reached); with no mesh, or when the mesh
// has no path, the agent walks straight to the destination.

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class NavSurfaceData;

class NavAgentState {
 public:
  // Reserves the corner buffer, so planning and stepping never allocate.
  NavAgentState();

  float speed = 3.5f;             // metres per second along the corners
  float stoppingDistance = 0.0f;  // the walk ends this far (along the path) before the destination

  // Sets the destination and plans at once on `mesh` (may be null: straight line).
  void SetDestination(const glm::vec3& destination, const NavSurfaceData* mesh);

  // Drops the destination; the agent stands still until given a new one.
  void ResetPath();

  // Teleports the agent; a walk in progress is re-planned from there on `mesh`.
  void Warp(const glm::vec3& position, const NavSurfaceData* mesh);

  // Moves speed * dt along the corners, never past the end. Re-plans first
  // when `mesh` is not the mesh the corners were planned on (a rebuild).
  void Step(float dt, const NavSurfaceData* mesh);

  const glm::vec3& Position() const { return position_; }
  const glm::vec3& Destination() const { return destination_; }

  // True from SetDestination until the walk ends (arrival or ResetPath).
  bool HasPath() const { return walking_; }

  // Length of what is left of the walk (0 when it has ended).
  float RemainingDistance() const;

  // Unit horizontal direction of the last move; zero before the first one.
  const glm::vec3& Heading() const { return heading_; }

  // What is left to walk: the corners still ahead, the destination last.
  std::span<const glm::vec3> CornersAhead() const;

  // Id of the mesh the current corners were planned on; 0 for a straight line.
  std::uint64_t PlannedOn() const { return plannedOn_; }

  // True when the last plan had a mesh and the mesh had no whole path to the
  // destination (none at all, or only part of the way), so the agent goes
  // straight on where the mesh ends. False without a mesh: walking straight
  // is then the plan, not a fault.
  bool WalksStraightForWantOfAPath() const { return lackedPath_; }

 private:
  void Plan(const NavSurfaceData* mesh);

  glm::vec3 position_{0.0f};     // where the agent stands
  glm::vec3 destination_{0.0f};  // exact end of the walk
  glm::vec3 heading_{0.0f};      // last horizontal move direction
  std::vector<glm::vec3> corners_;  // planned line; corners_[next_] is the next target
  std::size_t next_ = 0;            // index of the next corner to walk to
  std::uint64_t plannedOn_ = 0;     // mesh id the corners belong to
  bool walking_ = false;            // a destination is set and not reached
  bool lackedPath_ = false;         // the last plan's mesh had no complete path
};

}  // namespace engine
