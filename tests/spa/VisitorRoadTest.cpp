// The road of a visitor through the spa, driven as a player would: taps
// through the real hit test, real navigation, real frames.
#include <gtest/gtest.h>

#include <vector>

#include "data/Hub.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationSurface.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelManager.h"
#include "spa/LevelRoot.h"
#include "spa/Selection.h"
#include "spa/VisitorsQueue.h"
#include "support/SpaWorld.h"

using namespace Spa;

using testing_support::SpaWorld;

namespace {

struct Road : ::testing::Test {
  SpaWorld world{{testing_support::SmallLevelJson()}};
  BasicWaitingSeat* seat = nullptr;
  BasicMassageTable* plain = nullptr;

  void SetUp() override {
    // A seasoned player: the tutorial's first step would hold patience still.
    Profile::PlayerProfile::SetTutorialIsDone(true);
    // The seat and the table are part of the shown level, so they can be found only after this
    // frame.
    world.RunFrame();  // the level manager shows the level
    seat = world.Get<BasicWaitingSeat>("Seat 1");
    plain = world.Get<BasicMassageTable>("Table 1");
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(plain, nullptr);
  }

  // Returns in the frame in which the visitor sits down, so the waits in the tests count from the
  // start of its patience. On a timeout it returns whatever the seat holds, which may be null or a
  // visitor still walking. The pointer stays usable after the visitor leaves, because visitors are
  // switched off and recycled, not destroyed.
  BasicVisitor* SeatedVisitor() {
    world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 30.0f);
    return seat->visitor.Get();
  }

  // Gives an empty text when the visitor has no indicator and "(hidden)" when it has one whose
  // timer is switched off. A test that expects "(hidden)" thus also checks that the indicator is
  // there. The timer is shown and hidden through the parent of its image, so that object is the
  // one to ask.
  std::string TimerText(BasicVisitor* v) {
    if (!v->topIcons || !v->topIcons->timerText) return "";
    engine::SceneObject* timer = v->topIcons->timerImage->sceneObject()->GetParent();
    return timer->activeSelf() ? v->topIcons->timerText->text : "(hidden)";
  }
};

}  // namespace

TEST_F(Road, AFreeSeatCallsAVisitorWhoWalksAroundTheWallAndSits) {
  world.RunFrame();
  BasicVisitor* v = seat->visitor.Get();
  ASSERT_NE(v, nullptr) << "a seat calls at once";
  EXPECT_FALSE(v->IsInteractable()) << "walking";
  glm::vec3 spawn = VisitorsQueue::SpawnPoint()->GetPosition();
  // The visitor may already have taken its first steps by now, hence the wide tolerance.
  EXPECT_LT(glm::distance(v->sceneObject()->GetPosition(), spawn), 0.5f);

  float walked = world.RunUntil([&] { return v->IsInteractable(); }, 30.0f);
  // RunUntil returns the seconds it ran, up to its limit, so a result below 30 shows that the
  // condition was met and not that time ran out.
  EXPECT_LT(walked, 30.0f) << "the walk ends";
  EXPECT_LT(glm::distance(v->sceneObject()->GetPosition(), seat->sceneObject()->GetPosition()), 0.06f);
  EXPECT_EQ(TimerText(v), "(hidden)") << "no countdown for the first 5 s";
}

TEST_F(Road, TheCountdownStartsAfterFiveSecondsAndTheVisitorLeavesUnpaidAfterTwelve) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  std::int64_t balance = Profile::PlayerProfile::SoftCurrency();
  // 4.9 s and then 0.2 s bracket the fifth second. At 5.1 s, 6.9 of the last 7 s are left and the
  // text is cut to "6"; at 11.1 s, 0.9 s are left and it reads "0".
  world.RunSeconds(4.9f);
  EXPECT_EQ(TimerText(v), "(hidden)");
  world.RunSeconds(0.2f);
  EXPECT_EQ(TimerText(v), "6");
  world.RunSeconds(6.0f);
  EXPECT_EQ(TimerText(v), "0");
  world.RunSeconds(1.0f);  // 5 s + 7 s after sitting down
  EXPECT_FALSE(seat->visitor) << "the seat is freed at once";
  EXPECT_FALSE(v->IsInteractable()) << "walking away";

  // The seat lets go of the visitor when patience ends, but the visitor counts as recycled only
  // after its walk out, when it is switched off.
  float back = world.RunUntil([&] { return !v->sceneObject()->activeSelf(); }, 30.0f);
  EXPECT_LT(back, 30.0f);
  EXPECT_EQ(VisitorsQueue::RecycledCount(), 1u);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), balance) << "nothing paid";
}

TEST_F(Road, TwoTapsSendTheVisitorToATableWhereItPaysOnArrivalAndLeavesAfterTheTreatment) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  std::vector<std::int64_t> announced;
  // Subscribed before the visitor is sent, so that the payment can't be missed and a second one
  // would show up as an extra entry.
  engine::Subscription sub = Data::Hub::SoftCurrencyChanged.Subscribe([&](std::int64_t b) { announced.push_back(b); });

  world.Tap(v->sceneObject(), 0.9f);
  // The choice of the visitor has to be handled before the table is tapped, since a table takes
  // only a visitor that has been chosen.
  world.RunFrame();
  EXPECT_TRUE(Selection::GotVisitor());
  // Any visitor may use the plain table.
  world.Tap(plain->sceneObject());
  world.RunFrame();
  EXPECT_FALSE(Selection::GotVisitor());
  // The table is taken and the seat given up as soon as the visitor is sent, not when it arrives.
  // No other visitor can claim the table during the walk.
  EXPECT_EQ(plain->visitor.Get(), v);
  EXPECT_FALSE(seat->visitor) << "the seat is free for the next visitor";
  std::int64_t reward = v->reward;
  EXPECT_GT(reward, 0);

  // The change of balance marks the arrival, because the visitor pays when it settles.
  float walked = world.RunUntil([&] { return !announced.empty(); }, 30.0f);
  EXPECT_LT(walked, 30.0f);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), reward);
  EXPECT_EQ(announced, std::vector<std::int64_t>{reward});
  EXPECT_TRUE(v->IsInteractable()) << "settled on the table";
  world.RunFrame();
  // One frame of the 18 s has passed, which leaves about 17.98, cut to "17".
  EXPECT_EQ(TimerText(v), "17") << "the treatment countdown starts with the payment";

  world.Tap(v->sceneObject(), 0.9f);
  world.RunFrame();
  EXPECT_FALSE(Selection::GotVisitor()) << "a visitor on a table cannot be chosen";

  // With the few single frames since the payment this comes to just under 18 s, and the next 0.4 s
  // carry it past the end.
  world.RunSeconds(17.7f);
  EXPECT_EQ(plain->visitor.Get(), v);
  world.RunSeconds(0.4f);
  EXPECT_FALSE(plain->visitor) << "the treatment took 18 s";
  glm::vec3 exit = VisitorsQueue::GetExitPosition()->GetPosition();
  world.RunUntil([&] { return !v->sceneObject()->activeSelf(); }, 30.0f);
  EXPECT_FALSE(v->sceneObject()->activeSelf()) << "recycled at the exit";
  EXPECT_LT(glm::distance(v->sceneObject()->GetPosition(), exit), 0.011f);
  EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), reward) << "paid once";
}

// A designer's copy of a live visitor or table is a new one: it holds no
// seat, owes nothing, and letting it go takes nothing from the original.
TEST_F(Road, ACloneOfASeatedVisitorOrOfATableHoldsNothingOfTheOriginals) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->topIcons && plain->bigIcon);
  Indicators::TopIcons* ring = v->topIcons.Get();
  Indicators::BigIconBadge* badge = plain->bigIcon.Get();
  const std::int64_t reward = v->reward;
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* visitorCopy = scene.Clone(*v->sceneObject(), v->sceneObject()->GetParent());
  engine::SceneObject* tableCopy = scene.Clone(*plain->sceneObject(), plain->sceneObject()->GetParent());
  // The copies take their own indicator and badge from the pools in this frame; before it, the
  // comparisons below would say little.
  world.RunFrame();
  const auto* copy = visitorCopy->GetComponent<BasicVisitor>();
  EXPECT_EQ(copy->place.Get(), nullptr);
  EXPECT_EQ(copy->reward, 0);
  EXPECT_NE(copy->topIcons.Get(), ring);
  EXPECT_NE(tableCopy->GetComponent<BasicMassageTable>()->bigIcon.Get(), badge) << "a table takes its own badge";

  scene.Destroy(visitorCopy);
  scene.Destroy(tableCopy);
  // The frame gives the destroyed copies time to let go of what they hold. Had a copy shared the
  // ring or the badge, the original's would now be switched off.
  world.RunFrame();
  EXPECT_EQ(v->topIcons.Get(), ring);
  EXPECT_TRUE(ring->sceneObject()->activeSelf()) << "the original's ring went back to the pool";
  EXPECT_EQ(plain->bigIcon.Get(), badge);
  EXPECT_TRUE(badge->sceneObject()->activeSelf()) << "the original's badge went back to the pool";
  EXPECT_EQ(seat->visitor.Get(), v);
  EXPECT_EQ(v->place.Get(), seat);
  EXPECT_EQ(v->reward, reward);
}

TEST_F(Road, APatienceRingGoesWhenTheVisitorIsSentAndNoneRidesAlongToTheTable) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  // Six seconds are past the 5 s without a countdown and short of the 12 s at which the visitor
  // would leave. The ring must be up first, or finding it hidden later would prove nothing.
  world.RunSeconds(6.0f);
  ASSERT_NE(TimerText(v), "(hidden)") << "the countdown is up after five seconds";
  world.Tap(v->sceneObject(), 0.9f);
  world.RunFrame();
  world.Tap(plain->sceneObject());
  world.RunFrame();
  ASSERT_EQ(plain->visitor.Get(), v);
  ASSERT_FALSE(v->IsInteractable()) << "on its way";
  EXPECT_EQ(TimerText(v), "(hidden)");
}

TEST_F(Road, AFreedSeatCallsTheNextVisitorFourSecondsLaterAndReusesRecycledOnes) {
  BasicVisitor* first = SeatedVisitor();
  ASSERT_NE(first, nullptr);
  world.Tap(seat->sceneObject());  // a tap on the seat selects its visitor
  world.RunFrame();
  ASSERT_TRUE(Selection::GotVisitor());
  world.Tap(plain->sceneObject());
  world.RunFrame();
  ASSERT_FALSE(seat->visitor);
  // The seat was freed in the frame just run, so 3.9 s and then 0.2 s bracket the four seconds.
  // The first visitor needs 18 s on the table alone and can't have been recycled yet, so the seat
  // has to be given another one.
  world.RunSeconds(3.9f);
  EXPECT_FALSE(seat->visitor);
  world.RunSeconds(0.2f);
  ASSERT_TRUE(seat->visitor);
  EXPECT_NE(seat->visitor.Get(), first) << "the first one is still on its table";
}

TEST_F(Road, TappingAWalkingVisitorOrItsSeatDoesNothing) {
  world.RunFrame();
  BasicVisitor* v = seat->visitor.Get();
  ASSERT_NE(v, nullptr);
  // A few steps in, the visitor is away from the spawn point but far from seated. Both taps go in
  // before the frame, so either of them could choose it if walking visitors were accepted.
  world.RunSeconds(0.3f);
  world.Tap(v->sceneObject(), 0.9f);
  world.Tap(seat->sceneObject());
  world.RunFrame();
  EXPECT_FALSE(Selection::GotVisitor());
}

// The renderer poses visitors from their animator alone, so the animator must
// say "seated" exactly while the visitor sits on its waiting seat.
TEST_F(Road, TheAnimatorSaysSeatedOnlyWhileTheVisitorSitsOnItsSeat) {
  world.RunFrame();
  BasicVisitor* v = seat->visitor.Get();
  ASSERT_NE(v, nullptr);
  engine::Animator* a = v->ModelAnimator();
  ASSERT_NE(a, nullptr);
  // Only the distance along the floor counts, compared as squares to spare the root: within 0.06
  // of the seat's centre, whatever the height.
  auto onSeat = [&] {
    const glm::vec3 d = v->sceneObject()->GetPosition() - seat->sceneObject()->GetPosition();
    return d.x * d.x + d.z * d.z < 0.06f * 0.06f;
  };
  int seatedAway = 0;  // frames that said seated anywhere but on the seat
  // The condition is evaluated as the frames go by, so it doubles as a probe: it notes a wrong
  // pose anywhere on the walk, which a look at the end alone would miss.
  world.RunUntil(
      [&] {
        if (a->GetBool("seated") && !onSeat()) ++seatedAway;
        return v->IsInteractable();
      },
      30.0f);
  EXPECT_EQ(seatedAway, 0) << "not while walking in, nor at the standing point";
  EXPECT_TRUE(onSeat());
  EXPECT_TRUE(a->GetBool("seated"));
  EXPECT_FALSE(a->GetBool("walk"));

  world.Tap(v->sceneObject(), 0.9f);
  world.RunFrame();
  world.Tap(plain->sceneObject());
  world.RunFrame();
  ASSERT_EQ(plain->visitor.Get(), v);
  EXPECT_FALSE(a->GetBool("seated")) << "up and walking to the table at once";
  EXPECT_TRUE(a->GetBool("walk"));
  // The visitor stops being interactable when it is sent and becomes so again on arrival, so this
  // waits for the table and doesn't end at once.
  world.RunUntil([&] { return v->IsInteractable(); }, 30.0f);
  EXPECT_TRUE(a->GetBool("laying")) << "on the plain table";
  EXPECT_FALSE(a->GetBool("seated"));
}

TEST_F(Road, AVisitorThatRunsOutOfPatienceStandsUpFromItsSeat) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  engine::Animator* a = v->ModelAnimator();
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(a->GetBool("seated"));
  // The limit lies one second above the 12 s of patience, and the seat is empty in the same frame
  // in which the visitor stands up. The animator is therefore read right at the change of pose.
  world.RunUntil([&] { return !seat->visitor; }, 13.0f);
  ASSERT_FALSE(seat->visitor) << "left after 5 s + 7 s";
  EXPECT_FALSE(a->GetBool("seated"));
  EXPECT_TRUE(a->GetBool("walk"));
}

TEST_F(Road, TheTablesBadgePulsesHalfAsLargeAgainAndBackWhenTheVisitorSettles) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  std::vector<std::int64_t> announced;
  engine::Subscription sub = Data::Hub::SoftCurrencyChanged.Subscribe([&](std::int64_t b) { announced.push_back(b); });
  world.Tap(v->sceneObject(), 0.9f);
  world.RunFrame();
  world.Tap(plain->sceneObject());
  world.RunFrame();
  // Payment and pulse both start when the visitor settles, so the announcement tells when to begin
  // watching the badge.
  world.RunUntil([&] { return !announced.empty(); }, 30.0f);
  ASSERT_FALSE(announced.empty());
  ASSERT_TRUE(plain->bigIcon);
  engine::SceneObject* badge = plain->bigIcon->sceneObject();
  float largest = 0.0f;
  // The pulse lasts half a second, so 40 frames cover all of it and some rest afterwards. The peak
  // may fall between two frames, hence the tolerance on the largest scale; the final scale must be
  // exactly 1.
  for (int frame = 0; frame < 40; ++frame) {  // 0.67 s at 60 frames a second
    largest = std::max(largest, badge->localScale.x);
    world.RunFrame();
  }
  EXPECT_NEAR(largest, 1.5f, 0.02f);
  EXPECT_EQ(badge->localScale, glm::vec3(1.0f)) << "back at rest once the pulse is over";
}

// A wall put between the seats and the tables after the level was checked
// (a designer's level whose walks were never tried would do the same): the
// visitor sent to a table still gets there, straight through, and the game
// says so, once for the table (not once per visitor).
TEST_F(Road, AVisitorWithNoPathWalksStraightAndThePlaceIsLoggedOnce) {
  BasicVisitor* v = SeatedVisitor();
  ASSERT_NE(v, nullptr);
  // The capture has to be in place before the visitor is sent, as the report is made when no path
  // is found for it.
  engine::LogCapture log;
  LevelRoot* level = LevelManager::Instance()->currentLevel.Get();
  ASSERT_NE(level, nullptr);
  engine::SceneObject* wall = engine::Scene::Current().CreateObject("Cut", level->sceneObject());
  wall->SetPosition({0.0f, 0.0f, 1.0f});
  // The obstacle is 8 wide and 0.2 deep, so around the wall's position it covers x from -4 to 4
  // and z from 0.9 to 1.1. Its centre sits at half its height of 2.5, which puts its foot on the
  // floor.
  auto* obstacle = wall->AddComponent<engine::NavObstacle>();
  obstacle->size = {8.0f, 2.5f, 0.2f};
  obstacle->center = {0.0f, 1.25f, 0.0f};
  // Walks are planned on the navigation surface, so the new wall blocks them only after the
  // surface has been built again.
  ASSERT_TRUE(level->navigationSurface->Rebuild());

  world.Tap(v->sceneObject());
  world.RunFrame();
  world.Tap(plain->sceneObject());
  // Both halves are needed: the visitor is interactable while it still sits on its seat, and the
  // table holds it from the moment it is sent. Only together do they mean that it has arrived.
  ASSERT_LT(world.RunUntil([&] { return plain->visitor.Get() == v && v->IsInteractable(); }, 30.0f), 30.0f)
      << "the walk ends on the table all the same";
  const auto reports = [&] {
    std::size_t n = 0;
    // Each comparison adds 1 for a matching entry and 0 for any other, so other messages in the
    // log don't disturb the count.
    for (const engine::LogEntry& e : log.Entries()) n += e.message.find("No walkable path to Table 1") != std::string::npos;
    return n;
  };
  EXPECT_EQ(reports(), 1u);
  // The next visitor without a path to it adds nothing.
  plain->ReportNoPath();
  EXPECT_EQ(reports(), 1u);
}
