/*
 * Checks how a level's seats, tables, walls and camera work together once laid out on the floor.
 * The level is first flattened into one list of places with world-space footprints and standing
 * points, which the three checks then share. Tight spacing and things outside the camera's view
 * become warnings, which leave the level good. Failed walks become problems: a navigation surface
 * is built with every place blocking, and paths are searched on it from the spawn and from seats
 * to tables.
 */
#include "content/level/LevelLayoutCheck.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>

#include "content/level/JsonReader.h"
#include "content/level/LevelGeometry.h"
#include "engine/nav/NavMeshBuilder.h"

namespace Content {

namespace {

// A standing point is reached when the walk ends this close to it: standing
// points sit just beyond their place, inside the agent's clearance, so the
// walk stops at the nearest floor the agent can stand on.
constexpr float kReachSlack = 0.35f;

// One seat or table as these checks see it.
struct Place {
  std::string pointer;  // "/seats/0"
  // Points into the LevelFile, which must outlive the list and keep its seats and tables where
  // they are.
  const std::string* name;
  Footprint footprint;
  glm::vec2 position;
  float heading;
  glm::vec2 standingPoint;  // in the world
  bool table;
};

// Seats come first, then tables, each in file order. CheckClearance relies on this order only to
// decide which of two places carries the warning: the later one, naming the earlier.
std::vector<Place> Places(const LevelFile& level) {
  std::vector<Place> places;
  for (std::size_t i = 0; i < level.seats.size(); ++i) {
    const SeatDef& s = level.seats[i];
    places.push_back({JsonReader::ElementPointer("/seats", i), &s.name, MakeFootprint(s.position, s.heading, kSeatFootprint),
                      s.position, s.heading, LocalToWorld(s.position, s.heading, s.standingPoint), false});
  }
  for (std::size_t i = 0; i < level.tables.size(); ++i) {
    const TableDef& t = level.tables[i];
    places.push_back({JsonReader::ElementPointer("/tables", i), &t.name,
                      MakeFootprint(t.position, t.heading, kTableFootprint), t.position, t.heading,
                      LocalToWorld(t.position, t.heading, t.standingPoint), true});
  }
  return places;
}

std::string Metres(float metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f m", metres);
  return text;
}

// %g drops trailing zeros, so a point (3, -1.25) prints as "[3, -1.25]", the form an author writes
// in the file.
std::string Format(glm::vec2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "[%g, %g]", point.x, point.y);
  return text;
}

// Overlapping footprints are reported by the validator; here, places that
// touch nothing but leave too little floor between them or a wall.
void CheckClearance(const LevelFile& level, const std::vector<Place>& places, LevelFieldReader& f) {
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& place = places[i];
    const std::string position = JsonReader::MemberPointer(place.pointer, "position");
    // Looking only at earlier places visits each pair once and never compares a place with itself.
    for (std::size_t j = 0; j < i; ++j) {
      const float gap = FootprintGap(place.footprint, places[j].footprint);
      // A gap of 0 means touching or overlapping and is passed over here. The millimetre taken off
      // the limit keeps places authored exactly kMinGap apart from being warned about through
      // float rounding.
      if (gap > 0.0f && gap < LevelLayoutCheck::kMinGap - 1e-3f) {
        f.Warn(position, "only " + Metres(gap) + " of floor from " + *places[j].name + "; leave " +
                               Metres(LevelLayoutCheck::kMinGap) + " to walk between places");
        // One warning per place is enough; it names the first place found too near, not
        // necessarily the nearest.
        break;
      }
    }
    for (std::size_t w = 0; w < level.walls.size(); ++w) {
      const float gap = FootprintGap(place.footprint, MakeFootprint(level.walls[w]));
      // Unlike the test between places, this one includes a gap of 0, so a place touching or
      // overlapping a wall is warned about too, as is one at exactly kMinWallGap.
      if (gap <= LevelLayoutCheck::kMinWallGap) {
        f.Warn(position, "stands " + Metres(gap) + " from walls[" + std::to_string(w) + "]; leave more than " +
                               Metres(LevelLayoutCheck::kMinWallGap));
        break;
      }
    }
  }
}

// The navigation surface the game builds with every place shown: the most a
// level ever blocks.
engine::NavBuildInput WalkInput(const LevelFile& level, const std::vector<Place>& places) {
  engine::NavBuildInput input;
  for (const LevelBox& floor : level.floors) {
    // The slab's centre lies half its thickness below zero, which puts its top at the floor plane:
    // -0.05 + 0.1 / 2 = 0. Level angles are in degrees and are converted to radians here.
    input.floors.push_back({{floor.center.x, -0.05f, floor.center.y}, {floor.size.x, 0.1f, floor.size.y},
                            glm::radians(floor.yaw)});
  }
  for (const LevelBox& wall : level.walls) {
    // Centred at half its height, so the wall stands on the floor: a 2.5 m wall has its centre at
    // y = 1.25.
    input.obstacles.push_back({{wall.center.x, 0.5f * wall.height, wall.center.y},
                               {wall.size.x, wall.height, wall.size.y}, glm::radians(wall.yaw)});
  }
  for (const Place& place : places) {
    const glm::vec2 size = place.table ? kTableFootprint : kSeatFootprint;
    const float height = place.table ? 0.9f : 1.0f;
    input.obstacles.push_back({{place.position.x, 0.5f * height, place.position.y}, {size.x, height, size.y},
                               glm::radians(place.heading)});
  }
  return input;
}

enum class Walk { Reached, NoFloorThere, CutOff };

// The search may complete at floor near the target rather than on it, so the last corner is
// measured against the target. Ending 0.2 m away counts as Reached, 0.5 m away as NoFloorThere;
// any result but Complete is CutOff. `corners` is scratch space that callers reuse between walks.
Walk WalkBetween(const engine::NavSurfaceData& surface, glm::vec2 from, glm::vec2 to, std::vector<glm::vec3>& corners) {
  const engine::NavPathResult result = surface.FindPath({from.x, 0.0f, from.y}, {to.x, 0.0f, to.y}, corners);
  if (result != engine::NavPathResult::Complete) return Walk::CutOff;
  const glm::vec2 end{corners.back().x, corners.back().z};
  return glm::distance(end, to) < kReachSlack ? Walk::Reached : Walk::NoFloorThere;
}

void CheckWalks(const LevelFile& level, const std::vector<Place>& places, LevelFieldReader& f) {
  const engine::NavBuildResult built = engine::NavMeshBuilder::Build(WalkInput(level, places));
  // Without a surface there is nothing to search, so this single problem stands in for all the
  // walk checks below.
  if (!built.surface) {
    f.Report("/floor", "no floor a visitor can walk on: " + built.error);
    return;
  }
  const engine::NavSurfaceData& surface = *built.surface;
  std::vector<glm::vec3> corners;
  auto report = [&](const std::string& pointer, Walk walk, const std::string& what, glm::vec2 point) {
    if (walk == Walk::CutOff) {
      f.Report(pointer, what + " " + Format(point) + " cannot be walked to from the spawn");
    } else if (walk == Walk::NoFloorThere) {
      f.Report(pointer, what + " " + Format(point) + " is too close to a wall or a place for a visitor to stand on");
    }
  };
  report("/exit", WalkBetween(surface, level.spawn, level.exit, corners), "exit", level.exit);
  for (const Place& place : places) {
    // When the file leaves standingPoint out, the default is still checked, and Report places the
    // problem at the nearest enclosing value. The message gives world coordinates, since the
    // authored offset is in the place's own frame.
    report(JsonReader::MemberPointer(place.pointer, "standingPoint"),
           WalkBetween(surface, level.spawn, place.standingPoint, corners), "standing point (in the world)",
           place.standingPoint);
  }

  // A visitor walks from a seat to a table; when no seat reaches any table
  // the level cannot be played at all, whatever else it reaches.
  bool anySeat = false, anyTable = false, joined = false;
  for (const Place& seat : places) {
    if (seat.table) continue;
    anySeat = true;
    for (const Place& table : places) {
      if (!table.table) continue;
      anyTable = true;
      // Only a walk that ends close enough joins the two; the first such pair settles the question
      // and ends both loops.
      if (WalkBetween(surface, seat.standingPoint, table.standingPoint, corners) == Walk::Reached) {
        joined = true;
        break;
      }
    }
    if (joined) break;
  }
  // A level without seats or without tables has no pair to join and is not reported here.
  if (anySeat && anyTable && !joined) {
    f.Report(level.walls.empty() ? "/floor" : "/walls",
             "every table is cut off from the seats: no table's standing point can be walked to from a seat's");
  }
}

// Projects points the way a camera does on a portrait 9:16 screen, with fieldOfView as the
// vertical angle. With the default camera the target is about 18.4 m away, where half the screen's
// width covers about 3.8 m, so a point 4 m to the side of the target lands at x = 1.06, beyond the
// edge at 1.
void CheckInView(const LevelFile& level, const std::vector<Place>& places, LevelFieldReader& f) {
  const glm::mat4 view = glm::lookAt(level.camera.position, level.camera.lookAt, glm::vec3(0, 1, 0));
  const glm::mat4 projection = glm::perspective(glm::radians(level.camera.fieldOfView), 9.0f / 16.0f, 0.1f, 200.0f);
  const glm::mat4 viewProjection = projection * view;
  // Empty when `point` is on the screen, else where it leaves it.
  auto offScreen = [&](glm::vec3 point) -> std::string {
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    // w is the distance ahead of the camera. It must be ruled out first, because dividing by a
    // negative w would mirror a point behind the camera back onto the screen; the negated test
    // also catches NaN.
    if (!(clip.w > 0.0f)) return "behind the camera";
    if (std::abs(clip.x / clip.w) > LevelLayoutCheck::kScreenMargin) return "off the side of the screen";
    if (std::abs(clip.y / clip.w) > LevelLayoutCheck::kScreenMargin) return "off the top or bottom of the screen";
    return {};
  };
  // A person is seen whole where it comes and goes.
  for (const auto& [pointer, point] : {std::pair{"/spawn", level.spawn}, std::pair{"/exit", level.exit}}) {
    const std::string where = offScreen({point.x, 1.8f, point.y});
    if (!where.empty()) f.Warn(pointer, "is " + where + " from the level's camera");
  }
  for (const Place& place : places) {
    // Each corner is tested at the floor and 1 m above it, so both the base and the upper part
    // must be in view. The first corner that fails gives the place its only warning.
    for (const glm::vec2 c : place.footprint.corners) {
      std::string where = offScreen({c.x, 0.0f, c.y});
      if (where.empty()) where = offScreen({c.x, 1.0f, c.y});
      if (!where.empty()) {
        f.Warn(JsonReader::MemberPointer(place.pointer, "position"),
               *place.name + " is " + where + " from the level's camera");
        break;
      }
    }
  }
}

}  // namespace

// The list of places is built once and borrows names from `level`, so it lives only for this call.
void LevelLayoutCheck::Check(const LevelFile& level, LevelFieldReader& f) {
  const std::vector<Place> places = Places(level);
  CheckClearance(level, places, f);
  CheckInView(level, places, f);
  CheckWalks(level, places, f);
}

}  // namespace Content
