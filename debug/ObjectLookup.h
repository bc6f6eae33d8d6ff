#pragma once
// The scene object a script or a test means by a name: in the shown level
// first (level templates hold objects of the same names), then anywhere;
// active objects only unless asked (locked places are inactive).

#include <string>

namespace engine {
class SceneObject;
}

namespace Debug {

class ObjectLookup {
 public:
  static engine::SceneObject* Find(const std::string& name, bool includeInactive = false);
};

}  // namespace Debug
