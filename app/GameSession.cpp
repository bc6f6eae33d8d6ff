#include "app/GameSession.h"

#include <cstdio>

#include "content/GameBoot.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"

// The application services arrive in a separate commit; until they are in,
// the front end builds without them and says so on stderr instead of
// pretending.
#if __has_include("engine/app/Application.h")
#include "engine/app/Application.h"
#define SPA_HAS_APPLICATION 1
#endif

namespace App {
namespace {

bool gMinimised = false;    // last minimise state sent to the game
bool gQuitNotified = false; // the quit pause notice went out

}  // namespace

void GameSession::Configure(const std::filesystem::path& dataDir, std::uint64_t seed) {
#ifdef SPA_HAS_APPLICATION
  engine::Application::SetPersistentDataPath(dataDir.string());
#else
  std::fprintf(stderr, "spa: application services not built in; data dir %s unused\n",
               dataDir.string().c_str());
#endif
  engine::Random::Seed(seed);
}

bool GameSession::Boot(std::string& error) {
  Content::GameBoot::BeforeSceneLoad();
  return Content::GameBoot::LoadScene(Content::BootOptions{}, error);
}

void GameSession::RunFrame(float dt) { engine::Runtime::Get().RunFrame(dt); }

void GameSession::NotifyFocus(bool hasFocus) {
#ifdef SPA_HAS_APPLICATION
  engine::Application::FocusChanged().OnNext(hasFocus);
#else
  (void)hasFocus;
#endif
}

void GameSession::NotifyMinimised(bool minimised) {
  // SDL also reports "restored" after un-maximising; only a real change from
  // minimised is a resume.
  if (minimised == gMinimised) return;
  gMinimised = minimised;
#ifdef SPA_HAS_APPLICATION
  engine::Application::PauseChanged().OnNext(minimised);
#endif
}

void GameSession::NotifyQuit() {
  if (gQuitNotified) return;
  gQuitNotified = true;
#ifdef SPA_HAS_APPLICATION
  engine::Application::PauseChanged().OnNext(true);
#endif
}

}  // namespace App
