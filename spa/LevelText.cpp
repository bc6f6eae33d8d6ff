#include "spa/LevelText.h"

#include <string>

#include "spa/LevelManager.h"
#include "utility/StringCache.h"

namespace Spa {

void LevelText::OnValueChanged(std::int32_t value) {
  if (!text) return;
  // Widened before the + 1, so the largest counter still shows its number.
  const std::string& number = Utility::StringCache::CachedString(static_cast<std::int64_t>(value) + 1);
  std::string& shown = text->text;
  shown.assign("Level ");
  shown.append(number);
}

void LevelText::OnStart() {
  LevelManager* manager = LevelManager::Instance();
  if (manager == nullptr) return;
  _ltt.Add(manager->OnLevelChanged->Subscribe([this](std::int32_t value) { OnValueChanged(value); }));
  // The manager may have shown its first level before this label started.
  OnValueChanged(LevelManager::LevelIndex());
}

}  // namespace Spa
