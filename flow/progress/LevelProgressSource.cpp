/*
 * Computes how much of the level's priced places is bought and raises it on the hub.
 * Announcements, purchases and shown levels all go through RaiseAtEndOfFrame, which starts one
 * routine and folds further requests into it while it waits. The routine counts the places only
 * once the frame ends, so the value includes changes made after the request.
 */
#include "flow/progress/LevelProgressSource.h"

#include "data/Hub.h"
#include "engine/core/Handle.h"
#include "flow/level/FollowShownLevel.h"
#include "spa/BasePlaceManager.h"
#include "spa/CurrencyFeedback.h"
#include "spa/LevelManager.h"
#include "spa/Seats.h"
#include "spa/Tables.h"

namespace Flow {
namespace {

struct PlaceCount {
  std::int32_t priced = 0;
  std::int32_t bought = 0;
};

void CountPlaces(const Spa::BasePlaceManager* manager, PlaceCount& count) {
  if (manager == nullptr) return;
  for (const auto& handle : manager->placeList) {
    const Spa::BasicPlace* place = handle.Get();
    // A place the level gives for nothing is not bought.
    if (place == nullptr || place->EffectivePrice() <= 0) continue;
    ++count.priced;
    // Bought is read from the place's own active flag, whatever the state of its parents.
    if (place->sceneObject()->activeSelf()) ++count.bought;
  }
}

}  // namespace

float LevelProgressSource::CurrentProgress(std::int32_t stages) {
  Spa::Seats* seats = Spa::Seats::Instance();
  Spa::Tables* tables = Spa::Tables::Instance();
  // One manager is enough, as CountPlaces skips a null one.
  if (stages <= 0 || (seats == nullptr && tables == nullptr)) return 0.0f;
  PlaceCount count;
  CountPlaces(seats, count);
  CountPlaces(tables, count);
  // Nothing priced counts as all bought, which also avoids dividing by zero.
  const float share = count.priced > 0 ? static_cast<float>(count.bought) / static_cast<float>(count.priced) : 1.0f;
  // With 4 stages and 3 of 6 places bought: 0.5 x 3 / 4 = 0.375. A single stage always gives 0.
  return share * static_cast<float>(stages - 1) / static_cast<float>(stages);
}

void LevelProgressSource::OnCreate() {
  _ltt.Subscribe(Data::Hub::LevelGenerationCompleted, [this](const Data::Levels::LevelMetaData& meta) {
    _stages = meta.LevelData != nullptr ? meta.LevelData->StagesPerLevel() : 0;
    // The bars reset themselves for an announced level: only bought places
    // are news.
    RaiseAtEndOfFrame(false);
  });
  _ltt.Add(Spa::CurrencyFeedback::PlaceBought.Subscribe([this](std::int64_t) { RaiseAtEndOfFrame(true); }));
}

void LevelProgressSource::OnStart() {
  if (_levelList != nullptr) {
    FollowShownLevel(this, _ltt, _levelList, [](LevelProgressSource& source, const Data::Levels::LevelMetaData& meta) {
      // Before the first announcement nothing is raised: the HUD is not up yet.
      if (source._stages > 0 && meta.LevelData != nullptr) source._stages = meta.LevelData->StagesPerLevel();
      source.RaiseAtEndOfFrame(true);
    });
    return;
  }
  if (Spa::LevelManager* manager = Spa::LevelManager::Instance()) {
    _ltt.Add(manager->OnLevelChanged.Subscribe([self = engine::Handle<LevelProgressSource>(this)](std::int32_t) {
      if (LevelProgressSource* source = self.Get()) source->RaiseAtEndOfFrame(true);
    }));
  }
}

void LevelProgressSource::OnDestroy() { _ltt.ReleaseAll(); }

void LevelProgressSource::RaiseAtEndOfFrame(bool evenZero) {
  // Before the first announcement the stage count is unknown; several causes
  // in one frame make one raise.
  if (_stages <= 0 || !sceneObject()->activeInHierarchy()) return;
  // Must come before the pending check: a purchase that follows an announcement in the same frame
  // still makes the waiting raise report a 0.
  _raiseZero = _raiseZero || evenZero;
  if (_pending) return;
  _pending = true;
  StartRoutine(RaiseRoutine());
}

engine::Routine LevelProgressSource::RaiseRoutine() {
  co_await engine::EndOfFrame();
  // The flags are copied and cleared before the hub fires, so a listener that asks for another
  // raise starts a new routine instead of being folded into this finished one.
  const bool raiseZero = _raiseZero;
  _pending = false;
  _raiseZero = false;
  const float progress = CurrentProgress(_stages);
  if (progress > 0.0f || raiseZero) SignalExt::Fire(Data::Hub::LevelProgressChanged, progress);
}

}  // namespace Flow
