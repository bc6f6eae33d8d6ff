#include "spa/LevelManager.h"

#include <limits>
#include <string>

#include "analytics/FirebaseEvents.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "profile/PlayerProfile.h"

namespace Spa {

std::int32_t LevelManager::LevelIndex() { return Profile::PlayerProfile::CurrentLevel(); }

void LevelManager::SetLevelIndex(std::int32_t value) { Profile::PlayerProfile::SetCurrentLevel(value); }

void LevelManager::OnCreate() {
  RegisterInstance();
  HideAll();
}

void LevelManager::HideAll() {
  for (auto& root : levelList)
    if (root) root->sceneObject()->SetActive(false);
}

std::int32_t LevelManager::GetLooperdIndex() const {
  if (levelList.empty()) return 0;
  // The levels repeat once the counter passes the end of the list: counter 7 with 3 levels gives
  // index 1.
  return LevelIndex() % static_cast<std::int32_t>(levelList.size());
}

void LevelManager::CheckLevelCount() const {
  if (levelList.empty()) engine::Log::Error("No levels in level manager!", this);
}

void LevelManager::SelectLevel(std::int32_t level) {
  engine::Scene& scene = engine::Scene::Current();
  if (LevelRoot* shown = currentLevel.Get()) {
    shown->sceneObject()->SetActive(false);
    scene.Destroy(shown->sceneObject());
    currentLevel = nullptr;
  }
  CheckLevelCount();
  if (levelList.empty()) return;
  if (level < 0) level = 0;
  const std::size_t index = static_cast<std::size_t>(level) % levelList.size();
  LevelRoot* tmpl = levelList[index].Get();
  if (tmpl == nullptr) return;
  _shownIndex = static_cast<std::int32_t>(index);
  engine::SceneObject* copy = scene.Clone(*tmpl->sceneObject(), sceneObject());
  currentLevel = copy->GetComponent<LevelRoot>();
  copy->SetActive(true);
  if (LevelRoot* shown = currentLevel.Get()) shown->ResetLevel();
  const std::int32_t shownLevel = LevelIndex();
  OnLevelChanged.OnNext(shownLevel);
  // The mission number is the counter + 1; at the int32 top it stays there
  // rather than wrap (the profile keeps the counter below it anyway).
  const std::int32_t mission = shownLevel < std::numeric_limits<std::int32_t>::max() ? shownLevel + 1 : shownLevel;
  NimbusGameProgression::FirebaseEvents::MissionStarted(mission, nullptr);
}

void LevelManager::NextLevel() {
  CheckLevelCount();
  NimbusGameProgression::FirebaseEvents::MissionComplete(nullptr);
  // A finished level counts toward the rate-us prompt's level thresholds,
  // which nothing else would ever raise after a cancel.
  Data::RateUs::RateUsData rateUs = Profile::PlayerProfile::RateUsData();
  rateUs.RateUsLevels += 1;
  Profile::PlayerProfile::SetRateUsData(rateUs);
  SelectLevel(GetLooperdIndex());
  // A finished level is progress worth a save of its own.
  Profile::PlayerProfile::RequestSave();
}

}  // namespace Spa
