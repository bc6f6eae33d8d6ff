/*
 * Finds or makes the pool for a template and sends elements back to the pool whose identity they
 * carry. _pools owns the pools, while PoolerLibrary and HashReference hold plain pointers into it,
 * by template address and by Id, so a pool must leave both maps before it is destroyed. Requests
 * go through PoolFor, which tries the last pool used and falls back to FindOrMakePool. Enabling
 * and disabling the pooler opens and closes the pools' quick way back.
 */
#include "pooling/GenericPooler.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "pooling/PoolingExt.h"

namespace Pooling {

GenericPooler::~GenericPooler() = default;

void GenericPooler::RegisterForExtensions() { PoolingExt::UseForExtensions(this); }

void GenericPooler::OnEnable() { SetPoolsLive(true); }
void GenericPooler::OnDisable() { SetPoolsLive(false); }

void GenericPooler::SetPoolsLive(bool live) {
  // Id() draws the identity if the pool has none yet. It is widened to 64 bits because kNoLiveRef,
  // 1 << 40, lies outside the 32-bit range of a PoolRef.
  for (const auto& pool : _pools) pool->_liveRef = live ? std::int64_t{pool->Id()} : GenericPool::kNoLiveRef;
}

GenericPool* GenericPooler::FindPool(const engine::SceneObject* tmpl) const {
  if (tmpl == nullptr) return nullptr;
  auto it = PoolerLibrary.find(tmpl);
  // A pool whose template is gone answers for no object, even one that
  // happens to be made at the same address later.
  return it != PoolerLibrary.end() && it->second->Template.Get() == tmpl ? it->second : nullptr;
}

GenericPool* GenericPooler::FindPoolById(std::int32_t poolRef) const {
  auto it = HashReference.find(poolRef);
  return it != HashReference.end() ? it->second : nullptr;
}

GenericPool* GenericPooler::FindOrMakePool(const engine::SceneObject* tmpl) {
  GenericPool* pool = FindPool(tmpl);
  if (pool == nullptr) pool = InstantiatePool(tmpl);
  if (pool != nullptr) {
    _lastTemplate = tmpl;
    _lastPool = pool;
  }
  return pool;
}

void GenericPooler::DropStalePools() {
  // Pools of destroyed templates with nothing left in them: forget them, so
  // levels coming and going do not leave a trail of empty pools behind.
  _lastTemplate = nullptr;
  // PoolFor reads _lastPool->Template when the address matches, so a pointer to a dropped pool
  // must not stay here.
  _lastPool = nullptr;
  // Walks backwards so that an erase shifts only entries already visited.
  for (std::size_t i = _pools.size(); i-- > 0;) {
    GenericPool* pool = _pools[i].get();
    if (pool->Template || pool->GetTotalObjectCount() != 0) continue;
    HashReference.erase(pool->Id());
    // Erased by pool, not by key: the template is gone, and its address may since have been filed
    // for a newer pool.
    std::erase_if(PoolerLibrary, [pool](const auto& entry) { return entry.second == pool; });
    _pools.erase(_pools.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

GenericPool* GenericPooler::InstantiatePool(const engine::SceneObject* tmpl) {
  if (tmpl == nullptr || !tmpl->IsAlive()) {
    engine::Log::Warning("GenericPooler:: Asked for a pool of no template; nothing is made", this);
    return nullptr;
  }
  if (GenericPool* existing = FindPool(tmpl)) return existing;
  DropStalePools();
  auto pool = std::make_unique<GenericPool>(const_cast<engine::SceneObject*>(tmpl));
  pool->_owner = this;
  // A pool made while the pooler is enabled has missed OnEnable, so it is opened here; otherwise
  // it stays at kNoLiveRef until the next enable.
  if (isActiveAndEnabled()) pool->_liveRef = std::int64_t{pool->Id()};
  GenericPool* raw = pool.get();
  _pools.push_back(std::move(pool));
  PoolerLibrary[tmpl] = raw;
  HashReference[raw->Id()] = raw;
  return raw;
}

IGenericPoolElement* GenericPooler::RuntimeInstantiate(GenericPool& pool) {
  IGenericPoolElement* element = pool.Instantiate();
  // Runs before the element is commissioned; InstantiateFrom calls Commission only after this
  // returns.
  if (element != nullptr) OnRuntimeInstantiatePostProcess(*element);
  return element;
}

void GenericPooler::OnRuntimeInstantiatePostProcess(IGenericPoolElement&) {}

void GenericPooler::SustainPool(const engine::SceneObject* tmpl, int count, const glm::vec3& position,
                                bool autoPool) {
  GenericPool* pool = FindPool(tmpl);
  if (pool == nullptr) {
    InitializeObjects(tmpl, count, position, autoPool);
    return;
  }
  // Only available elements count, not those in use: with 3 available and a count of 5, 2 are
  // made; with 8, TrimTo(5) destroys 3.
  const int available = pool->AvailableElementsCount();
  if (available > count) {
    pool->TrimTo(count);
  } else if (available < count) {
    pool->InitializeObjects(count - available, position, autoPool);
  }
}

int GenericPooler::InitializeObjects(const engine::SceneObject* tmpl, int count, const glm::vec3& position,
                                     bool isAuto) {
  GenericPool* pool = PoolFor(tmpl);
  return pool != nullptr ? pool->InitializeObjects(count, position, isAuto) : 0;
}

bool GenericPooler::ReturnByPoolRef(IGenericPoolElement& element) {
  // Reached when the quick check in ReturnToPool fails. A matching number is not enough: the pool
  // found still refuses an element it does not hold.
  GenericPool* pool = FindPoolById(element.PoolRef());
  if (pool == nullptr) {
    engine::Log::Warning("GenericPooler:: " + std::string(element.GetName()) + " names pool " +
                             std::to_string(element.PoolRef()) + ", which is not one of this pooler's; not taken back",
                         this);
    return false;
  }
  return pool->ReturnToPool(element);
}

void GenericPooler::RemoveFromPool(IGenericPoolElement& element) {
  if (GenericPool* pool = FindPoolById(element.PoolRef())) pool->RemoveFromPool(element);
}

void GenericPooler::ForceDecommissionAll() {
  // By index: a Decommission may ask for a pool of another template.
  for (std::size_t i = 0; i < _pools.size(); ++i) _pools[i]->ForceDecommissionAll();
}

int GenericPooler::GetTotalObjectCount(const engine::SceneObject* tmpl) const {
  const GenericPool* pool = FindPool(tmpl);
  return pool != nullptr ? pool->GetTotalObjectCount() : 0;
}

}  // namespace Pooling
