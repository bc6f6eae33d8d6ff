#pragma once
// Components: the behaviour attached to a scene object.
//
// Lifecycle promises (the scene keeps them; tests in tests/engine/core hold
// them):
// - OnCreate: once, the first time the component's object is active in the
//   hierarchy (or at AddComponent on an already active object). For a tree
//   that becomes active, objects are visited parent first, children in order,
//   and each component gets OnCreate and then (if enabled) OnEnable before the
//   next component of the object is visited.
// - OnEnable: every time the component becomes enabled while its object is
//   active in the hierarchy (right after OnCreate the first time).
// - OnStart: once, at the start of the frame phase of the first frame that
//   begins after the first OnEnable; components enabled while starts are run
//   are started in the same sweep.
// - OnDisable: every time the component stops being enabled-and-active
//   (disabled, its object or an ancestor deactivated, destroyed). All routines
//   the component owns are stopped first.
// - OnDestroy: once, at the end of the frame in which the component or its
//   object was destroyed, only if OnCreate ran.

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;

// One address per component class, so that asking whether a component is of
// a class is a compare of two pointers before it is a dynamic_cast.
template <class T>
struct ComponentTypeTag {
  static constexpr char tag = 0;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // The object this component is attached to; never null once attached.
  SceneObject* sceneObject() const { return owner_; }
  std::string_view GetName() const override;

  bool enabled() const { return enabled_; }
  // Runs OnEnable / OnDisable when the change takes effect (object active).
  void SetEnabled(bool value);
  // Enabled, created and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Starts `routine` owned by this component: it runs at once up to its first
  // wait, then is resumed by the runtime. It ends when the component is
  // disabled, deactivated or destroyed. Starting on an inactive component
  // does nothing and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A deep copy for cloning; written by ENGINE_COMPONENT.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // &ComponentTypeTag<its own class>::tag; written by ENGINE_COMPONENT.
  virtual const void* ClassTypeTag() const = 0;
  // ClassTypeTag() as a field: set when the component is attached to an
  // object (added or cloned), null before.
  const void* TypeTag() const { return typeTag_; }

 protected:
  // A copy keeps the authored state (fields, enabled) but none of the run-time
  // state: it is not created, started or attached, and owns no routines.
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class SceneObject;
  friend class Scene;

  FreshOnCopy<SceneObject*> owner_;
  const void* typeTag_ = nullptr;  // see TypeTag(); a copy is of the same class
  bool enabled_ = true;
  FreshOnCopy<bool> created_;
  FreshOnCopy<bool> started_;
  FreshOnCopy<bool> startQueued_;
  FreshOnCopy<bool> live_;  // between the OnEnable and OnDisable it was given

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Object::VisitFields(v);
    v.Identity("owner_", owner_);
    v.Identity("typeTag_", typeTag_);  // set by the scene when it is attached
    v("enabled_", enabled_);
    v("created_", created_);
    v("started_", started_);
    v("startQueued_", startQueued_);
    v("live_", live_);
  }
};

// `c` as a T, or null when it is none (dynamic_cast's answer). A component
// of exactly class T is known by its tag; one of another class is no T when
// T is final, and only otherwise is the cast asked.
template <class T>
T* ComponentCast(Component* c) {
  using Plain = std::remove_cv_t<T>;
  if constexpr (std::is_base_of_v<Component, Plain>) {
    if (c->TypeTag() == &ComponentTypeTag<Plain>::tag) return static_cast<T*>(c);
    if constexpr (std::is_final_v<Plain>) {
      if (c->TypeTag() != nullptr) return nullptr;
    }
  }
  return dynamic_cast<T*>(c);
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine

// Declares the clone of a concrete component class through its copy
// constructor. Every concrete component names itself with this macro.
#define ENGINE_COMPONENT(Type)                                        \
 public:                                                              \
  std::unique_ptr<::engine::Component> CloneComponent() const override { \
    return std::make_unique<Type>(*this);                             \
  }                                                                   \
  const void* ClassTypeTag() const override {                         \
    return &::engine::ComponentTypeTag<Type>::tag;                    \
  }                                                                   \
                                                                      \
 private:
