#pragma once
// Moves the main camera to the level's view when the level is shown.

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Content {

class LevelCamera : public engine::Component {
  ENGINE_COMPONENT(LevelCamera)
 public:
  glm::vec3 position{0.0f, 14.0f, -11.0f};
  glm::vec3 lookAt{0.0f, 0.0f, 1.0f};
  float fieldOfView = 40.0f;

 protected:
  void OnEnable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("position", position);
    v("lookAt", lookAt);
    v("fieldOfView", fieldOfView);
  }
};

}  // namespace Content
