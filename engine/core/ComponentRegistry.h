#pragma once
// The registry of one component type in the current world: the components of
// that type which are enabled and active, for the per-frame walks.
//
//   using Registry = ComponentRegistry<MeshRenderer>;
//   void MeshRenderer::OnEnable() { Registry::Of().Add(this, slot_); }
//   void MeshRenderer::OnDisable() { Registry::Of().Remove(slot_); }
//
// Each world has its own list, made on first use and gone with the world, so
// games side by side (and tests one after another) never see each other's
// components. The order rule is part of the list's type: a component type
// picks one, and everyone reads the list through that component's accessor.

#include "engine/core/DenseRegistry.h"
#include "engine/world/World.h"

namespace engine {

template <class T, RegistryOrder Order = RegistryOrder::Any>
class ComponentRegistry {
 public:
  using List = DenseRegistry<T, Order>;

  // The current world's list of T. Allocates nothing once made.
  static List& Of() { return World::Current().Get<List>(); }
};

}  // namespace engine
