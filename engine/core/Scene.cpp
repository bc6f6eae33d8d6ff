/*
 * Keeps a tree of objects under a hidden root and puts off start hooks and freeing. New and cloned
 * objects are first linked to a parent, then RefreshActivation runs the creation and enable hooks
 * they are due. Enabling queues a component in pendingStarts_ for RunPendingStarts. Destroy
 * deactivates and marks dead at once, but OnDestroy and the freeing wait in two lists for
 * FlushDestroyed. Hooks may come back into these methods, so loops that run them go by index and
 * the destroy lists are swapped out before use.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/world/World.h"

namespace engine {

Scene::Scene() : root_(std::make_unique<SceneObject>("(scene)")) {
  root_->scene_ = this;
  root_->isSceneRoot_ = true;
  // The root has no parent, and RefreshActivation gives false for such an object, so its flag is
  // set by hand; top-level objects derive theirs from it.
  root_->activeInHierarchy_ = true;
}

Scene::~Scene() { Clear(); }

Scene& Scene::Current() { return World::Current().GetScene(); }

void World::MakeScene() { scene_ = new Scene(); }

void World::DestroyScene() {
  // Clearing before the delete lets hooks run while scene_ is still set; the destructor's own
  // Clear then finds an empty tree.
  scene_->Clear();
  delete scene_;
  scene_ = nullptr;
}

SceneObject* Scene::CreateObject(std::string_view name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(std::string(name));
  SceneObject* raw = object.get();
  SceneObject* target = parent != nullptr ? parent : root_.get();
  raw->scene_ = this;
  raw->parent_ = target;
  target->children_.push_back(std::move(object));
  raw->RefreshActivation();
  return raw;
}

std::unique_ptr<SceneObject> Scene::CloneTree(const SceneObject& original, CloneContext& context) {
  auto copy = std::make_unique<SceneObject>(original.name_);
  copy->scene_ = this;
  copy->activeSelf_ = original.activeSelf_;
  copy->localPosition = original.localPosition;
  copy->localRotation = original.localRotation;
  copy->localScale = original.localScale;
  // Objects and components are both mapped, since a handle may point at either.
  context.Map(original, *copy);
  for (const auto& component : original.components_) {
    if (!component->IsAlive()) continue;
    std::unique_ptr<Component> c = component->CloneComponent();
    c->owner_ = copy.get();
    c->typeTag_ = c->ClassTypeTag();
    context.Map(*component, *c);
    copy->components_.push_back(std::move(c));
  }
  for (const auto& child : original.children_) {
    if (child->destroyQueued_) continue;
    std::unique_ptr<SceneObject> c = CloneTree(*child, context);
    c->parent_ = copy.get();
    copy->children_.push_back(std::move(c));
  }
  return copy;
}

SceneObject* Scene::Clone(const SceneObject& original, SceneObject* parent, bool active) {
  std::unique_ptr<SceneObject> copy;
  {
    // The context must be gone before any hook runs, or handles copied by the
    // hooks would be remapped too.
    CloneContext context;
    copy = CloneTree(original, context);
    // Remapping waits for the whole tree, because a handle may point at an object copied after it.
    context.Remap();
  }
  if (!active) copy->activeSelf_ = false;
  SceneObject* raw = copy.get();
  SceneObject* target = parent != nullptr ? parent : root_.get();
  raw->parent_ = target;
  target->children_.push_back(std::move(copy));
  raw->RefreshActivation();
  return raw;
}

void Scene::MarkDestroyed(SceneObject& object) {
  object.MarkDead();
  for (const auto& c : object.components_) {
    if (c->IsAlive()) {
      c->MarkDead();
    }
  }
  for (const auto& child : object.children_) MarkDestroyed(*child);
}

void Scene::Destroy(SceneObject* object) {
  if (object == nullptr || object == root_.get() || object->destroyQueued_) return;
  // Set before RefreshActivation, which reads it to work out inactive; it also turns away a second
  // Destroy from an OnDisable hook.
  object->destroyQueued_ = true;
  object->RefreshActivation();  // deactivates the subtree, running OnDisable
  // Comes after the OnDisable hooks, so handles to the subtree still resolve inside them.
  MarkDestroyed(*object);
  destroyedObjects_.push_back(object);
  ++destroyCount_;
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || !component->IsAlive()) return;
  if (component->live_) SceneObject::DisableComponent(*component);
  component->MarkDead();
  destroyedComponents_.push_back(component);
  ++destroyCount_;
}

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
  // Depth first over the whole tree.
  std::vector<const SceneObject*> stack;
  // Children are pushed last to first so that the first is popped next: A, B go on as B, A, and
  // A's whole subtree is searched before B.
  for (std::size_t i = root_->children_.size(); i-- > 0;) stack.push_back(root_->children_[i].get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (o->destroyQueued_) continue;
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (o->name_ == name) return const_cast<SceneObject*>(o);
    for (std::size_t i = o->children_.size(); i-- > 0;) stack.push_back(o->children_[i].get());
  }
  return nullptr;
}

void Scene::QueueStart(Component& component) {
  component.startQueued_ = true;
  pendingStarts_.emplace_back(&component);
}

void Scene::RunPendingStarts() {
  // Index loop: OnStart may enable components that join this same sweep.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (c == nullptr) continue;
    // Cleared even when the start is skipped, so a component disabled before its start is queued
    // again by its next enable.
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;
    // Set ahead of the hook, so switching off and on inside OnStart does not queue a second start.
    c->started_ = true;
    c->OnStart();
  }
  pendingStarts_.clear();
}

void Scene::RunDestroyHooks(SceneObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.created_) {
      c.created_ = false;  // OnDestroy once
      c.OnDestroy();
    }
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) RunDestroyHooks(*object.children_[i]);
}

void Scene::FlushDestroyed() {
  // OnDestroy hooks may destroy further objects; keep going until quiet.
  while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
    std::vector<Component*> components;
    components.swap(destroyedComponents_);
    for (Component* c : components) {
      SceneObject* owner = c->owner_;
      bool ownerGoing = false;
      // Destroy sets destroyQueued_ only on the object it is given, so a doomed owner may show it
      // on an ancestor alone.
      for (SceneObject* o = owner; o != nullptr; o = o->parent_) ownerGoing = ownerGoing || o->destroyQueued_;
      if (ownerGoing) continue;  // released with its object below
      if (c->created_) {
        c->created_ = false;
        c->OnDestroy();
      }
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }

    std::vector<SceneObject*> objects;
    objects.swap(destroyedObjects_);
    for (SceneObject* o : objects) RunDestroyHooks(*o);
    for (SceneObject* o : objects) {
      bool ancestorGoing = false;
      for (SceneObject* p = o->parent_; p != nullptr; p = p->parent_) ancestorGoing = ancestorGoing || p->destroyQueued_;
      if (ancestorGoing) continue;  // freed with the ancestor
      auto& siblings = o->parent_->children_;
      auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; });
      if (it != siblings.end()) siblings.erase(it);
    }
  }
}

void Scene::Clear() {
  // Repeats because OnDisable and OnDestroy hooks may create new top-level objects; it returns
  // only once a pass leaves none.
  while (root_->ChildCount() > 0) {
    for (std::size_t i = 0; i < root_->children_.size(); ++i) Destroy(root_->children_[i].get());
    FlushDestroyed();
  }
  pendingStarts_.clear();
}

}  // namespace engine
