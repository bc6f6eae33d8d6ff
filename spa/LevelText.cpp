#include "spa/LevelText.h"

#include <string>

#include "spa/LevelManager.h"

namespace Spa {

void LevelText::OnValueChanged(std::int32_t value) {
  if (text) text->text = "Level " + std::to_string(value + 1);
}

void LevelText::OnStart() {
  LevelManager* manager = LevelManager::Instance();
  if (manager == nullptr) return;
  manager->OnLevelChanged.push_back([this](std::int32_t value) { OnValueChanged(value); });
  // The manager may have shown its first level before this label started.
  OnValueChanged(LevelManager::LevelIndex());
}

}  // namespace Spa
