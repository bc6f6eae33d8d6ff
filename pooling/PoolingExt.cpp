/*
 * Finds the pooler registered in the current world and passes requests on to it. The registrations
 * and two one-entry caches, one for each kind of pooler, are shared by the calls here and live
 * with the world. A request that misses its cache goes through LookUp, which refills it. A
 * give-back tries the element's own pool first and turns to the current pooler of its kind only
 * when that fails.
 */
#include "pooling/PoolingExt.h"

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "pooling/PoolData.h"
#include "pooling/PoolingPreWarmer.h"

namespace Pooling {
namespace {

// Accepts null, so the error messages can be built for a request that came without a template.
std::string NameOf(const engine::SceneObject* tmpl) {
  return tmpl != nullptr ? std::string(tmpl->GetName()) : std::string("(no template)");
}

void AddEntry(const engine::SceneObject* tmpl, int count, PoolType type) {
  PoolingPreWarmer* preWarmer = PoolingExt::PoolPreWarmer();
  if (preWarmer == nullptr) {
    engine::Log::Error("PoolingExt:: No pool pre-warmer in the scene; no entry for " + NameOf(tmpl));
    return;
  }
  // Neither the template nor the count is checked here; both go into the entry as given.
  PoolData data;
  data.Template = const_cast<engine::SceneObject*>(tmpl);
  data.NumberOfObjects = count;
  data.PoolType = type;
  preWarmer->AddPrewarmEntry(data);
}

}  // namespace

bool PoolingExt::ShouldPreloadOverTime() { return Current().shouldPreloadOverTime; }
void PoolingExt::SetShouldPreloadOverTime(bool value) { Current().shouldPreloadOverTime = value; }

PoolingPreWarmer* PoolingExt::PoolPreWarmer() { return Current().preWarmer.Get(); }

void PoolingExt::ReportMissing(const char* what, const engine::SceneObject* tmpl) {
  engine::Log::Error(std::string("PoolingExt:: No ") + what + " in the scene; no element of " + NameOf(tmpl), tmpl);
}

void PoolingExt::ReportNoPoolerFor(const IGenericPoolElement& element) {
  engine::Log::Error(std::string("PoolingExt:: No ") + (element.UsesAutoPool() ? "auto" : "generic") +
                         " pooler to take back " + std::string(element.GetName()),
                     &element);
}

// A null result has two causes: no pooler of this kind, reported here, or a pooler that could not
// provide a pool for the template.
GenericPool* PoolingExt::LookUp(Registrations& r, bool automatic, const engine::SceneObject* tmpl) {
  Pooling::GenericPooler* pooler = PoolerOfKind(r, automatic);
  if (pooler == nullptr) {
    ReportMissing(automatic ? "auto pooler" : "generic pooler", tmpl);
    return nullptr;
  }
  GenericPool* pool = pooler->PoolOf(tmpl);
  if (pool == nullptr) return nullptr;
  // Written only once pooler and pool are both known, because FromPooler uses them unchecked on a
  // hit. A failed lookup leaves the previous entry in place.
  PoolCache& cache = automatic ? r.autoCache : r.genericCache;
  cache.tmpl = tmpl;
  cache.pooler = pooler;
  cache.pool = pool;
  // Ties the entry to this moment: if the count is 7 now and a destroyed object makes it 8, the
  // next request misses and looks everything up again, so no stale pointer is followed.
  cache.destroyCount = engine::Scene::Current().DestroyCount();
  return pool;
}

GenericPool* PoolingExt::HomePool(const IGenericPoolElement& element) {
  GenericPool* own = element.OwningPool();
  // The order matters: the null test guards the two dereferences after it, and the pooler must be
  // alive before the pool is used. OwningPool also answers for an element waiting as available, so
  // a second give-back still finds its home.
  return own != nullptr && KeptAlive(*own) && own->NamedBy(element) ? own : nullptr;
}

bool PoolingExt::ReturnToPoolSlow(IGenericPoolElement& element) {
  // Not in use in a pool of a live pooler: one already back home (harmless),
  // or one for the current pooler to take or refuse.
  if (GenericPool* home = HomePool(element)) return home->ReturnToPool(element);
  Pooling::GenericPooler* pooler = PoolerOfKind(Current(), element.UsesAutoPool());
  if (pooler == nullptr) {
    ReportNoPoolerFor(element);
    return false;
  }
  return pooler->ReturnToPool(element);
}

// The home pool is tried before the registrations, so a give-back can succeed with no current
// pooler. Only a missing pooler is passed over quietly; one that exists still warns when it
// refuses the element.
bool PoolingExt::TryReturnToPool(IGenericPoolElement& element) {
  if (GenericPool* home = HomePool(element)) return home->ReturnToPool(element);
  Registrations* r = TryCurrent();
  if (r == nullptr) return false;
  Pooling::GenericPooler* pooler = PoolerOfKind(*r, element.UsesAutoPool());
  return pooler != nullptr && pooler->ReturnToPool(element);
}

void PoolingExt::RemoveFromPool(IGenericPoolElement& element) {
  // TryCurrent creates nothing, so this can run from a destructor after the world has gone.
  Registrations* r = TryCurrent();
  if (r == nullptr) return;
  // The pooler is picked by the element's flag, not by its owning pool, so UsesAutoPool has to
  // match the kind of pooler that holds it.
  Pooling::GenericPooler* pooler = PoolerOfKind(*r, element.UsesAutoPool());
  if (pooler != nullptr) pooler->RemoveFromPool(element);
}

void PoolingExt::ForceDecommissionAll() {
  // The two kinds are tested separately, so a missing generic pooler does not keep the auto pooler
  // from being cleared.
  if (Pooling::GenericPooler* generic = GenericPooler()) generic->ForceDecommissionAll();
  if (Pooling::AutoPooler* automatic = AutoPooler()) automatic->ForceDecommissionAll();
}

void PoolingExt::SustainPool(const engine::SceneObject* tmpl, int count, const glm::vec3& position) {
  Pooling::GenericPooler* pooler = GenericPooler();
  if (pooler == nullptr) return ReportMissing("generic pooler", tmpl);
  // The last argument reaches the pool only when objects have to be made; trimming ignores it.
  pooler->SustainPool(tmpl, count, position, false);
}

void PoolingExt::SustainAutoPool(const engine::SceneObject* tmpl, int count, const glm::vec3& position) {
  Pooling::AutoPooler* pooler = AutoPooler();
  if (pooler == nullptr) return ReportMissing("auto pooler", tmpl);
  pooler->SustainPool(tmpl, count, position, true);
}

void PoolingExt::AddEntryGeneric(const engine::SceneObject* tmpl, int count) {
  AddEntry(tmpl, count, PoolType::GenericPooler);
}

void PoolingExt::AddEntryAuto(const engine::SceneObject* tmpl, int count) {
  AddEntry(tmpl, count, PoolType::AutoPooler);
}

void PoolingExt::UseForExtensions(Pooling::GenericPooler* pooler) {
  Registrations& r = Current();
  r.genericPooler = pooler;
  // Registering a pooler destroys nothing, so the destroy count would still match and requests
  // would keep going to the earlier pooler's pool. Emptying the cache forces a fresh lookup.
  r.genericCache = PoolCache{};
}
void PoolingExt::UseForExtensions(Pooling::AutoPooler* pooler) {
  Registrations& r = Current();
  r.autoPooler = pooler;
  // Only the auto cache is emptied; the generic one does not depend on this pooler.
  r.autoCache = PoolCache{};
}
// Neither cache refers to the pre-warmer, so there is nothing to empty.
void PoolingExt::UseForExtensions(PoolingPreWarmer* preWarmer) { Current().preWarmer = preWarmer; }

}  // namespace Pooling
