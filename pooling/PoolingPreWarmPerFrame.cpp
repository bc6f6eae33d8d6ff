/*
 * Spreads the filling of pools over many frames. OnStart turns the authored list into a lookup of
 * wanted totals, then starts a routine that sweeps a working copy of that list. On each visit
 * TryToPreload compares the pooler's count with the lookup and asks for a share of the difference;
 * a true result takes the entry off the working copy, and the routine ends once that is empty.
 */
#include "pooling/PoolingPreWarmPerFrame.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "pooling/PoolingExt.h"

namespace Pooling {

void PoolingPreWarmPerFrame::OnStart() {
  // Must come before the routine starts: a template that is not in the lookup has a wanted total
  // of 0, so its entry would count as complete at once.
  InitLookup();
  StartRoutine(PreloadPerFrame());
}

void PoolingPreWarmPerFrame::InitLookup() {
  _quantityToSpawn.clear();
  for (const PoolData& data : _cookObjects)
    if (const engine::SceneObject* tmpl = data.Template.Get()) _quantityToSpawn[tmpl] = data.NumberOfObjects;
}

std::int32_t PoolingPreWarmPerFrame::QuantityToSpawnFor(const engine::SceneObject* tmpl) const {
  auto found = _quantityToSpawn.find(tmpl);
  return found != _quantityToSpawn.end() ? found->second : 0;
}

GenericPooler* PoolingPreWarmPerFrame::GetPoolerByType(const PoolData& entry) const {
  switch (entry.PoolType) {
    case PoolType::AutoPooler:
      return PoolingExt::AutoPooler();
    case PoolType::GenericPooler:
      return PoolingExt::GenericPooler();
    case PoolType::None:
      break;
  }
  return nullptr;
}

bool PoolingPreWarmPerFrame::TryToPreload(const PoolData& entry) {
  const engine::SceneObject* tmpl = entry.Template.Get();
  if (tmpl == nullptr) {
    engine::Log::Warning("PoolingPreWarmPerFrame:: An entry has no template; skipped", this);
    return true;
  }
  GenericPooler* pooler = GetPoolerByType(entry);
  if (pooler == nullptr) {
    engine::Log::Warning("PoolingPreWarmPerFrame:: No pooler of type " +
                             std::to_string(static_cast<int>(entry.PoolType)) + " for " + std::string(tmpl->GetName()) +
                             "; skipped",
                         this);
    return true;
  }
  const std::int32_t total = pooler->GetTotalObjectCount(tmpl);
  const std::int32_t wanted = QuantityToSpawnFor(tmpl);
  if (total >= wanted) return true;
  const std::int32_t perFrame = std::max<std::int32_t>(_objectsPerFrame, 1);
  // The difference is above 0 here. With 25 wanted, 10 per frame and an empty pool the shares are
  // 10, 10 and 5, and the entry is dropped on the fourth visit, which finds the total reached.
  const int made = pooler->InitializeObjects(tmpl, std::min(perFrame, wanted - total), InitializeAtPos,
                                             entry.PoolType == PoolType::AutoPooler);
  // A template that yields nothing (no pool element) would be asked again
  // every sweep for ever: the pool has said why; drop the entry.
  return made == 0;
}

engine::Routine PoolingPreWarmPerFrame::PreloadPerFrame() {
  _objectToPreload = _cookObjects;
  for (std::int32_t i = 0; i < _skipFirstFrames; ++i) co_await engine::NextFrame();
  for (;;) {
    if (_objectToPreload.empty()) co_return;
    if (!PoolingExt::ShouldPreloadOverTime()) {
      co_await engine::NextFrame();
      continue;
    }
    // From the last entry to the first, one entry per frame, then one more
    // frame before the next sweep.
    for (std::size_t i = _objectToPreload.size(); i-- > 0;) {
      // Erasing at i shifts only entries already visited in this sweep, so the lower indexes still
      // to come stay right.
      if (i < _objectToPreload.size() && TryToPreload(_objectToPreload[i]))
        _objectToPreload.erase(_objectToPreload.begin() + static_cast<std::ptrdiff_t>(i));
      co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
  }
}

}  // namespace Pooling
