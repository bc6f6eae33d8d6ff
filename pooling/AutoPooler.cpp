/*
 * Returns finished elements to their pools by polling them in the fixed step. Enabling starts a
 * routine that adds up fixed time and, once the interval is reached, calls
 * `CheckForFinishedElements`. A check first gathers handles and only then decommissions, so the
 * pools are not changed while they are walked.
 */
#include "pooling/AutoPooler.h"

#include <exception>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/Time.h"
#include "pooling/PoolingExt.h"
#include "utility/RuntimeExt.h"

namespace Pooling {

void AutoPooler::RegisterForExtensions() { PoolingExt::UseForExtensions(this); }

void AutoPooler::OnRuntimeInstantiatePostProcess(IGenericPoolElement& element) { element.SetUsesAutoPool(true); }

void AutoPooler::OnEnable() {
  GenericPooler::OnEnable();
  // A routine of an earlier enable that has not yet seen the disable ends at
  // its next step: only the newest generation collects.
  ++_collectionGeneration;
  engine::Dispatcher::Start(engine::DispatchPhase::FixedStep,
                            CollectEachFixedStep(engine::Handle<AutoPooler>(this), _collectionGeneration));
}

engine::MicroRoutine AutoPooler::CollectEachFixedStep(engine::Handle<AutoPooler> self, std::uint32_t generation) {
  for (;;) {
    // Looked up anew at each step, because the pooler may have been destroyed while the routine
    // waited.
    AutoPooler* pooler = self.Get();
    if (pooler == nullptr || !pooler->isActiveAndEnabled() || pooler->_collectionGeneration != generation) co_return;
    pooler->_timer += engine::Time::fixedDeltaTime();
    if (pooler->_timer >= pooler->MoveBackToPoolEachX) {
      pooler->CheckForFinishedElements();
      // Reached even when an element throws, since the check catches it; the next check then waits
      // a full interval.
      pooler->_timer = 0.0f;
    }
    co_await engine::NextPhase{};
  }
}

bool AutoPooler::StillFinished(IGenericPoolElement& element) const {
  // Besides being alive, in use and finished, the element must carry an id that leads this pooler
  // to the very pool that holds it.
  const GenericPool* pool = element.OwningPool();
  return element.IsAlive() && pool != nullptr && pool->IsInUse(element) && FindPoolById(element.PoolRef()) == pool &&
         element.IsAvailable();
}

void AutoPooler::CheckForFinishedElements() {
  _cache.clear();
  try {
    ForEachPool([this](const GenericPool& pool) {
      pool.ForEachInUse([this](IGenericPoolElement& element) {
        if (element.IsAvailable()) _cache.emplace_back(&element);
      });
    });
    for (const auto& handle : _cache) {
      IGenericPoolElement* element = handle.Get();
      if (element != nullptr && StillFinished(*element)) element->Decommission();
    }
  } catch (const std::exception& error) {
    engine::Log::Error(Utility::RuntimeExt::ComponentName(*this) + " Internal object error thrown: " + error.what(),
                       this);
  } catch (...) {
    engine::Log::Error(Utility::RuntimeExt::ComponentName(*this) + " Internal object error thrown: unknown error",
                       this);
  }
  _cache.clear();
}

}  // namespace Pooling
