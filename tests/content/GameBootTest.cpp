// Start-up: it refuses broken content with a message, never a crash, and
// takes the screen metrics and starts the material overrides when it succeeds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "content/GameBoot.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProperty.h"
#include "support/Frames.h"
#include "support/ScratchDir.h"
#include "utility/MaterialBlockLookup.h"
#include "utility/ResolutionDetector.h"

using spa_test::ScratchDir;

TEST(GameBoot, ALevelFileThatIsNotValidJsonStopsTheStartWithItsPlace) {
  ScratchDir data, levels;
  engine::Application::SetPersistentDataPath(data.path().string());
  // The array is closed by a brace, so the text goes wrong at that brace: counting from 1, it is
  // the 27th character of the only line, hence the 1:27 looked for below.
  std::ofstream(levels.path() / "01-good.json") << "{ \"name\": \"x\", \"floor\": [ }";
  Content::GameBoot::BeforeSceneLoad();
  std::string error;
  Content::BootOptions options;
  options.levelsDirectory = levels.path().string();
  EXPECT_FALSE(Content::GameBoot::LoadScene(options, error));
  EXPECT_NE(error.find("01-good.json:1:27:"), std::string::npos) << error;
  // A refused start must leave no root object behind, so this also relies on earlier tests leaving
  // the scene empty.
  EXPECT_EQ(engine::Scene::Current().RootCount(), 0u) << "nothing was built";
}

TEST(GameBoot, StartUpTakesTheScreenMetricsAndStartsTheMaterialOverrides) {
  ScratchDir data;
  engine::Application::SetPersistentDataPath(data.path().string());
  // The screen is set before either boot call, since the detector's 1280 by 800 below must come
  // from it.
  engine::Screen::SetCurrent({1280, 800, engine::Screen::Rect{0, 0, 1280, 800}});
  Content::GameBoot::BeforeSceneLoad();
  std::string error;
  ASSERT_TRUE(Content::GameBoot::LoadScene(Content::BootOptions{}, error)) << error;
  EXPECT_EQ(Utility::ResolutionDetector::ScreenWidth(), 1280);
  EXPECT_EQ(Utility::ResolutionDetector::ScreenHeight(), 800);

  testing_support::RunFrames(1);  // the level is shown
  std::vector<engine::MeshRenderer*> renderers;
  engine::Scene::Current().FindObjectsOfType(renderers);
  // Without this check an empty list would let the colour loop pass with nothing compared.
  ASSERT_FALSE(renderers.empty());
  const glm::vec4 red(1, 0, 0, 1);
  Utility::RenderUtils::MaterialBlockLookup::SetColor(renderers, engine::ShaderProperty::BaseColor, red);
  testing_support::RunFrames(1);
  for (const engine::MeshRenderer* r : renderers) EXPECT_EQ(r->DrawnColor(), red);
  // The current scene outlives the test, and the test above expects no root objects in it, so what
  // LoadScene built is cleared here.
  engine::Scene::Current().Clear();
}
