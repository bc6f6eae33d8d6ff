#pragma once
// A headless spa for scenario tests, in the test's current world: a fresh
// data directory, then the game's own start-up (profile, scene from level
// text, scene-loaded notice, schedulers), and helpers to tap objects through
// the real hit test and to run game time.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"

namespace testing_support {

// Where a SpaWorld hands over to its test: in play (the splash blocker has
// gone and Play was pressed in the lobby, as a player would), or in the
// lobby with the splash blocker still up.
enum class StartIn { Play, Lobby };

class SpaWorld {
 public:
  // `levels` are level files' JSON texts, in play order. There is no splash
  // to wait for: the runtime's splash counts as finished from the start.
  // With `dataDir` the game starts from that directory (a restart: its save
  // file is loaded) and leaves it in place; without, from a fresh one removed
  // at the end.
  explicit SpaWorld(const std::vector<std::string>& levels, unsigned long long seed = 1,
                    StartIn start = StartIn::Play, const std::string& dataDir = "");
  ~SpaWorld();

  engine::SceneObject* Find(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }

  // Queues a tap at the screen point of a world position (handled next frame).
  void TapWorld(const glm::vec3& world);
  // Taps an object where a player would: its position, raised by `lift`.
  void Tap(const engine::SceneObject* object, float lift = 0.5f);
  void Tap(const std::string& name, float lift = 0.5f) { Tap(Find(name), lift); }

  // Taps a screen button (a UI object) in its middle, handled next frame.
  void Press(const std::string& name);
  // Runs until the splash blocker has gone, presses Play and runs the frame
  // that handles the press.
  void PressPlay();

  void RunSeconds(float seconds);
  // Runs frames until `done()` or `maxSeconds`; returns the game seconds run.
  template <class Predicate>
  float RunUntil(Predicate done, float maxSeconds) {
    float t = 0.0f;
    while (t < maxSeconds && !done()) {
      RunFrame();
      t += kDt;
    }
    return t;
  }
  void RunFrame();

  const std::string& DataDir() const { return dataDir_; }
  static constexpr float kDt = 1.0f / 60.0f;

 private:
  std::string dataDir_;
  bool ownsDataDir_ = true;
};

// A small level with walls between the spawn point and the places:
// Seat 1 free, Seat 2 locked (price 50), Table 1 plain and free,
// Table 2 Head_Massage and free, Table 3 Aromaterapy locked (price 100).
// It makes two visitors ahead.
std::string SmallLevelJson();
// The same level with more top-level fields, written as JSON members
// ("\"completionReward\": 70, \"stagesPerLevel\": 5").
std::string SmallLevelJson(const std::string& moreFields);
// The text of a shipped level file, by file name ("01-morning-dew.json").
std::string ShippedLevelJson(const std::string& file);

}  // namespace testing_support
