#include "spa/LevelText.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/text/Translations.h"
#include "spa/LevelManager.h"

namespace Spa {

void LevelText::OnValueChanged(std::int32_t value) {
  if (!text) return;
  // Widened before the + 1, so the largest counter still shows its number.
  const std::string& number = engine::NumberFormat::Shown(static_cast<std::int64_t>(value) + 1);
  const std::string pattern = engine::Tr("Level {0}");
  std::string& shown = text->text;
  shown.clear();
  const std::size_t at = pattern.find("{0}");
  shown.append(pattern, 0, at);
  shown.append(number);
  if (at != std::string::npos) shown.append(pattern, at + 3);
}

void LevelText::OnStart() {
  LevelManager* manager = LevelManager::Instance();
  if (manager == nullptr) return;
  _ltt.Add(manager->OnLevelChanged.Subscribe([this](std::int32_t value) { OnValueChanged(value); }));
  _ltt.Add(engine::Translations::Changed.Subscribe([this] { OnValueChanged(LevelManager::LevelIndex()); }));
  // The manager may have shown its first level before this label started.
  OnValueChanged(LevelManager::LevelIndex());
}

}  // namespace Spa
