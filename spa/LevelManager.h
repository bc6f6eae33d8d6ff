#pragma once
// Holds the authored level roots as inactive templates and shows a fresh
// copy of the one for the player's level; levels loop (level i shows root
// i mod N) while the level counter keeps growing.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/reactive/Subject.h"
#include "spa/LevelRoot.h"
#include "utility/SingleInstance.h"

namespace Spa {

// Instance(): the manager created last.
class LevelManager : public engine::Component, public Utility::SingleInstance<LevelManager> {
  ENGINE_COMPONENT(LevelManager)
 public:
  std::vector<engine::Handle<LevelRoot>> levelList;  // templates, hierarchy order
  // Raised with the counter after a level was shown; each listener holds
  // its subscription in a release list of its own.
  engine::FreshOnCopy<engine::Subject<std::int32_t>> OnLevelChanged;
  engine::Handle<LevelRoot> currentLevel;            // the copy shown now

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
  // The index in levelList of the root whose copy is shown, or -1. It is the
  // counter mod N when it was shown; a win moves the counter on and leaves
  // the layout.
  std::int32_t ShownIndex() const { return currentLevel ? _shownIndex : -1; }

 protected:
  void OnCreate() override;
  // Shows the profile's level once every creation hook has run.
  void OnStart() override { SelectLevel(LevelIndex()); }

 private:
  // Of the root copied into currentLevel. Copied with it: the shown copy
  // lies under the manager, so a clone's currentLevel is its own copy of the
  // same root, and a clone must say so.
  std::int32_t _shownIndex = -1;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("levelList", levelList);
    v("OnLevelChanged", OnLevelChanged);
    v("currentLevel", currentLevel);
    v("_shownIndex", _shownIndex);
  }
};

}  // namespace Spa
