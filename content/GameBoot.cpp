/*
 * Reads the levels to play, from given texts or from a directory, then builds the scene and starts
 * the per-frame systems. Every level is read before anything is built, so when one is rejected the
 * load ends with the problems in `error`, before input is installed or a scene assembled.
 */
#include "content/GameBoot.h"

#include <sstream>
#include <vector>

#include "content/SceneAssembly.h"
#include "content/level/LevelFiles.h"
#include "content/level/LevelReader.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/Printable.h"
#include "engine/platform/Application.h"
#include "profile/PlayerProfile.h"
#include "update/TickUpdateSystem.h"
#include "update/UpdateSystem.h"
#include "utility/MaterialBlockLookup.h"
#include "utility/ResolutionDetector.h"

namespace Content {

void GameBoot::BeforeSceneLoad() { Profile::PlayerProfile::Init(); }

bool GameBoot::LoadScene(const BootOptions& options, std::string& error) {
  std::vector<LevelFile> levels;
  std::ostringstream problems;
  // Gathers instead of stopping, so one bad level does not hide the problems of those after it. A
  // level that was read is moved from, so the caller must not use it afterwards.
  auto keep = [&](bool read, LevelFile& level, const std::vector<LevelProblem>& found) {
    if (read) {
      levels.push_back(std::move(level));
    } else {
      for (const LevelProblem& p : found) problems << engine::Printable(p.ToString()) << '\n';
    }
  };
  // Tests presence, not content: a list that is set but empty skips the directory and its no-files
  // error, and the scene is built with no levels.
  if (options.levelTexts) {
    for (const auto& [name, text] : *options.levelTexts) {
      LevelFile level;
      std::vector<LevelProblem> found;
      keep(ReadLevelText(name, text, level, found), level, found);
    }
  } else {
    // A designer's own levels: their authoring advice goes to the log, where
    // --validate would have printed it.
    const auto advise = [](const std::vector<LevelProblem>& warnings) {
      for (const LevelProblem& w : warnings) engine::Log::Warning(w.ToString());
    };
    const std::string dir = options.levelsDirectory.empty() ? engine::Application::ContentDirectory() + "levels"
                                                            : options.levelsDirectory;
    const std::vector<std::string> paths = ListLevelFiles(dir);
    // Nothing to play: an install that lost its content, or a content
    // directory pointed elsewhere.
    if (paths.empty()) {
      error = dir + ": no level files (*.json) to play";
      return false;
    }
    for (const std::string& path : paths) {
      LevelFile level;
      std::vector<LevelProblem> found;
      std::vector<LevelProblem> warnings;
      // `level` and `found` go in by reference, so keep sees what the read put there whatever the
      // order of argument evaluation.
      keep(ReadLevelFile(path, level, found, &warnings), level, found);
      advise(warnings);
    }
  }
  if (!problems.str().empty()) {
    error = problems.str();
    return false;
  }

  engine::Input::Install();
  // The game opens on the lobby, with the spa running behind it.
  engine::Application::SetSceneName("Lobby");
  SceneAssembly::Build(levels);
  // Sent after Build, so that what subscribed during assembly hears it.
  engine::Application::SceneLoaded().OnNext();
  UpdateSys::UpdateSystem::Init();
  UpdateSys::TickUpdateSystem::Init();
  Utility::RenderUtils::MaterialBlockLookup::Init();
  Utility::ResolutionDetector::Init();
  return true;
}

}  // namespace Content
