#include "app/GameSession.h"

#include "content/GameBoot.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"

namespace App {
namespace {

bool gMinimised = false;    // last minimise state sent to the game
bool gQuitNotified = false; // the quit pause notice went out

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
}

}  // namespace App
