#pragma once
// One authored spa layout as read from its level file, every default filled
// in. Plain data: the level builder turns it into scene objects, nothing here
// knows about the scene.
//
// World: metres, y up, the floor at y = 0. A 2D point is [x, z] on the floor.
// Headings and yaws are degrees about the vertical axis, 0 facing +z and 90
// facing +x (the sense of glm::angleAxis about +y).

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "data/IconsInfo.h"

namespace Content {

// A box standing on the floor: walkable floor, or a wall that blocks.
struct LevelBox {
  glm::vec2 center{0.0f};   // [x, z] of its middle
  glm::vec2 size{0.0f};     // full extents along its own x and z
  float yaw = 0.0f;         // degrees
  float height = 2.5f;      // walls only: how tall it is drawn and blocks
};

struct CameraDef {
  glm::vec3 position{0.0f, 14.0f, -11.0f};
  glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
  float fieldOfView = 40.0f;  // vertical, degrees
};

// Settings of the visitor template of the level.
struct VisitorDef {
  // The largest reward a file may give: the base reward is drawn as a float
  // and kept as a 32-bit count, both exact up to here.
  static constexpr int64_t kMaxReward = 1000000000;
  float walkingSpeed = 2.0f;  // metres per second
  int64_t minReward = 44;     // coins, both ends included
  int64_t maxReward = 66;
  std::vector<std::string> models{"teal", "coral", "plum"};  // one is drawn per visitor
};

struct SeatDef {
  std::string name;             // "Seat 1", "Seat 2", ... in file order
  glm::vec2 position{0.0f};     // [x, z]
  float heading = 0.0f;         // degrees
  int32_t price = 0;            // coins; the game counts a negative price as 0
  bool free = false;            // unlocked from the start
  std::vector<std::string> models{"wood"};       // alternative models, one drawn at random
  std::vector<std::string> decorations{"fern"};  // alternative decorations, one drawn at random
  glm::vec2 standingPoint{0.0f, 0.8f};  // seat frame: where a visitor stands to sit down
  glm::vec2 lookDirection{0.0f, 1.5f};  // seat frame: the point a seated visitor faces
};

struct TableDef {
  std::string name;             // "Table 1", "Table 2", ... in file order
  glm::vec2 position{0.0f};
  float heading = 0.0f;
  int32_t price = 0;
  bool free = false;
  Treatment::IconsInfo::EPreference preference = Treatment::IconsInfo::EPreference::None;  // never Vip
  glm::vec2 standingPoint{0.0f, -1.3f};   // table frame
  glm::vec2 lookDirection{0.0f, 1.5f};    // table frame
  glm::vec3 iconPoint{0.0f, 2.4f, 1.3f};  // table frame, where the preference badge floats: above the head end, clear of the visitor's own timer
  bool canopy = false;                    // drawn under a draped canopy (the VIP look)
};

// The room's own look: palette names of its floor, walls and seat cushions,
// and the pattern laid on the floor.
struct RoomLook {
  enum class Pattern : std::uint8_t { Plain, Tiles, Planks };
  std::string floor = "floor";
  Pattern floorPattern = Pattern::Plain;
  std::string wall = "wall";
  std::string cushion = "linen";
};

// A thing that only dresses the room (a plant, a shelf, a painting): drawn,
// never in the way (authors keep props clear of the walking paths).
struct PropDef {
  std::string model;           // a model file of content/models, without ".glb"
  glm::vec2 position{0.0f};    // [x, z]
  float heading = 0.0f;        // degrees
  float height = 0.0f;         // metres above the floor (paintings on a wall)
  std::string color = "linen"; // palette name for the model's tinted parts
};

// One look of an unlock button: the ghost shown for a preference and the
// anchor its price badge floats over.
struct ButtonLook {
  Treatment::IconsInfo::EPreference preference = Treatment::IconsInfo::EPreference::None;
  glm::vec3 badgeAnchor{0.0f};  // button frame [x, y, z]
  bool rotate = false;          // true: the badge turns with the button's heading
};

// How many objects the level makes ahead, when it is shown, so that play
// never has to make one.
struct PoolsDef {
  // Visitors (and as many visitor indicators). The reader fills in, when the
  // file leaves it out, the number of seats and tables together plus four:
  // one per place and a few walking out.
  int32_t visitors = 0;
  static constexpr int32_t kSpareVisitors = 4;
  static constexpr int32_t kMaxVisitors = 1000;
};

struct LevelFile {
  // More stages than this would not fit the progress bar as segments.
  static constexpr int64_t kMaxStagesPerLevel = 20;
  std::string path;             // the file it was read from
  std::string name;             // shown in logs
  int64_t levelPrice = 800;     // coins to finish the level
  int32_t completionReward = 50;  // coins the win screen pays for the level
  int32_t stagesPerLevel = 4;     // stages of the level's progress (segments of its bar)
  std::vector<LevelBox> floors; // at least one
  std::vector<LevelBox> walls;
  glm::vec2 spawn{0.0f};        // visitors appear here; unpaid ones walk back here
  glm::vec2 exit{0.0f};         // paid visitors walk out here
  VisitorDef visitor;
  std::vector<SeatDef> seats;   // unlock order; free ones first
  std::vector<TableDef> tables; // unlock order; free ones first
  std::vector<ButtonLook> seatButtonLooks;
  std::vector<ButtonLook> tableButtonLooks;
  CameraDef camera;
  PoolsDef pools;
  RoomLook look;
  std::vector<PropDef> props;
};

}  // namespace Content
