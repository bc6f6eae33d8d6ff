#pragma once
// What every renderer (mesh, sprite) has in common: the property overrides
// it is drawn with. The block is run-time state, like a started routine: a
// clone starts with none.

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Component {
 public:
  // Replaces the renderer's overrides with a copy of `block`, from the next
  // drawn frame on; an empty block draws the material's own values.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  const MaterialPropertyBlock& GetPropertyBlock() const { return propertyBlock_; }

 protected:
  Renderer() = default;

 private:
  FreshOnCopy<MaterialPropertyBlock> propertyBlock_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("propertyBlock_", propertyBlock_);
  }
};

}  // namespace engine
