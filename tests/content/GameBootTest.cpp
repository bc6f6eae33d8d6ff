// Start-up refuses broken content with a message, never a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/GameBoot.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"

namespace {
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char pattern[] = "/tmp/spa-boot-XXXXXX";
    // mkdtemp replaces the six X in place, so the pattern has to be a writable array and not a
    // string literal.
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};
}  // namespace

TEST(GameBoot, ALevelFileThatIsNotValidJsonStopsTheStartWithItsPlace) {
  TempDir data, levels;
  engine::Application::SetPersistentDataPath(data.path.string());
  std::ofstream(levels.path / "01-good.json") << "{ \"name\": \"x\", \"floor\": [ }";
  Content::GameBoot::BeforeSceneLoad();
  std::string error;
  Content::BootOptions options;
  options.levelsDirectory = levels.path.string();
  EXPECT_FALSE(Content::GameBoot::LoadScene(options, error));
  EXPECT_NE(error.find("01-good.json:1:27:"), std::string::npos) << error;
  EXPECT_EQ(engine::Scene::Current().RootCount(), 0u) << "nothing was built";
}
