#pragma once
// Holds the authored level roots as inactive templates and shows a fresh
// copy of the one for the player's level; levels loop (level i shows root
// i mod N) while the level counter keeps growing.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/world/InstanceSlot.h"
#include "spa/LevelRoot.h"

namespace Spa {

class LevelManager : public engine::Component {
  ENGINE_COMPONENT(LevelManager)
 public:
  std::vector<engine::Handle<LevelRoot>> levelList;  // templates, hierarchy order
  std::vector<std::function<void(std::int32_t)>> OnLevelChanged;  // after a level was shown
  engine::Handle<LevelRoot> currentLevel;            // the copy shown now

  static LevelManager* Instance() { return _instance.Get(); }
  // The profile's level counter; the manager keeps no index of its own.
  static std::int32_t LevelIndex();
  static void SetLevelIndex(std::int32_t value);

  // Deactivates every template.
  void HideAll();
  // LevelIndex mod the number of roots (0 without roots).
  std::int32_t GetLooperdIndex() const;
  // Logs "No levels in level manager!" when there is no root.
  void CheckLevelCount() const;
  // Replaces the shown copy with a new copy of root `level` mod N. With no
  // roots it logs and shows nothing; the game goes on without a level.
  void SelectLevel(std::int32_t level);
  // Reports the completed mission and shows the (already advanced) level.
  void NextLevel();

 protected:
  void OnCreate() override;
  // Shows the profile's level once every creation hook has run.
  void OnStart() override { SelectLevel(LevelIndex()); }

 private:
  static constexpr engine::InstanceSlot<LevelManager> _instance{};
};

}  // namespace Spa
