#pragma once
// Scene objects: a name, an active flag, a transform, ordered children and
// components. Objects are created and owned by the Scene (Scene.h); game code
// holds raw pointers only for the length of a call and Handles otherwise.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject() override;

  std::string_view GetName() const override { return name_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // --- Activation ----------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the creation/enable or disable hooks of every component whose
  // active-in-hierarchy state changes, parent first (see Component.h).
  void SetActive(bool value);

  // --- Transform -------------------------------------------------------------
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
  // The world transforms below are cached per object and reused while the
  // object's local position, rotation and scale and those of its ancestors
  // are what they were when the cache was made (compared value for value:
  // the fields above are written directly, so no setter could flag them).
  glm::mat4 LocalToWorld() const;
  // Changes whenever this object's world transform is worked out anew; the
  // same stamp on the same object means the same world transform, so users
  // may key their own caches on it.
  std::uint64_t WorldStamp() const { return CachedWorld().stamp; }
  glm::vec3 GetPosition() const;
  void SetPosition(const glm::vec3& world);
  glm::quat GetRotation() const;
  void SetRotation(const glm::quat& world);
  // World-space unit axes of the object.
  glm::vec3 Forward() const;  // +z
  glm::vec3 Right() const;    // +x
  glm::vec3 Up() const;       // +y
  // Turns the object so its +z faces `worldPoint` (about the world up axis
  // only when `flat` is true).
  void LookAt(const glm::vec3& worldPoint, bool flat = false);

  // --- Hierarchy -------------------------------------------------------------
  // The parent; nullptr for a top-level object. Inline: every world
  // transform read walks the parents.
  SceneObject* GetParent() const {
    return parent_ == nullptr || scene_ == nullptr || parent_->isSceneRoot_ ? nullptr : parent_;
  }
  // Moves the object under `parent` (nullptr: top level) as its last child,
  // keeping its world position and rotation. Runs activation hooks if the
  // move changes whether it is active in the hierarchy. Refused (an error is
  // logged, nothing moves) from a hook that runs while its parent's
  // activation walks the children: the walk would skip a sibling.
  void SetParent(SceneObject* parent);
  // Moves the object to the end of its parent's children: drawn last on the
  // UI layer, visited last in the hierarchy. Refused like SetParent while
  // the parent's activation walks the children.
  void SetAsLastSibling();
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* GetChild(std::size_t index) const { return children_[index].get(); }
  // Index among the parent's children.
  std::size_t SiblingIndex() const;
  // First descendant (depth first, children in order) with this name,
  // including inactive ones; nullptr if none.
  SceneObject* FindDescendant(std::string_view name) const;
  bool IsDescendantOf(const SceneObject* ancestor) const;
  Scene* GetScene() const { return scene_; }

  // --- Components -----------------------------------------------------------
  // Attaches a new component; on an active object its OnCreate and OnEnable
  // run before this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
  }

  // The first live component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }

  // Self first, then descendants depth first; inactive ones only if asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }

  // Self first, then the ancestors up to the top.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->GetParent())
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  std::size_t ComponentCount() const { return components_.size(); }
  Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

 private:
  friend class Scene;
  friend class Component;

  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActivation();  // re-derives activeInHierarchy from the parent
  void BecameActive();
  void BecameInactive();
  static void EnableComponent(Component& c);
  static void DisableComponent(Component& c);

  // The world transform as last worked out, and what it was worked out from.
  struct WorldCache {
    glm::vec3 position{0.0f};                // local transform it was made from
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    const SceneObject* parent = nullptr;     // the parent it was made under
    std::uint64_t parentStamp = 0;           // that parent's stamp then
    std::uint64_t stamp = 0;                 // bumped at each remake; 0 = never made
    glm::mat4 world{1.0f};                   // local to world
    glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::mat4 inverse{1.0f};                 // world to local, made on demand
    bool inverseMade = false;
  };
  // The cache brought up to date with this object and its ancestors.
  const WorldCache& CachedWorld() const;
  const glm::mat4& WorldInverse() const;

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // false until placed in the scene
  bool destroyQueued_ = false;
  bool isSceneRoot_ = false;        // the scene's hidden root, parent of the top-level objects
  SceneObject* parent_ = nullptr;   // the scene's hidden root for top-level objects
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable WorldCache worldCache_;        // see CachedWorld()
  int childWalks_ = 0;                   // activation walks over children_ running now
};

}  // namespace engine
