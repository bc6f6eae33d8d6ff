/*
 * Answers nearest-point and path queries on a Detour mesh it owns. The public queries first snap
 * their points to polygons through FindNearestPoly; FindPath then searches a polygon corridor and
 * pulls it into straight corners. Corridor and corners pass through the mutable scratch arrays, so
 * two FindPath calls on one object must not overlap, const or not.
 */
#include "engine/nav/NavSurfaceData.h"

#include <atomic>

namespace engine {

namespace {

std::uint64_t NextId() {
  // Relaxed order is enough below: only uniqueness matters, and no other data is published through
  // the counter.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

NavSurfaceData::NavSurfaceData(dtNavMesh* mesh, glm::vec3 searchExtents)
    : id_(NextId()), mesh_(mesh), query_(dtAllocNavMeshQuery()), extents_(searchExtents) {
  // 2048 search nodes comfortably cover a single-room mesh of a few hundred
  // polygons; the pool is allocated once here, not per query.
  if (query_ != nullptr && dtStatusFailed(query_->init(mesh_, 2048))) {
    // With query_ null, FindNearestPoly returns false, which also stops FindPath before it would
    // dereference it.
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
  }
}

NavSurfaceData::~NavSurfaceData() {
  // The query points into the mesh, so it goes first. Detour's free functions accept null.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavSurfaceData::PolygonCount() const {
  int count = 0;
  const dtNavMesh* mesh = mesh_;
  // getMaxTiles counts slots, not loaded tiles; an empty slot has no header.
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
  }
  return count;
}

bool NavSurfaceData::FindNearestPoly(const glm::vec3& point, dtPolyRef& ref, glm::vec3& out) const {
  ref = 0;
  if (query_ == nullptr) return false;
  const float center[3] = {point.x, point.y, point.z};
  const float extents[3] = {extents_.x, extents_.y, extents_.z};
  float nearest[3];
  // Detour reports success with ref 0 when no polygon lies in the box, so the status alone does
  // not tell.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter_, &ref, nearest)) || ref == 0) {
    ref = 0;
    return false;
  }
  out = glm::vec3(nearest[0], nearest[1], nearest[2]);
  return true;
}

bool NavSurfaceData::FindNearestPoint(const glm::vec3& point, glm::vec3& out) const {
  dtPolyRef ref;
  return FindNearestPoly(point, ref, out);
}

NavPathResult NavSurfaceData::FindPath(const glm::vec3& start, const glm::vec3& end,
                                       std::vector<glm::vec3>& corners) const {
  corners.clear();
  dtPolyRef startRef;
  dtPolyRef endRef;
  glm::vec3 startPt;
  glm::vec3 endPt;
  if (!FindNearestPoly(start, startRef, startPt) || !FindNearestPoly(end, endRef, endPt)) {
    return NavPathResult::NoPath;
  }
  const float s[3] = {startPt.x, startPt.y, startPt.z};
  float e[3] = {endPt.x, endPt.y, endPt.z};
  int polyCount = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, s, e, &filter_, polys_.data(), &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return NavPathResult::NoPath;

  // Detour also succeeds with a corridor that ends early, so the last polygon decides. A route of
  // 300 polygons is cut to its first 256 and thus counts as Partial, although its end is
  // connected.
  const bool reached = polys_[polyCount - 1] == endRef;
  if (!reached) {
    // The corridor stops short; aim at the point of its last polygon nearest
    // the wanted end, or findStraightPath would run off the corridor.
    float clamped[3];
    if (dtStatusFailed(query_->closestPointOnPoly(polys_[polyCount - 1], e, clamped, nullptr))) {
      return NavPathResult::NoPath;
    }
    e[0] = clamped[0];
    e[1] = clamped[1];
    e[2] = clamped[2];
  }
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(s, e, polys_.data(), polyCount, straight_.data(), nullptr,
                                              nullptr, &cornerCount, kMaxCorners))) {
    return NavPathResult::NoPath;
  }
  // Corners are packed as x, y, z triples: corner 2 sits at indices 6 to 8.
  for (int i = 0; i < cornerCount; ++i) {
    corners.emplace_back(straight_[3 * i], straight_[3 * i + 1], straight_[3 * i + 2]);
  }
  if (corners.empty()) return NavPathResult::NoPath;
  return reached ? NavPathResult::Complete : NavPathResult::Partial;
}

}  // namespace engine
