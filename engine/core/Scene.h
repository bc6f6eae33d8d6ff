#pragma once
// The scene: owner of every scene object, the queue of start hooks and the
// deferred destruction list. Each world owns one (engine/world/World.h).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene of the calling thread's current world.
  static Scene& Current();

  // A new active object at the top level or as the last child of `parent`.
  // Its hooks have nothing to run yet: it has no components.
  SceneObject* CreateObject(std::string_view name, SceneObject* parent = nullptr);

  // Deep copy of `original` (objects, transforms, components, active flags)
  // as the last child of `parent` (nullptr: top level). Handles inside the
  // copy that pointed into the original tree point into the copy. If the copy
  // is active in the hierarchy, its creation and enable hooks run before this
  // returns. With `active` false the copy is made inactive (whatever the
  // original's flag), so none of its hooks run until someone activates it:
  // for copies made ahead of time that must not show or react yet.
  SceneObject* Clone(const SceneObject& original, SceneObject* parent, bool active = true);

  // Marks the object (and its subtree) destroyed: deactivated at once, every
  // handle to it reads empty at once; OnDestroy hooks run and memory is freed
  // at the end of the frame. Destroying twice is harmless.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // How many Destroy calls have marked something so far: caches keyed by
  // objects compare it with the count they last saw to know when to look for
  // dead entries, instead of looking every frame.
  std::uint64_t DestroyCount() const { return destroyCount_; }

  // First object with this name, depth first; active ones unless asked.
  SceneObject* Find(std::string_view name, bool includeInactive = false) const;

  // The first component of type T on an object active in the hierarchy.
  template <class T>
  T* FindFirstObjectOfType() const {
    return root_->GetComponentInChildren<T>(false);
  }

  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    root_->GetComponentsInChildren<T>(out, includeInactive);
  }

  std::size_t RootCount() const { return root_->ChildCount(); }
  SceneObject* GetRoot(std::size_t index) const { return root_->GetChild(index); }

  // Frame steps, called by the runtime.
  void RunPendingStarts();
  void FlushDestroyed();

  // Destroys every object now (hooks included); for tests and shutdown.
  void Clear();

 private:
  friend class SceneObject;
  friend class Component;

  void QueueStart(Component& component);
  std::unique_ptr<SceneObject> CloneTree(const SceneObject& original, CloneContext& context);
  void MarkDestroyed(SceneObject& object);
  void RunDestroyHooks(SceneObject& object);

  std::unique_ptr<SceneObject> root_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<SceneObject*> destroyedObjects_;
  std::vector<Component*> destroyedComponents_;
  std::uint64_t destroyCount_ = 0;  // Destroy calls that marked something
};

}  // namespace engine
