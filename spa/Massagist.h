#pragma once
// A massagist model that picks one of its alternative looks when created.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace Spa {

class Massagist : public engine::Component {
  ENGINE_COMPONENT(Massagist)
 public:
  std::vector<engine::Handle<engine::SceneObject>> baseVisualisationList;  // alternative looks
  engine::Handle<engine::MeshRenderer> modelRenderer;                      // of the chosen look

  virtual void Visualize();

 protected:
  void OnCreate() override { Visualize(); }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("baseVisualisationList", baseVisualisationList);
    v("modelRenderer", modelRenderer);
  }
};

}  // namespace Spa
