#include "app/GameSession.h"

#include <cstdio>
#include <optional>

#include "content/GameBoot.h"
#include "content/level/LevelFiles.h"
#include "debug/Autoplay.h"
#include "debug/RunReport.h"
#include "debug/TapScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/world/World.h"
#include "profile/PlayerProfile.h"

namespace App {
namespace {

// What the session remembers between the front end's calls, in the world it
// drives.
struct SessionState {
  bool minimised = false;     // last minimise state sent to the game
  bool quitNotified = false;  // the quit pause notice went out
  bool quitWroteAll = true;   // the quit's save and report were written
  std::optional<Debug::TapScript> script;  // taps to play, read before boot
  bool autoplay = false;
  std::optional<std::string> reportPath;
  std::string levelsDirectory;  // empty: the shipped levels
};

SessionState& S() { return engine::World::Current().Get<SessionState>(); }

}  // namespace

void GameSession::Configure(const std::filesystem::path& dataDir, std::uint64_t seed) {
  engine::Application::SetPersistentDataPath(dataDir.string());
  engine::Random::Seed(seed);
}

void GameSession::SetScreenMetrics(const engine::Screen::Metrics& metrics) { engine::Screen::SetCurrent(metrics); }

bool GameSession::Boot(std::string& error) {
  Content::GameBoot::BeforeSceneLoad();
  Content::BootOptions boot;
  boot.levelsDirectory = S().levelsDirectory;
  if (!Content::GameBoot::LoadScene(boot, error)) return false;
  // Taps queued by the front end are handed out from the next frame on.
  engine::Input::Install();
  if (S().reportPath) Debug::RunReport::Start();
  if (S().script) S().script->Start();
  if (S().autoplay) Debug::Autoplay::Start();
  return true;
}

bool GameSession::PrepareExtras(const LaunchOptions& options, std::string& error) {
  if (options.script) {
    Debug::TapScript script;
    if (!Debug::TapScript::Load(*options.script, script, error)) return false;
    S().script = std::move(script);
  }
  if (options.levels) {
    // Refused before the window opens: a directory with nothing to play is a
    // wrong command line, not broken content.
    if (Content::ListLevelFiles(*options.levels).empty()) {
      error = "--levels " + *options.levels + ": no level files (*.json) in that directory";
      return false;
    }
    S().levelsDirectory = *options.levels;
  }
  S().autoplay = options.autoplay;
  S().reportPath = options.report;
  return true;
}

void GameSession::RunFrame(float dt) { engine::Runtime::Get().RunFrame(dt); }

void GameSession::NotifyFocus(bool hasFocus) {
  engine::Application::FocusChanged().OnNext(hasFocus);
}

void GameSession::QueueTap(float x, float y) { engine::Input::QueueTap({x, y}); }

void GameSession::NotifyMinimised(bool minimised) {
  // SDL also reports "restored" after un-maximising; only a real change from
  // minimised is a resume.
  if (minimised == S().minimised) return;
  S().minimised = minimised;
  engine::Application::PauseChanged().OnNext(minimised);
}

bool GameSession::NotifyQuit() {
  if (S().quitNotified) return S().quitWroteAll;
  S().quitNotified = true;
  engine::Application::PauseChanged().OnNext(true);
  if (const std::string error = Profile::PlayerProfile::FinalSave(); !error.empty()) {
    std::fprintf(stderr, "spa: the game could not be saved: %s\n", error.c_str());
    S().quitWroteAll = false;
  }
  if (S().reportPath) {
    std::string error;
    if (!Debug::RunReport::Write(*S().reportPath, error)) {
      std::fprintf(stderr, "spa: %s\n", error.c_str());
      S().quitWroteAll = false;
    }
  }
  return S().quitWroteAll;
}

}  // namespace App
