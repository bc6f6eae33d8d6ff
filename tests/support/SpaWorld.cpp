/*
 * Starts the game without a window and drives it as a player would, through queued taps and fixed
 * frames of 1/60 s. The constructor sets the data directory, seed and splash state, boots the
 * scene from level texts and, unless told to stay in the lobby, presses Play. Taps are only
 * queued, so a test has to run a frame before it sees their effect. The level texts come from a
 * small built-in layout or from the shipped files.
 */
#include "support/SpaWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/GameBoot.h"
#include "debug/ObjectLookup.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/frame/Runtime.h"

namespace testing_support {

SpaWorld::SpaWorld(const std::vector<std::string>& levels, unsigned long long seed, StartIn start,
                   const std::string& dataDir) {
  if (dataDir.empty()) {
    // mkdtemp writes the unique name into this array, so it has to be a writable copy and not a
    // pointer to the literal.
    char pattern[] = "/tmp/spa-test-XXXXXX";
    dataDir_ = mkdtemp(pattern);
  } else {
    dataDir_ = dataDir;
    ownsDataDir_ = false;
  }
  engine::Application::SetPersistentDataPath(dataDir_);
  // Seeded before the scene loads, so random draws made while loading repeat from run to run too.
  engine::Random::Seed(seed);
  engine::Application::SetSplashFinished(true);

  // The game's own start-up order, with the level texts in place of files.
  Content::BootOptions options;
  // Creates the optional list even when there are no levels; the texts are then named level0.json,
  // level1.json and so on, in play order.
  options.levelTexts.emplace();
  for (std::size_t i = 0; i < levels.size(); ++i)
    options.levelTexts->emplace_back("level" + std::to_string(i) + ".json", levels[i]);
  Content::GameBoot::BeforeSceneLoad();
  std::string error;
  if (!Content::GameBoot::LoadScene(options, error)) {
    // Records the failure without stopping the test, and returns before Play is pressed in a scene
    // that did not load.
    ADD_FAILURE_AT(__FILE__, __LINE__) << error;
    return;
  }
  if (start == StartIn::Play) PressPlay();
}

void SpaWorld::Press(const std::string& name) {
  engine::SceneObject* object = Find(name);
  glm::vec2 point;
  if (!Debug::ObjectLookup::TapPoint(object, point)) {
    ADD_FAILURE() << "no screen button named " << name;
    return;
  }
  engine::Input::QueueTap(point);
}

// Waits at most 2 s for the blocker and presses Play even if it is still there. The lookup skips
// inactive objects, so a blocker that was only switched off counts as gone.
void SpaWorld::PressPlay() {
  RunUntil([this] { return Debug::ObjectLookup::Find("Splash Blocker") == nullptr; }, 2.0f);
  Press("Play");
  RunFrame();
}

SpaWorld::~SpaWorld() {
  if (!ownsDataDir_) return;
  // With an error code the removal reports failure instead of throwing, which must not happen in a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

engine::SceneObject* SpaWorld::Find(const std::string& name) const {
  // An active object wins over an inactive one of the same name; the wider search is only the
  // fallback.
  if (engine::SceneObject* active = Debug::ObjectLookup::Find(name)) return active;
  return Debug::ObjectLookup::Find(name, true);  // locked places are inactive
}

void SpaWorld::TapWorld(const glm::vec3& world) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  glm::vec3 screen = camera->WorldToScreenPoint(world);
  engine::Input::QueueTap(glm::vec2(screen.x, screen.y));
}

void SpaWorld::Tap(const engine::SceneObject* object, float lift) {
  if (object == nullptr) {
    ADD_FAILURE() << "tap on a missing object";
    return;
  }
  TapWorld(object->GetPosition() + glm::vec3(0.0f, lift, 0.0f));
}

void SpaWorld::RunFrame() { engine::Runtime::Get().RunFrame(kDt); }

void SpaWorld::RunSeconds(float seconds) {
  // Adding 0.5 rounds to the nearest frame, so a division landing just under a whole number loses
  // none: 0.02 s is 1.2 frames and runs 1.
  int frames = static_cast<int>(seconds / kDt + 0.5f);
  for (int i = 0; i < frames; ++i) RunFrame();
}

// Positions are x and z on the floor. The inner wall spans x from -1.5 to 2.5 at z -2.5, so
// visitors from the spawn point at z -5.2 have to pass it at either side.
std::string SmallLevelJson() {
  return R"({
  "name": "Test Spa",
  "levelPrice": 300,
  "floor": [ { "center": [0, 0], "size": [8, 12] } ],
  "walls": [ { "center": [0, 5.9], "size": [8, 0.2] },
             { "center": [-3.9, 0], "size": [0.2, 12] },
             { "center": [3.9, 0], "size": [0.2, 12] },
             { "center": [0.5, -2.5], "size": [4, 0.2] } ],
  "spawn": [-2.5, -5.2],
  "exit": [2.5, -5.2],
  "pools": { "visitors": 2 },
  "seats": [ { "position": [-2.5, -1], "heading": 0, "price": 0, "free": true },
             { "position": [-1.2, -1], "heading": 0, "price": 50 } ],
  "tables": [ { "position": [-1.5, 3], "heading": 0, "free": true, "preference": "None" },
              { "position": [1.5, 3], "heading": 0, "free": true, "preference": "Head_Massage" },
              { "position": [1.5, 0.5], "heading": 90, "price": 100, "preference": "Aromaterapy" } ],
  "unlockButtons": {
    "seats": { "looks": [ { "preference": "None", "badgeAnchor": [0, 1.4, 0] } ] },
    "tables": { "looks": [ { "preference": "None", "badgeAnchor": [0, 1.6, 0] },
                           { "preference": "Head_Massage", "badgeAnchor": [0, 1.6, 0] },
                           { "preference": "Aromaterapy", "badgeAnchor": [0, 1.6, 0], "rotate": true } ] } }
})";
}

std::string SmallLevelJson(const std::string& moreFields) {
  std::string text = SmallLevelJson();
  // Inserted right after the first brace with a comma behind it, so moreFields needs at least one
  // member and no trailing comma of its own.
  text.insert(text.find('{') + 1, "\n  " + moreFields + ",");
  return text;
}

// A file that cannot be opened gives an empty text here, so the trouble shows only once the level
// is loaded.
std::string ShippedLevelJson(const std::string& file) {
  std::ifstream in(std::string(SPA_CONTENT_DIR) + "/levels/" + file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_support
