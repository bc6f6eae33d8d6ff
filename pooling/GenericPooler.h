#pragma once
// The scene's pools of often-used objects (flying coins, bar segments),
// one pool per template, made on first use. Code reaches the current pooler
// through PoolingExt; elements give themselves back from their Decommission.
//
// Promises:
// - When created, the pooler becomes PoolingExt's generic pooler (the one
//   created last is used); once destroyed PoolingExt no longer uses it.
// - Taking an element of a template whose pool has one available is a
//   lookup and a few pointer moves; nothing is allocated. With none
//   available a new copy of the template is made (at the top level).
// - An element comes back only into the pool it came from, found by its
//   PoolRef; an element of another pooler, of a pooler made before this one
//   or of no pool is refused with a warning.
// - Asked for an element of no template (or a destroyed one), or of a
//   template without a pool element, it logs a warning and returns nullptr;
//   nothing is left in the scene.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/SceneObject.h"
#include "pooling/GenericPool.h"

namespace Pooling {

class GenericPooler : public engine::Component {
  ENGINE_COMPONENT(GenericPooler)
 public:
  GenericPooler() = default;
  ~GenericPooler() override;

  // The pool of `tmpl` (PoolerLibrary), or nullptr; nothing is made.
  GenericPool* FindPool(const engine::SceneObject* tmpl) const;
  // The pool whose identity is `poolRef` (HashReference), or nullptr.
  GenericPool* FindPoolById(std::int32_t poolRef) const;
  std::size_t PoolCount() const { return _pools.size(); }
  template <class F>
  void ForEachPool(F&& f) const {
    for (const auto& pool : _pools) f(*pool);
  }

  // A commissioned element of `tmpl`: TakeFromPool, then IsCommissioned and
  // Commission. nullptr (logged) when none can be had.
  template <class T>
  T* InstantiateFromPool(const engine::SceneObject* tmpl) {
    GenericPool* pool = PoolFor(tmpl);
    if (pool == nullptr) return nullptr;
    return InstantiateFrom<T>(*pool);
  }
  // InstantiateFromPool once the template's pool is known.
  template <class T>
  T* InstantiateFrom(GenericPool& pool) {
    if (T* element = pool.TakeAvailable<T>()) [[likely]] return element;
    T* element = ObtainElement<T>(pool);
    if (element == nullptr) return nullptr;
    element->SetIsCommissioned(true);
    pool.CommissionAs<T>(*element);
    return element;
  }
  // The template's pool (made if needed), then ObtainElement.
  template <class T>
  T* TakeFromPool(const engine::SceneObject* tmpl) {
    GenericPool* pool = PoolFor(tmpl);
    return pool != nullptr ? ObtainElement<T>(*pool) : nullptr;
  }
  // The pool of `tmpl`, made and filed under the template and its identity
  // if there is none; nullptr (logged) for no template.
  GenericPool* InstantiatePool(const engine::SceneObject* tmpl);
  // The same, trying the pool of the last template asked for first.
  GenericPool* PoolOf(const engine::SceneObject* tmpl) { return PoolFor(tmpl); }
  // The oldest available element of `pool`, else a new one.
  template <class T>
  T* ObtainElement(GenericPool& pool) {
    if (!pool.IsOfType<T>()) return nullptr;
    if (T* element = pool.PoolFirst<T>()) [[likely]] return element;
    return RuntimeInstantiate<T>(pool);
  }
  template <class T>
  T* RuntimeInstantiate(GenericPool& pool) {
    IGenericPoolElement* proto = pool.TemplateElement();
    if (proto != nullptr && dynamic_cast<T*>(proto) == nullptr) {
      pool.ReportWrongType();
      return nullptr;
    }
    return static_cast<T*>(RuntimeInstantiate(pool));
  }
  // A new copy of the pool's template, filed in use, then
  // OnRuntimeInstantiatePostProcess.
  virtual IGenericPoolElement* RuntimeInstantiate(GenericPool& pool);
  // Called on every element made by RuntimeInstantiate; nothing here.
  virtual void OnRuntimeInstantiatePostProcess(IGenericPoolElement& element);

  // Brings the available count of `tmpl`'s pool to exactly `count`: trims
  // the extra available elements, or makes the missing ones inactive at
  // world `position`. A count below 1 destroys nothing.
  void SustainPool(const engine::SceneObject* tmpl, int count, const glm::vec3& position, bool autoPool);
  // Makes `count` inactive available elements of `tmpl` at `position`;
  // returns how many were made.
  int InitializeObjects(const engine::SceneObject* tmpl, int count, const glm::vec3& position, bool isAuto);
  // Gives `element` back to its pool; false (logged) when it is not an
  // element of this pooler's pools.
  bool ReturnToPool(IGenericPoolElement& element) {
    GenericPool* pool = element.OwningPool();
    if (pool != nullptr && pool->_owner == this && pool->_id == element.PoolRef()) [[likely]]
      return pool->ReturnToPool(element);
    return ReturnByPoolRef(element);
  }
  // Forgets `element` if one of this pooler's pools holds it.
  void RemoveFromPool(IGenericPoolElement& element);
  // ForceDecommissionAll on every pool.
  void ForceDecommissionAll();
  // Available + in use of `tmpl`'s pool; 0 when it has none.
  int GetTotalObjectCount(const engine::SceneObject* tmpl) const;

 protected:
  void OnCreate() override { RegisterForExtensions(); }
  // Open and close the pools' quick way back (GenericPool::NamedByLiveKeeper):
  // a pooler is disabled before it is marked gone, so a pool is open only
  // while its pooler exists. A pooler that overrides OnEnable calls this one;
  // the disable is final, so no pool can stay open past it.
  void OnEnable() override;
  void OnDisable() final;
  // Makes this pooler PoolingExt's generic pooler.
  virtual void RegisterForExtensions();

 private:
  // The pool of `tmpl`, made if needed; the last one asked for is tried first.
  GenericPool* PoolFor(const engine::SceneObject* tmpl) {
    if (tmpl == _lastTemplate && tmpl != nullptr && _lastPool->Template.Get() == tmpl) [[likely]] return _lastPool;
    return FindOrMakePool(tmpl);
  }
  GenericPool* FindOrMakePool(const engine::SceneObject* tmpl);
  bool ReturnByPoolRef(IGenericPoolElement& element);
  void SetPoolsLive(bool live);
  void DropStalePools();

  engine::FreshOnCopy<std::vector<std::unique_ptr<GenericPool>>> _pools;  // owned, in making order
  engine::FreshOnCopy<std::unordered_map<const engine::SceneObject*, GenericPool*>> PoolerLibrary;  // by template
  engine::FreshOnCopy<std::unordered_map<std::int32_t, GenericPool*>> HashReference;  // by identity
  engine::FreshOnCopy<const engine::SceneObject*> _lastTemplate;  // the last lookup, tried first
  engine::FreshOnCopy<GenericPool*> _lastPool;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_pools", _pools);
    v("PoolerLibrary", PoolerLibrary);
    v("HashReference", HashReference);
    v("_lastTemplate", _lastTemplate);
    v("_lastPool", _lastPool);
  }
};

}  // namespace Pooling
