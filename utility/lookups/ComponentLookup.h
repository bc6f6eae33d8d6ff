#pragma once
// Finds the component of a given type that owns a scene object, a component
// or a collider hit: the T on the thing's own object, else the nearest active
// ancestor's. A tap or ray hit in our runtime is the collider it struck
// (engine::Input::Raycast), so the hit overloads are the component ones.
//
// A missing thing (nullptr) finds nothing; nothing here throws.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace Referencing {

class ComponentLookup {
 public:
  ComponentLookup() = delete;

  template <class T>
  static T* GetPhysRef(const engine::SceneObject* object) {
    if (object == nullptr) return nullptr;
    if (T* own = object->GetComponent<T>()) return own;
    for (const engine::SceneObject* up = object->GetParent(); up != nullptr; up = up->GetParent())
      if (up->activeInHierarchy())
        if (T* found = up->GetComponent<T>()) return found;
    return nullptr;
  }
  template <class T>
  static T* GetPhysRef(const engine::Component* component) {
    return component != nullptr ? GetPhysRef<T>(component->sceneObject()) : nullptr;
  }

  template <class T>
  static bool TryGetPhysRef(const engine::SceneObject* object, T*& reference) {
    reference = GetPhysRef<T>(object);
    return reference != nullptr;
  }
  template <class T>
  static bool TryGetPhysRef(const engine::Component* component, T*& reference) {
    reference = GetPhysRef<T>(component);
    return reference != nullptr;
  }
};

}  // namespace Referencing
