#include "engine/nav/NavAgentState.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/nav/NavSurfaceData.h"

namespace engine {

namespace {

// Corners closer than this to each other are one corner: walking a
// zero-length leg would only cost a frame of standing still.
constexpr float kSamePoint = 1e-4f;

// The mesh's heights are voxel heights, a few centimetres off the floor, so
// points are compared over the ground only.
bool SameSpot(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return dx * dx + dz * dz <= kSamePoint * kSamePoint;
}

}  // namespace

NavAgentState::NavAgentState() { corners_.reserve(NavSurfaceData::kMaxCorners + 1); }

void NavAgentState::SetDestination(const glm::vec3& destination, const NavSurfaceData* mesh) {
  destination_ = destination;
  walking_ = true;
  Plan(mesh);
}

void NavAgentState::ResetPath() {
  walking_ = false;
  corners_.clear();
  next_ = 0;
}

void NavAgentState::Warp(const glm::vec3& position, const NavSurfaceData* mesh) {
  position_ = position;
  if (walking_) Plan(mesh);
}

void NavAgentState::Plan(const NavSurfaceData* mesh) {
  corners_.clear();
  next_ = 0;
  plannedOn_ = 0;
  lackedPath_ = false;
  if (mesh != nullptr) {
    plannedOn_ = mesh->Id();
    const NavPathResult result = mesh->FindPath(position_, destination_, corners_);
    if (result == NavPathResult::NoPath) corners_.clear();
    lackedPath_ = result != NavPathResult::Complete;
  }
  // The mesh's first corner is the agent's own position projected onto the
  // mesh; when the agent stands on the mesh that is where it already is.
  if (!corners_.empty() && SameSpot(corners_.front(), position_)) next_ = 1;
  // Whatever the mesh gave (a full path, a partial one, nothing), the walk
  // ends on the exact destination so that callers waiting for it are released.
  if (corners_.size() <= next_ || !SameSpot(corners_.back(), destination_)) {
    corners_.push_back(destination_);
  } else {
    corners_.back() = destination_;
  }
}

float NavAgentState::RemainingDistance() const {
  if (!walking_) return 0.0f;
  float total = 0.0f;
  glm::vec3 from = position_;
  for (std::size_t i = next_; i < corners_.size(); ++i) {
    total += glm::distance(from, corners_[i]);
    from = corners_[i];
  }
  return total;
}

std::span<const glm::vec3> NavAgentState::CornersAhead() const {
  if (!walking_) return {};
  return std::span<const glm::vec3>(corners_).subspan(next_);
}

void NavAgentState::Step(float dt, const NavSurfaceData* mesh) {
  if (!walking_) return;
  const std::uint64_t meshId = mesh != nullptr ? mesh->Id() : 0;
  if (meshId != plannedOn_) Plan(mesh);

  float budget = speed * dt;
  if (stoppingDistance > 0.0f) {
    const float remaining = RemainingDistance();
    if (remaining <= stoppingDistance) {
      walking_ = false;
      return;
    }
    budget = std::fmin(budget, remaining - stoppingDistance);
  }
  while (budget > 0.0f && next_ < corners_.size()) {
    const glm::vec3 target = corners_[next_];
    const glm::vec3 delta = target - position_;
    const float length = glm::length(delta);
    const glm::vec3 flat(delta.x, 0.0f, delta.z);
    const float flatLength = glm::length(flat);
    if (flatLength > kSamePoint) heading_ = flat / flatLength;
    if (length <= budget) {
      position_ = target;  // exact, so arrival on the destination is exact too
      budget -= length;
      ++next_;
    } else {
      position_ += delta * (budget / length);
      budget = 0.0f;
    }
  }
  if (next_ >= corners_.size()) walking_ = false;
  else if (stoppingDistance > 0.0f && RemainingDistance() <= stoppingDistance + kSamePoint) walking_ = false;
}

}  // namespace engine
