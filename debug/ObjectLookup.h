#pragma once
// The scene object a script or a test means by a name: in the shown level
// first (level templates hold objects of the same names), then anywhere;
// active objects only unless asked (locked places are inactive).

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace Debug {

class ObjectLookup {
 public:
  static engine::SceneObject* Find(const std::string& name, bool includeInactive = false);
  // Where a tap meant for `object` goes (screen pixels from the bottom-left):
  // the centre of its widget rectangle for an object of the UI layer, else
  // the main camera's view of its position. False without either.
  static bool TapPoint(const engine::SceneObject* object, glm::vec2& out);
};

}  // namespace Debug
