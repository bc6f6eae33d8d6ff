#pragma once
// Turns a level file into a level root: an inactive tree with the floor and
// walls, spawn and exit points, seats and tables (each with every look it can
// show), their managers and unlock buttons, the visitor queue with its
// visitor template, and the navigation surface. The level manager keeps it as
// a template and shows copies of it.

#include "content/level/LevelFile.h"
#include "engine/core/SceneObject.h"

namespace Content {

class LevelBuilder {
 public:
  // Builds the root under `parent`, inactive. Place names are "Seat 1",
  // "Seat 2", ... and "Table 1", ... in file order.
  static engine::SceneObject* Build(const LevelFile& level, engine::SceneObject* parent);
};

}  // namespace Content
