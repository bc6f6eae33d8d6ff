#include "content/level/LevelValidator.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "content/level/JsonReader.h"
#include "content/level/LevelGeometry.h"
#include "content/level/LevelLayoutCheck.h"

using namespace Treatment;

namespace Content {

namespace {

using EPreference = IconsInfo::EPreference;

std::string Pointer(const char* list, std::size_t index, const char* key = nullptr) {
  std::string p = JsonReader::ElementPointer(std::string("/") + list, index);
  return key ? JsonReader::MemberPointer(p, key) : p;
}

std::string Format(glm::vec2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "[%g, %g]", point.x, point.y);
  return text;
}

// One broken box is enough to switch the floor checks off, since a point outside the others might
// have been meant to lie on it.
bool FloorsSound(const LevelFile& level, const LevelFieldReader& f) {
  return !level.floors.empty() && f.Sound("/floor");
}

void CheckOnFloor(const LevelFile& level, LevelFieldReader& f, const std::string& pointer, glm::vec2 point,
                  const std::string& what) {
  if (!f.Sound(pointer) || AnyBoxContains(level.floors, point)) return;
  f.Report(pointer, what + " " + Format(point) + " is outside every floor box");
}

// A place as the checks that treat seats and tables alike see it.
struct PlaceView {
  const char* list;        // "seats" or "tables"
  std::size_t index;
  const std::string* name;
  glm::vec2 position;
  float heading;
  glm::vec2 standingPoint;
  bool free;
  glm::vec2 footprint;  // its size on the floor, along its own x and z
};

template <typename Def>
std::vector<PlaceView> Views(const char* list, const std::vector<Def>& defs, glm::vec2 footprint) {
  std::vector<PlaceView> views;
  for (std::size_t i = 0; i < defs.size(); ++i) {
    views.push_back(
        {list, i, &defs[i].name, defs[i].position, defs[i].heading, defs[i].standingPoint, defs[i].free, footprint});
  }
  return views;
}

// Free places are unlocked from the start and the rest are sold in list
// order, so a free place after a locked one would be skipped by the sale.
void CheckUnlockOrder(const char* list, const std::vector<PlaceView>& places, const char* noun,
                      LevelFieldReader& f) {
  const std::string pointer = std::string("/") + list;
  if (places.empty()) {
    f.Report(pointer, std::string("a level needs at least one ") + noun);
    return;
  }
  const PlaceView* firstLocked = nullptr;
  bool anyFree = false;
  bool allKnown = true;
  for (const PlaceView& place : places) {
    if (!f.Sound(Pointer(place.list, place.index, "free"))) {
      allKnown = false;
      continue;
    }
    if (place.free) {
      anyFree = true;
      if (firstLocked) {
        f.Report(Pointer(place.list, place.index, "free"),
                 "a free place must come before every locked one (" + *firstLocked->name + " is locked)");
      }
    } else if (!firstLocked) {
      // Only the first locked place is kept, and each later free one is reported against it: free,
      // locked, free, free gives problems for the third and the fourth, both naming the second.
      firstLocked = &place;
    }
  }
  // With a broken `free` in the list this stays quiet, as that place may have been meant as the
  // free one.
  if (!anyFree && allKnown) {
    f.Report(pointer, std::string("no free ") + noun + "; every level must start playable with one");
  }
}

void CheckPlacement(const LevelFile& level, const std::vector<PlaceView>& places, LevelFieldReader& f) {
  const bool floors = FloorsSound(level, f);
  for (std::size_t i = 0; i < places.size(); ++i) {
    const PlaceView& place = places[i];
    const std::string position = Pointer(place.list, place.index, "position");
    // Taken before the floor check, which may mark the position broken: an
    // off-floor place can still stand in another one.
    const bool positionSound = f.Sound(position);
    if (floors && positionSound) {
      CheckOnFloor(level, f, position, place.position, "position");
      if (f.Sound(Pointer(place.list, place.index, "heading"))) {
        CheckOnFloor(level, f, Pointer(place.list, place.index, "standingPoint"),
                     LocalToWorld(place.position, place.heading, place.standingPoint), "standing point (in the world)");
      }
    }
    if (!positionSound) continue;
    // A heading not read stays 0: the footprint is still the best guess.
    const Footprint own = MakeFootprint(place.position, place.heading, place.footprint);
    for (std::size_t j = 0; j < i; ++j) {
      const PlaceView& other = places[j];
      if (!f.Sound(Pointer(other.list, other.index, "position"))) continue;
      if (FootprintGap(own, MakeFootprint(other.position, other.heading, other.footprint)) <= 0.0f) {
        f.Report(position, "overlaps " + *other.name);
        break;
      }
    }
  }
}

bool HasLook(const std::vector<ButtonLook>& looks, EPreference preference) {
  for (const ButtonLook& look : looks) {
    if (look.preference == preference) return true;
  }
  return false;
}

// The button shows a ghost of the next place for sale; without a look for
// its kind the player would see no button to tap.
void CheckLooks(const LevelFile& level, LevelFieldReader& f) {
  const std::string seatLooks = "/unlockButtons/seats/looks";
  // Seats have no preference, so None is the one look this button needs. Sound covers the entries
  // too: a broken look might be the one sought.
  if (f.At(seatLooks) && f.Sound(seatLooks) && !HasLook(level.seatButtonLooks, EPreference::None)) {
    f.Report(seatLooks, "no \"None\" look for the seat button");
  }
  const std::string tableLooks = "/unlockButtons/tables/looks";
  if (!f.At(tableLooks) || !f.Sound(tableLooks)) return;
  for (std::size_t i = 0; i < level.tables.size(); ++i) {
    const TableDef& table = level.tables[i];
    const std::string preference = Pointer("tables", i, "preference");
    // Free tables are never for sale, so the button never takes their look.
    if (table.free || !f.Sound(preference) || !f.At(preference)) continue;
    if (!HasLook(level.tableButtonLooks, table.preference)) {
      f.Report(preference, std::string("no look for \"") + LevelFieldReader::PreferenceName(table.preference) +
                               "\" in unlockButtons.tables.looks");
    }
  }
}

}  // namespace

void LevelValidator::Check(const LevelFile& level, LevelFieldReader& f) {
  if (FloorsSound(level, f)) {
    CheckOnFloor(level, f, "/spawn", level.spawn, "spawn");
    CheckOnFloor(level, f, "/exit", level.exit, "exit");
  } else if (level.floors.empty() && f.At("/floor") && f.Sound("/floor", false)) {
    f.Report("/floor", "a level needs at least one floor box");
  }

  if (f.At("/camera/position") || f.At("/camera/lookAt")) {
    if (f.Sound("/camera") && glm::distance(level.camera.position, level.camera.lookAt) < 0.01f) {
      f.Report("/camera/lookAt", "must differ from the camera position");
    }
  }

  if (f.Sound("/visitor/minReward") && f.Sound("/visitor/maxReward") &&
      level.visitor.minReward > level.visitor.maxReward) {
    f.Report(f.At("/visitor/minReward") ? "/visitor/minReward" : "/visitor/maxReward",
             "minReward " + std::to_string(level.visitor.minReward) + " is above maxReward " +
                 std::to_string(level.visitor.maxReward));
  }

  const std::vector<PlaceView> seats = Views("seats", level.seats, kSeatFootprint);
  const std::vector<PlaceView> tables = Views("tables", level.tables, kTableFootprint);
  if (f.At("/seats") && f.Sound("/seats", false)) CheckUnlockOrder("seats", seats, "seat", f);
  if (f.At("/tables") && f.Sound("/tables", false)) CheckUnlockOrder("tables", tables, "table", f);

  std::vector<PlaceView> all = seats;
  all.insert(all.end(), tables.begin(), tables.end());
  CheckPlacement(level, all, f);
  CheckLooks(level, f);
  // The room as a whole, once every field is sound: a walk over half-read
  // floors or places would only repeat the problems above in other words.
  if (!f.AnyReported()) LevelLayoutCheck::Check(level, f);
}

}  // namespace Content
