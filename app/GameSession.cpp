#include "app/GameSession.h"

#include <cstdio>
#include <optional>

#include "content/GameBoot.h"
#include "debug/Autoplay.h"
#include "debug/RunReport.h"
#include "debug/TapScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"

namespace App {
namespace {

bool gMinimised = false;    // last minimise state sent to the game
bool gQuitNotified = false; // the quit pause notice went out
std::optional<Debug::TapScript> gScript;  // taps to play, read before boot
bool gAutoplay = false;
std::optional<std::string> gReportPath;

}  // namespace

void GameSession::Configure(const std::filesystem::path& dataDir, std::uint64_t seed) {
  engine::Application::SetPersistentDataPath(dataDir.string());
  engine::Random::Seed(seed);
}

bool GameSession::Boot(std::string& error) {
  Content::GameBoot::BeforeSceneLoad();
  if (!Content::GameBoot::LoadScene(Content::BootOptions{}, error)) return false;
  // Taps queued by the front end are handed out from the next frame on.
  engine::Input::Install();
  if (gReportPath) Debug::RunReport::Start();
  if (gScript) gScript->Start();
  if (gAutoplay) Debug::Autoplay::Start();
  return true;
}

bool GameSession::PrepareExtras(const LaunchOptions& options, std::string& error) {
  if (options.script) {
    Debug::TapScript script;
    if (!Debug::TapScript::Load(*options.script, script, error)) return false;
    gScript = std::move(script);
  }
  gAutoplay = options.autoplay;
  gReportPath = options.report;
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
  if (minimised == gMinimised) return;
  gMinimised = minimised;
  engine::Application::PauseChanged().OnNext(minimised);
}

void GameSession::NotifyQuit() {
  if (gQuitNotified) return;
  gQuitNotified = true;
  engine::Application::PauseChanged().OnNext(true);
  if (gReportPath) {
    std::string error;
    if (!Debug::RunReport::Write(*gReportPath, error)) std::fprintf(stderr, "spa: %s\n", error.c_str());
  }
}

}  // namespace App
