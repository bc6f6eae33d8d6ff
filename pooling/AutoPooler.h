#pragma once
// A generic pooler that also collects, every MoveBackToPoolEachX seconds of
// fixed steps, the elements in use that report themselves finished
// (IsAvailable), and decommissions them. Its own copies are marked
// UsesAutoPool, so PoolingExt sends them back here.
//
// Promises:
// - Collection runs while the component is enabled and active: it starts
//   when the component is enabled and starts again on every later enable
//   (one collection routine at a time, the timer kept across).
// - A check first collects, then decommissions; just before it reclaims an
//   element it asks again whether the element still exists, is still in use
//   here and still reports itself finished, so what an earlier Decommission
//   did to it is respected.
// - An error thrown by an element during a check is logged with the
//   pooler's name; the rest of that check is skipped, the cache is emptied
//   anyway and collection goes on at the next interval.

#include <cstdint>
#include <vector>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/runtime/Dispatcher.h"
#include "pooling/GenericPooler.h"

namespace Pooling {

class AutoPooler : public GenericPooler {
  ENGINE_COMPONENT(AutoPooler)
 public:
  engine::Handle<engine::SceneObject> AudioObjectTemplate;  // read by the sound players, not by the pooler
  float MoveBackToPoolEachX = 5.0f;                         // seconds between two checks
  engine::Handle<engine::SceneObject> _elementParent;       // authored; not used by the pooler

  // Seconds of fixed steps since the last check.
  float Timer() const { return _timer; }
  // One check: every finished element in use is decommissioned.
  void CheckForFinishedElements();

  void OnRuntimeInstantiatePostProcess(IGenericPoolElement& element) override;

 protected:
  void RegisterForExtensions() override;
  void OnEnable() override;

 private:
  static engine::MicroRoutine CollectEachFixedStep(engine::Handle<AutoPooler> self, std::uint32_t generation);
  bool StillFinished(IGenericPoolElement& element) const;

  engine::FreshOnCopy<float> _timer;                       // seconds accumulated since the last check
  std::vector<engine::Handle<IGenericPoolElement>> _cache; // finished elements of the current check
  std::uint32_t _collectionGeneration = 0;                 // which collection routine is the live one

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    GenericPooler::VisitFields(v);
    v("AudioObjectTemplate", AudioObjectTemplate);
    v("MoveBackToPoolEachX", MoveBackToPoolEachX);
    v("_elementParent", _elementParent);
    v("_timer", _timer);
    v("_cache", _cache);
    v("_collectionGeneration", _collectionGeneration);
  }
};

}  // namespace Pooling
