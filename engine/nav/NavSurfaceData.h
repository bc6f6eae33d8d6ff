#pragma once
// A built navigation mesh and the queries on it. Immutable once built: a
// rebuild makes a new one, so a mesh's Id() names one exact layout and an
// agent that planned on another id knows its corners are stale.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

enum class NavPathResult {
  NoPath,    // start or end is not near the mesh, or the query failed
  Partial,   // the end is not reachable; the corners lead as close as the mesh allows
  Complete,  // the corners lead to the mesh point nearest the end
};

class NavSurfaceData {
 public:
  // Longest polygon corridor and corner list a single query returns.
  static constexpr int kMaxPathPolys = 256;
  static constexpr int kMaxCorners = 64;

  // Takes ownership of a mesh already holding its tile; `searchExtents` are the
  // half sizes of the box around a point in which the mesh is looked for.
  NavSurfaceData(dtNavMesh* mesh, glm::vec3 searchExtents);
  ~NavSurfaceData();
  NavSurfaceData(const NavSurfaceData&) = delete;
  NavSurfaceData& operator=(const NavSurfaceData&) = delete;

  // Process-wide unique, never 0; changes with every build.
  std::uint64_t Id() const { return id_; }

  // False when the query object could not be set up; such a mesh answers
  // every query with "not found". The builder never hands one out.
  bool IsQueryReady() const { return query_ != nullptr; }

  // Number of walkable polygons (for diagnostics and tests).
  int PolygonCount() const;

  // The mesh point nearest `point` within the search box; false (and `out`
  // untouched) when no polygon lies within it.
  bool FindNearestPoint(const glm::vec3& point, glm::vec3& out) const;

  // Corner points from `start` to `end` over the mesh, both first projected
  // onto it: corners[0] is the projected start, the last is the projected end
  // (or the closest reachable point when Partial). `corners` is cleared first
  // and never grows past kMaxCorners, so a reserved vector is not reallocated.
  NavPathResult FindPath(const glm::vec3& start, const glm::vec3& end,
                         std::vector<glm::vec3>& corners) const;

 private:
  bool FindNearestPoly(const glm::vec3& point, dtPolyRef& ref, glm::vec3& out) const;

  std::uint64_t id_;                // unique per build
  dtNavMesh* mesh_;                 // owned
  dtNavMeshQuery* query_;           // owned, bound to mesh_
  dtQueryFilter filter_;            // every walkable polygon, cost 1
  glm::vec3 extents_;               // half sizes of the nearest-point search box
  // Scratch for queries, kept here so that planning never allocates. The game
  // plans from the main thread only.
  mutable std::array<dtPolyRef, kMaxPathPolys> polys_{};
  mutable std::array<float, 3 * kMaxCorners> straight_{};
};

}  // namespace engine
