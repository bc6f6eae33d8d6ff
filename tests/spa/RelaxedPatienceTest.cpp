// Relaxed patience: an unserved visitor waits twice as long on its seat before
// it walks away, and the level's analytics lines say the setting is on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Application.h"
#include "engine/world/World.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/GlobalConstants.h"
#include "support/SpaWorld.h"

namespace {

using Spa::BasicWaitingSeat;
using Spa::GlobalConstants;

// Seconds the first visitor of Seat 1 stays seated and unserved.
float SecondsSeatedUnserved(bool relaxed, std::string* analytics = nullptr) {
  engine::World fresh;  // one game per run
  engine::World::Scope current(fresh);
  Profile::PlayerSettings::SetRelaxedPatience(relaxed);
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  world.RunFrame();
  Profile::PlayerProfile::SetTutorialIsDone(true);  // the tutorial holds a newcomer's visitors' patience
  auto* seat = world.Get<BasicWaitingSeat>("Seat 1");
  world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 20.0f);
  if (!seat->visitor) return -1.0f;
  Spa::BasicVisitor* visitor = seat->visitor.Get();
  const float seated = world.RunUntil([&] { return !visitor->IsInteractable(); }, 60.0f);
  if (analytics != nullptr) {
    std::ifstream in(engine::Application::PersistentDataPath() + "/analytics.jsonl");
    std::stringstream text;
    text << in.rdbuf();
    *analytics = text.str();
  }
  return seated;
}

TEST(RelaxedPatience, AnUnservedVisitorWaitsTwiceAsLongAndAnalyticsSaySo) {
  const float patience = GlobalConstants::PriorTimerDuration + GlobalConstants::DefaultWaitingDuration;
  std::string plainLog, relaxedLog;
  const float plain = SecondsSeatedUnserved(false, &plainLog);
  const float relaxed = SecondsSeatedUnserved(true, &relaxedLog);
  EXPECT_NEAR(plain, patience, 0.5f);
  EXPECT_NEAR(relaxed, 2.0f * patience, 0.5f);
  EXPECT_EQ(plainLog.find("relaxed_patience"), std::string::npos) << plainLog;
  EXPECT_NE(relaxedLog.find("\"relaxed_patience\":\"1\""), std::string::npos) << relaxedLog;
}

}  // namespace
