/*
 * Walks agents over a small room mesh and checks where they end up, how they react to changes, and
 * when in the frame they move. The fixture builds the mesh before each test, because destinations
 * are planned on it. Most tests move the agents by hand with NavigationAgent::StepAll; the last
 * one runs whole frames to see where that step falls between the dispatcher's phases. Scene,
 * agents and dispatcher are reached through static calls, so what one test leaves behind could
 * reach the next.
 */
#include "engine/nav/NavigationAgent.h"

#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/nav/NavTestScene.h"
#include "engine/runtime/Dispatcher.h"
#include "support/Frames.h"

namespace {

using engine::NavigationAgent;
using engine::Scene;
using engine::SceneObject;

constexpr float kDt = 1.0f / 60.0f;

// Notes where `object` stands (its x) each time its phase of the frame runs.
engine::MicroRoutine WatchX(const SceneObject* object, std::vector<float>* xs) {
  // The loop has no exit, so the routine goes on until the dispatcher is cleared; both pointers
  // must stay valid until then.
  for (;;) {
    xs->push_back(object->GetPosition().x);
    co_await engine::NextPhase{};
  }
}

class NavigationAgentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    room = navtest::MakeRoomScene(scene);
    ASSERT_TRUE(room.surface->Rebuild()) << room.surface->LastError();
  }
  // Agents left in the scene would be counted by another test's ActiveCount check.
  void TearDown() override { Scene::Current().Clear(); }

  // A walker under the level, where a visitor lives.
  NavigationAgent* AddWalker(const glm::vec3& at, const char* name = "visitor") {
    SceneObject* object = scene.CreateObject(name, room.root);
    object->SetPosition(at);
    auto* agent = object->AddComponent<NavigationAgent>();
    // One step of kDt then covers 2 / 60, about 0.033 units, which the frame limits in the tests
    // are measured against.
    agent->speed = 2.0f;
    return agent;
  }

  // Steps all agents until `object` is within `tolerance` of `point`; returns
  // the frames taken, or -1 after `maxFrames`.
  static int StepUntilNear(const SceneObject& object, const glm::vec3& point, float tolerance, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      // Checked before stepping, so an object already there gives 0, and a result of n means n
      // steps were taken.
      if (glm::distance(object.GetPosition(), point) <= tolerance) return frame;
      NavigationAgent::StepAll(kDt);
    }
    return -1;
  }

  Scene& scene = Scene::Current();
  navtest::RoomScene room;
};

TEST_F(NavigationAgentTest, WalksAVisitorToItsStandingPointAndOutThroughTheExit) {
  NavigationAgent* agent = AddWalker(navtest::kSpawn);
  SceneObject& visitor = *agent->sceneObject();
  agent->SetDestination(navtest::kStandingPoint);
  ASSERT_TRUE(agent->HasPath());
  EXPECT_EQ(agent->surface(), room.surface);
  const float planned = agent->RemainingDistance();
  EXPECT_GT(planned, glm::distance(navtest::kSpawn, navtest::kStandingPoint)) << "goes around the rows";

  // Facing: after a few steps the object's +z is its walking direction.
  const glm::vec3 start = visitor.GetPosition();
  NavigationAgent::StepAll(kDt);
  const glm::vec3 walked = visitor.GetPosition() - start;
  // Height is dropped so that only the heading counts; two unit vectors have a dot product of 1
  // when they point the same way.
  EXPECT_NEAR(glm::dot(visitor.Forward(), glm::normalize(glm::vec3(walked.x, 0.0f, walked.z))), 1.0f, 1e-4f);

  const int framesIn = StepUntilNear(visitor, navtest::kStandingPoint, 0.05f, 60 * 30);
  ASSERT_GE(framesIn, 0) << "the walk to the standing point never ended";
  // A plan of 10 units would take 10 / (2 / 60) = 300 frames, plus one for rounding. The plan was
  // measured before the facing step, which framesIn does not count.
  EXPECT_LE(framesIn, static_cast<int>(std::ceil(planned / (agent->speed * kDt))) + 1);

  // The last step may come within a centimetre before the one that arrives:
  // the walk is over once the agent has no path, and it ends at the exit.
  agent->SetDestination(navtest::kExit);
  int framesOut = 0;
  for (; agent->HasPath() && framesOut < 60 * 30; ++framesOut) NavigationAgent::StepAll(kDt);
  ASSERT_FALSE(agent->HasPath()) << "the walk to the exit never ended";
  EXPECT_LE(glm::distance(visitor.GetPosition(), navtest::kExit), 0.01f);
  EXPECT_EQ(agent->RemainingDistance(), 0.0f);
}

TEST_F(NavigationAgentTest, OnlyEnabledAgentsMoveAndTheRegistryStaysDense) {
  std::vector<NavigationAgent*> agents;
  for (float x : {-4.0f, -2.0f, 0.0f, 2.0f}) {
    agents.push_back(AddWalker({x, 0.0f, 5.0f}));
    agents.back()->SetDestination({x, 0.0f, 6.5f});
  }
  ASSERT_EQ(NavigationAgent::ActiveCount(), 4u);
  // Takes one agent out in each of three ways: component disabled, object deactivated, object
  // destroyed. The count must fall from 4 to 1 at once, and agents[3] must not be used after this.
  agents[1]->SetEnabled(false);
  agents[0]->sceneObject()->SetActive(false);
  scene.Destroy(agents[3]->sceneObject());
  EXPECT_EQ(NavigationAgent::ActiveCount(), 1u);
  EXPECT_FALSE(agents[1]->HasPath()) << "a disabled agent forgets its walk";

  agents[1]->SetDestination({-2.0f, 0.0f, 6.5f});
  EXPECT_FALSE(agents[1]->HasPath()) << "and takes no new one while disabled";
  // 60 steps cover 2 units, more than the 1.5 to the goal, so agent 2 arrives while the other two
  // must not have moved at all.
  for (int i = 0; i < 60; ++i) NavigationAgent::StepAll(kDt);
  EXPECT_EQ(agents[0]->sceneObject()->GetPosition(), glm::vec3(-4.0f, 0.0f, 5.0f));
  EXPECT_EQ(agents[1]->sceneObject()->GetPosition(), glm::vec3(-2.0f, 0.0f, 5.0f));
  EXPECT_LT(glm::distance(agents[2]->sceneObject()->GetPosition(), glm::vec3(0.0f, 0.0f, 6.5f)), 1e-5f);

  agents[1]->SetEnabled(true);
  agents[0]->sceneObject()->SetActive(true);
  EXPECT_EQ(NavigationAgent::ActiveCount(), 3u);
  // Disabling dropped the walk, so the destination is given again; 1.5 units take about 45 of the
  // 120 frames.
  agents[1]->SetDestination({-2.0f, 0.0f, 6.5f});
  EXPECT_GE(StepUntilNear(*agents[1]->sceneObject(), {-2.0f, 0.0f, 6.5f}, 1e-5f, 120), 0);
}

TEST_F(NavigationAgentTest, ARebuildWithANewPlaceReplansAWalkingAgentAroundIt) {
  const engine::NavBox tableBox = navtest::Box({1.0f, 0.4f, 5.0f}, {0.9f, 0.8f, 2.0f});
  SceneObject* table = navtest::AddBoxObject<engine::NavObstacle>(scene, room.root, "table", tableBox);
  // Hidden for this first rebuild, so the walk is planned straight through where the table will
  // stand.
  table->SetActive(false);
  ASSERT_TRUE(room.surface->Rebuild());

  const glm::vec3 to{4.5f, 0.0f, 5.0f};
  NavigationAgent* agent = AddWalker({-4.5f, 0.0f, 5.0f});
  agent->SetDestination(to);
  // 30 steps cover 1 unit, from x = -4.5 to -3.5, so the walker is still short of the table at x =
  // 1 and has about 8 units left.
  for (int i = 0; i < 30; ++i) NavigationAgent::StepAll(kDt);
  const float straightLeft = agent->RemainingDistance();

  table->SetActive(true);
  ASSERT_TRUE(room.surface->Rebuild());
  EXPECT_GT(agent->RemainingDistance(), straightLeft + 0.1f) << "re-planned at once, around the table";
  bool entered = false;
  for (int i = 0; i < 60 * 10 && agent->HasPath(); ++i) {
    NavigationAgent::StepAll(kDt);
    entered |= tableBox.FootprintContains(agent->sceneObject()->GetPosition());
  }
  EXPECT_FALSE(entered);
  EXPECT_LT(glm::distance(agent->sceneObject()->GetPosition(), to), 1e-5f);
}

TEST_F(NavigationAgentTest, AWalkerPutSomewhereElseWalksOnFromThere) {
  NavigationAgent* agent = AddWalker(navtest::kSpawn);
  agent->SetDestination(navtest::kStandingPoint);
  for (int i = 0; i < 20; ++i) NavigationAgent::StepAll(kDt);
  const glm::vec3 elsewhere{-4.0f, 0.0f, 6.0f};
  // The object is moved without a new destination: the next step must start from here, and the old
  // destination must still be reached.
  agent->sceneObject()->SetPosition(elsewhere);
  NavigationAgent::StepAll(kDt);
  EXPECT_LE(glm::distance(agent->sceneObject()->GetPosition(), elsewhere), agent->speed * kDt + 1e-5f)
      << "did not jump back to where it was";
  EXPECT_GE(StepUntilNear(*agent->sceneObject(), navtest::kStandingPoint, 1e-5f, 60 * 30), 0);
}

TEST_F(NavigationAgentTest, TheFrameWalksEachAgentOnceRightAfterTheRoutines) {
  // A straight walk along x, so each step moves x by speed * dt.
  NavigationAgent* agent = AddWalker({-4.5f, 0.0f, 5.0f});
  agent->SetDestination({4.5f, 0.0f, 5.0f});
  AddWalker({-4.5f, 0.0f, 6.0f});  // a second agent enabled must not hook the step in again
  std::vector<float> beforeStep, afterStep;
  // The Frame routine samples x before the agents step and the Late routine samples it afterwards,
  // so their difference is the movement within one frame.
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, WatchX(agent->sceneObject(), &beforeStep));
  engine::Dispatcher::Start(engine::DispatchPhase::Late, WatchX(agent->sceneObject(), &afterStep));

  testing_support::RunFrames(3, kDt);
  // The routines hold pointers to the local vectors, so they are ended before the test returns.
  engine::Dispatcher::Clear();
  ASSERT_EQ(beforeStep.size(), 3u);
  ASSERT_EQ(afterStep.size(), 3u);
  for (std::size_t frame = 0; frame < 3; ++frame) {
    // About 0.033 per frame; a step hooked in twice would give about 0.067.
    EXPECT_NEAR(afterStep[frame] - beforeStep[frame], agent->speed * kDt, 1e-4f)
        << "frame " << frame << ": one step between the frame routines and the late phase";
    if (frame > 0) {
      EXPECT_EQ(beforeStep[frame], afterStep[frame - 1]) << "nothing moves it elsewhere";
    }
  }
}

}  // namespace
