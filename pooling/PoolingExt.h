#pragma once
// The door to the scene's poolers: the flying coins ask
// `PoolingExt::Pool<FlightCoin>(template)` for a coin, and an element gives
// itself back with `PoolingExt::ReturnToPool(*this)` from its Decommission.
//
// The current generic pooler, auto pooler and pool pre-warmer are the last of
// each kind that registered in the current world; a destroyed one reads as
// none, so nothing is ever handed to a pooler that is gone. Requests of the
// same template in a row skip the pooler's lookup (see PoolCache); give-backs
// go straight to the pool that handed the element out.
//
// Failures do not stop the game: with no pooler of the kind needed, Pool,
// AutoPool, ReturnToPool, the sustains and the entries log an error naming
// what was asked and return nullptr / false; TryReturnToPool and
// RemoveFromPool then do nothing, quietly (scene teardown calls them).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/world/World.h"
#include "pooling/AutoPooler.h"
#include "pooling/GenericPooler.h"
#include "pooling/IGenericPoolElement.h"

namespace Pooling {

class PoolingPreWarmer;

class PoolingExt {
 public:
  PoolingExt() = delete;

  // Whether the per-frame pre-warmer may work; false until some code says so.
  static bool ShouldPreloadOverTime();
  static void SetShouldPreloadOverTime(bool value);

  static Pooling::AutoPooler* AutoPooler() { return Current().autoPooler.Get(); }
  static Pooling::GenericPooler* GenericPooler() { return Current().genericPooler.Get(); }
  static Pooling::PoolingPreWarmer* PoolPreWarmer();

  // A commissioned element of `tmpl` from the generic pooler.
  template <class T>
  static T* Pool(const engine::SceneObject* tmpl) {
    return FromPooler<T, false>(tmpl);
  }
  template <class T>
  static T* Pool(const engine::Component* tmpl) {
    return Pool<T>(tmpl != nullptr ? tmpl->sceneObject() : nullptr);
  }
  // The same from the auto pooler.
  template <class T>
  static T* AutoPool(const engine::SceneObject* tmpl) {
    return FromPooler<T, true>(tmpl);
  }
  template <class T>
  static T* AutoPool(const engine::Component* tmpl) {
    return AutoPool<T>(tmpl != nullptr ? tmpl->sceneObject() : nullptr);
  }

  // Back into the pool that handed the element out, while that pool's pooler
  // exists. An element of no pool (or of a pooler that is gone) is offered
  // to the current auto pooler when it UsesAutoPool, else to the current
  // generic pooler, which takes it only if it holds the pool its PoolRef
  // names, and otherwise refuses it with a warning.
  static bool ReturnToPool(IGenericPoolElement& element) {
    GenericPool* own = GenericPool::UsingPool(element);
    if (own != nullptr && own->NamedByLiveKeeper(element)) [[likely]] return own->ReturnToPool(element);
    return ReturnToPoolSlow(element);
  }
  // As ReturnToPool, but nothing at all when there is no pooler to take it.
  static bool TryReturnToPool(IGenericPoolElement& element);
  // The chosen pooler's RemoveFromPool, or nothing when it does not exist.
  static void RemoveFromPool(IGenericPoolElement& element);
  // The generic pooler's, then the auto pooler's.
  static void ForceDecommissionAll();

  static void SustainPool(const engine::SceneObject* tmpl, int count, const glm::vec3& position);
  static void SustainAutoPool(const engine::SceneObject* tmpl, int count, const glm::vec3& position);
  // Hands a pre-warm entry to the current pre-warmer.
  static void AddEntryGeneric(const engine::SceneObject* tmpl, int count);
  static void AddEntryAuto(const engine::SceneObject* tmpl, int count);

  static void UseForExtensions(Pooling::GenericPooler* pooler);
  static void UseForExtensions(Pooling::AutoPooler* pooler);
  static void UseForExtensions(Pooling::PoolingPreWarmer* preWarmer);

 private:
  // The pool a pooler keeps for one template, remembered with the world's
  // destroy count when it was looked up. While nothing has been destroyed
  // since and no pooler has registered, the pooler, the template and the
  // pool are all still there and still the current pooler's, so the next
  // request of that template skips the pooler's lookup.
  struct PoolCache {
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    const engine::SceneObject* tmpl = nullptr;
    Pooling::GenericPooler* pooler = nullptr;
    GenericPool* pool = nullptr;
    std::uint64_t destroyCount = kNever;  // kNever: empty
  };
  // The registrations of one world. Weak handles: a pooler that is destroyed
  // is no longer used, whatever registered after it or not.
  struct Registrations {
    engine::Handle<Pooling::AutoPooler> autoPooler;
    engine::Handle<Pooling::GenericPooler> genericPooler;
    engine::Handle<Pooling::PoolingPreWarmer> preWarmer;
    bool shouldPreloadOverTime = false;
    PoolCache genericCache;
    PoolCache autoCache;
  };
  static Registrations& Current() { return engine::World::Current().Get<Registrations>(); }
  // Null when there is no world (a destructor running after its world went)
  // or nothing ever registered in it; never makes anything.
  static Registrations* TryCurrent() { return engine::World::FindInCurrent<Registrations>(); }

  template <class T, bool kAuto>
  static T* FromPooler(const engine::SceneObject* tmpl) {
    engine::World& world = engine::World::Current();
    Registrations& r = world.Get<Registrations>();
    PoolCache& cache = kAuto ? r.autoCache : r.genericCache;
    if (tmpl == cache.tmpl && cache.destroyCount == world.GetScene().DestroyCount()) [[likely]] {
      if (T* element = cache.pool->TakeAvailable<T>()) [[likely]] return element;
      return cache.pooler->InstantiateFrom<T>(*cache.pool);
    }
    GenericPool* pool = LookUp(r, kAuto, tmpl);
    if (pool == nullptr) return nullptr;
    return pool->Owner()->InstantiateFrom<T>(*pool);
  }
  // The current pooler's pool of `tmpl` (made if needed), remembered in the
  // cache; nullptr, logged, when there is no pooler or no template.
  static GenericPool* LookUp(Registrations& r, bool automatic, const engine::SceneObject* tmpl);
  // Whether the pooler keeping `pool` still exists.
  static bool KeptAlive(const GenericPool& pool) {
    const Pooling::GenericPooler* keeper = pool.Owner();
    return keeper != nullptr && keeper->IsAlive();
  }
  // The pool that handed `element` out, while its pooler lives and its
  // PoolRef still names it; nullptr otherwise.
  static GenericPool* HomePool(const IGenericPoolElement& element);
  // The current pooler of the auto or the generic kind; nullptr for none.
  static Pooling::GenericPooler* PoolerOfKind(const Registrations& r, bool automatic) {
    return automatic ? r.autoPooler.Get() : r.genericPooler.Get();
  }
  static bool ReturnToPoolSlow(IGenericPoolElement& element);

  static void ReportMissing(const char* what, const engine::SceneObject* tmpl);
  static void ReportNoPoolerFor(const IGenericPoolElement& element);
};

}  // namespace Pooling
