/*
 * Derives each object's active state from its parent and runs component hooks when that state
 * changes, and works out world transforms on demand. RefreshActivation is the one gate: it
 * compares the wanted state with activeInHierarchy_ and, on a change, walks the components and
 * then the children. Transform reads climb to the top and remake a cached matrix only where its
 * inputs differ, so code may write the local fields directly. SetParent joins both halves: it
 * keeps the world position and rotation, then refreshes activation.
 */
#include "engine/core/SceneObject.h"

#include <cstring>

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
namespace {

// Counts a walk over an object's children for as long as it runs.
struct ChildWalk {
  // A count and not a flag, since a hook that toggles the object can nest one walk inside another;
  // moving children is refused until it is back to 0.
  explicit ChildWalk(int& walks) : count(walks) { ++count; }
  ~ChildWalk() { --count; }
  ChildWalk(const ChildWalk&) = delete;
  ChildWalk& operator=(const ChildWalk&) = delete;
  int& count;
};

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

// --- Activation ---------------------------------------------------------------

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // Under an inactive parent this changes nothing; activeSelf_ takes effect when the parent
  // becomes active and refreshes its children.
  RefreshActivation();
}

void SceneObject::RefreshActivation() {
  bool should = activeSelf_ && !destroyQueued_ && parent_ != nullptr && parent_->activeInHierarchy_;
  if (should == activeInHierarchy_) return;
  if (should) {
    BecameActive();
  } else {
    BecameInactive();
  }
}

void SceneObject::BecameActive() {
  activeInHierarchy_ = true;
  // Index loops: hooks may add components or children, or deactivate us.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // A hook has switched the object off and the nested BecameInactive has done its own walk;
    // going on would enable components of an inactive object.
    if (!activeInHierarchy_) return;
    Component& c = *components_[i];
    if (!c.IsAlive()) continue;
    if (!c.created_) {
      c.created_ = true;
      c.OnCreate();
    }
    if (!activeInHierarchy_) return;
    // Each component is finished before the next: A.OnCreate, A.OnEnable, then B.OnCreate. live_
    // is tested because OnCreate may have toggled the object, and the nested walk then enabled
    // this one.
    if (c.enabled_ && !c.live_ && c.IsAlive()) EnableComponent(c);
  }
  const ChildWalk walk(childWalks_);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (!activeInHierarchy_) return;
    children_[i]->RefreshActivation();
  }
}

void SceneObject::BecameInactive() {
  activeInHierarchy_ = false;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // A hook has switched the object back on; going on would disable components that the nested
    // BecameActive has just enabled.
    if (activeInHierarchy_) return;
    Component& c = *components_[i];
    if (c.live_) DisableComponent(c);
  }
  const ChildWalk walk(childWalks_);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (activeInHierarchy_) return;
    children_[i]->RefreshActivation();
  }
}

void SceneObject::EnableComponent(Component& c) {
  c.live_ = true;
  c.OnEnable();
  // Queued even if OnEnable has just disabled the component again; RunPendingStarts passes over
  // one that is not live.
  if (!c.started_ && !c.startQueued_ && c.owner_ != nullptr && c.owner_->scene_ != nullptr) {
    c.owner_->scene_->QueueStart(c);
  }
}

void SceneObject::DisableComponent(Component& c) {
  c.live_ = false;
  RoutineScheduler::StopAllOf(&c);
  c.OnDisable();
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  c.typeTag_ = c.ClassTypeTag();
  components_.push_back(std::move(component));
  // On an inactive object created_ stays false, which leaves OnCreate to the first BecameActive.
  if (!activeInHierarchy_) return;
  c.created_ = true;
  c.OnCreate();
  if (c.enabled_ && activeInHierarchy_ && !c.live_ && c.IsAlive()) EnableComponent(c);
}

// --- Transform ------------------------------------------------------------------

glm::mat4 SceneObject::LocalMatrix() const {
  // Scales first, then rotates, then moves: with scale (2,1,1), no rotation and position (5,0,0),
  // the point (1,0,0) lands on (7,0,0).
  glm::mat4 m = glm::mat4_cast(localRotation);
  m[0] *= localScale.x;
  m[1] *= localScale.y;
  m[2] *= localScale.z;
  m[3] = glm::vec4(localPosition, 1.0f);
  return m;
}

// The stamp is 0 until the first build and goes up with each rebuild. A child remembers its
// parent's stamp, so a parent going from 3 to 4 makes the child rebuild on its next read, which
// raises the child's stamp for its own children in turn. The parent pointer is compared too, as
// two parents can have equal stamps.
const SceneObject::WorldCache& SceneObject::CachedWorld() const {
  const SceneObject* p = GetParent();
  const WorldCache* up = p != nullptr ? &p->CachedWorld() : nullptr;
  const std::uint64_t parentStamp = up != nullptr ? up->stamp : 0;
  WorldCache& c = worldCache_;
  // Compared bit for bit: fewer compares and branches than value for value,
  // on every read of every ancestor. Bits that differ with equal values (0
  // and -0) only remake the same matrix; a NaN, unequal to itself as a value,
  // is kept instead of remade into the same NaN.
  if (c.stamp != 0 && c.parent == p && c.parentStamp == parentStamp &&
      std::memcmp(&c.position, &localPosition, sizeof localPosition) == 0 &&
      std::memcmp(&c.rotation, &localRotation, sizeof localRotation) == 0 &&
      std::memcmp(&c.scale, &localScale, sizeof localScale) == 0) {
    return c;
  }
  // The same products, in the same order, as walking the parents each time.
  c.world = up != nullptr ? up->world * LocalMatrix() : LocalMatrix();
  // Kept apart from the matrix, whose axes also carry scale.
  c.worldRotation = up != nullptr ? up->worldRotation * localRotation : localRotation;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parent = p;
  c.parentStamp = parentStamp;
  c.inverseMade = false;
  ++c.stamp;
  return c;
}

const glm::mat4& SceneObject::WorldInverse() const {
  // Called for its effect: a rebuild clears inverseMade, so the test below never accepts the
  // inverse of an older matrix.
  CachedWorld();
  if (!worldCache_.inverseMade) {
    worldCache_.inverse = glm::inverse(worldCache_.world);
    worldCache_.inverseMade = true;
  }
  return worldCache_.inverse;
}

glm::mat4 SceneObject::LocalToWorld() const { return CachedWorld().world; }

glm::vec3 SceneObject::GetPosition() const {
  const SceneObject* p = GetParent();
  if (p == nullptr) return localPosition;
  return glm::vec3(p->CachedWorld().world * glm::vec4(localPosition, 1.0f));
}

void SceneObject::SetPosition(const glm::vec3& world) {
  const SceneObject* p = GetParent();
  // Undoes the parent's transform: under an unrotated parent at (10,0,0) with scale 2, world
  // (14,0,0) is stored as (2,0,0).
  localPosition = p == nullptr ? world : glm::vec3(p->WorldInverse() * glm::vec4(world, 1.0f));
}

glm::quat SceneObject::GetRotation() const {
  const SceneObject* p = GetParent();
  return p == nullptr ? localRotation : p->CachedWorld().worldRotation * localRotation;
}

void SceneObject::SetRotation(const glm::quat& world) {
  const SceneObject* p = GetParent();
  localRotation = p == nullptr ? world : glm::inverse(p->CachedWorld().worldRotation) * world;
}

glm::vec3 SceneObject::Forward() const { return GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 SceneObject::Right() const { return GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 SceneObject::Up() const { return GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void SceneObject::LookAt(const glm::vec3& worldPoint, bool flat) {
  glm::vec3 dir = worldPoint - GetPosition();
  if (flat) dir.y = 0.0f;
  float len = glm::length(dir);
  // The point is at the object, or straight above or below it when flat, so there is no direction
  // and the rotation stays.
  if (len < 1e-6f) return;
  dir /= len;
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  // Within about 2.6 degrees of vertical, +y is too close to `dir` to fix the roll, so +z serves
  // as up.
  if (std::abs(glm::dot(dir, up)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
  // Left-handed look-at: +z of the object points along `dir`.
  SetRotation(glm::quatLookAtLH(dir, up));
}

// --- Hierarchy ------------------------------------------------------------------

void SceneObject::SetParent(SceneObject* parent) {
  if (scene_ == nullptr || parent_ == nullptr) return;
  SceneObject* target = parent != nullptr ? parent : scene_->root_.get();
  // Moving an object under itself or its own descendant would cut a loop off from the root.
  if (target == parent_ || target == this || target->IsDescendantOf(this)) return;
  // Taking a child out shifts the later ones down, and the index walk would skip one. The new
  // parent needs no such test, since appending leaves the indices alone.
  if (parent_->childWalks_ > 0) {
    Log::Error("SetParent refused: the parent's activation is walking its children", this);
    return;
  }
  // Read before the relink, while the old parent still applies. localScale is left as it is, so
  // the world size can change.
  glm::vec3 worldPos = GetPosition();
  glm::quat worldRot = GetRotation();
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = target;
  target->children_.push_back(std::move(self));
  SetPosition(worldPos);
  SetRotation(worldRot);
  RefreshActivation();
}

void SceneObject::SetAsLastSibling() {
  if (parent_ == nullptr) return;
  if (parent_->childWalks_ > 0) {
    Log::Error("SetAsLastSibling refused: the parent's activation is walking its children", this);
    return;
  }
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  if (it == siblings.end() || it + 1 == siblings.end()) return;
  // Moves this one to the end and keeps the others in order: moving B in A, B, C, D gives A, C, D,
  // B.
  std::rotate(it, it + 1, siblings.end());
}

std::size_t SceneObject::SiblingIndex() const {
  if (parent_ == nullptr) return 0;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->destroyQueued_) continue;
    if (child->name_ == name) return child.get();
    if (SceneObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o != nullptr; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

// --- Component methods that need the scene object -------------------------------------

std::string_view Component::GetName() const {
  return owner_ != nullptr ? owner_->GetName() : std::string_view("(detached component)");
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Only the flag is stored in these cases; for an inactive object, BecameActive reads it later.
  if (owner_ == nullptr || !owner_->activeInHierarchy() || !created_ || !IsAlive()) return;
  if (value && !live_) {
    SceneObject::EnableComponent(*this);
  } else if (!value && live_) {
    SceneObject::DisableComponent(*this);
  }
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Tests enabled_ and not live_, so OnCreate, which runs before live_ is set, can already start
  // routines. A refusal returns an empty handle.
  if (owner_ == nullptr || !owner_->activeInHierarchy() || !enabled_ || !IsAlive()) return {};
  return RoutineScheduler::Start(this, this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  RoutineState* s = handle.State();
  // A handle to another component's routine is ignored.
  if (s != nullptr && s->owner == this) RoutineScheduler::Stop(handle);
}

void Component::StopAllRoutines() { RoutineScheduler::StopAllOf(this); }

}  // namespace engine
