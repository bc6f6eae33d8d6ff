// Any text as a level file. Reading and checking must never crash; a level
// the checks accept must also be built into a playable scene and run a few
// frames, because the game trusts what the checks let through.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GameBoot.h"
#include "content/level/LevelReader.h"
#include "engine/platform/Application.h"
#include "engine/log/Log.h"
#include "engine/frame/Runtime.h"
#include "engine/world/World.h"

namespace {

// The profile reads and writes here: one directory for the whole fuzzing
// run, removed when the fuzzer exits.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spa-fuzz-level-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

const std::string& DataDir() {
  static const ScratchDir dir;
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::World world;
  engine::World::Scope current(world);
  engine::LogCapture quiet;

  Content::LevelFile level;
  std::vector<Content::LevelProblem> problems;
  const bool good = Content::ReadLevelText("fuzz.json", text, level, problems);
  if (good != problems.empty()) std::abort();
  for (const Content::LevelProblem& p : problems) {
    if (p.message.empty()) std::abort();
  }
  if (!good) return 0;

  engine::Application::SetPersistentDataPath(DataDir());
  Content::BootOptions options;
  options.levelTexts.emplace();
  options.levelTexts->emplace_back("fuzz.json", text);
  Content::GameBoot::BeforeSceneLoad();
  std::string error;
  if (!Content::GameBoot::LoadScene(options, error)) std::abort();  // the checks passed it
  for (int frame = 0; frame < 30; ++frame) engine::Runtime::Get().RunFrame(1.0f / 60.0f);
  return 0;
}
