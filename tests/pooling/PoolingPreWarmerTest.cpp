// Pre-warming pools from authored lists: all at once in the first frame, or
// a bounded number per frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "pooling/AutoPooler.h"
#include "pooling/GenericPooler.h"
#include "pooling/PoolingExt.h"
#include "pooling/PoolingPreWarmPerFrame.h"
#include "pooling/PoolingPreWarmer.h"
#include "pooling/PoolTestElements.h"
#include "support/Frames.h"

using Pooling::PoolData;
using Pooling::PoolingExt;
using Pooling::PoolType;
using pooltest::Coin;

namespace {

// The count is the total a pool should reach, not an amount to add: entries of 3 and 5 for one
// template end at 5 objects, not 8.
PoolData Entry(engine::SceneObject* tmpl, int count, PoolType type = PoolType::GenericPooler) {
  PoolData data;
  data.Template = tmpl;
  data.NumberOfObjects = count;
  data.PoolType = type;
  return data;
}

// Both poolers are in place before a test body runs, since they register themselves when created.
// The pre-warmer is left out on purpose: each test authors its own list, and one test depends on
// there being none.
struct PreWarmTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  Pooling::GenericPooler* pooler = pooltest::MakePooler<Pooling::GenericPooler>();
  Pooling::AutoPooler* autoPooler = pooltest::MakePooler<Pooling::AutoPooler>("Auto Pools");
  engine::SceneObject* coinTemplate = pooltest::Template<Coin>("Coin");

  // A component built inactive, so its list is authored before it is created.
  template <class W>
  W* Authored(const std::vector<PoolData>& entries) {
    // The caller must activate the returned component's object itself. Start uses that gap to set
    // the per-frame numbers before the component is created.
    engine::SceneObject* o = scene.CreateObject("Pre-warm");
    o->SetActive(false);
    W* w = o->AddComponent<W>();
    w->_cookObjects = entries;
    return w;
  }
  // A template without a pool counts as 0, so this can be asked before the first frame. It looks
  // in the generic pooler only; pools of the auto pooler have to be asked directly.
  int Available(engine::SceneObject* tmpl) const {
    const Pooling::GenericPool* pool = pooler->FindPool(tmpl);
    return pool != nullptr ? pool->AvailableElementsCount() : 0;
  }
};

}  // namespace

TEST_F(PreWarmTest, FillsEveryEntryInItsFirstFrameInactiveAndFarAway) {
  engine::SceneObject* sparkTemplate = pooltest::Template<Coin>("Spark Coin");
  // The last entry names the coin template again with type None and a count of 0. The coin pool
  // must still hold 4 afterwards, so this entry may not trim it.
  auto* w = Authored<Pooling::PoolingPreWarmer>(
      {Entry(coinTemplate, 4), Entry(sparkTemplate, 2, PoolType::AutoPooler), Entry(coinTemplate, 0, PoolType::None)});
  w->sceneObject()->SetActive(true);
  EXPECT_EQ(PoolingExt::PoolPreWarmer(), w) << "registered when created";
  EXPECT_EQ(Available(coinTemplate), 0) << "nothing before its first frame";
  testing_support::RunFrames(1);
  EXPECT_EQ(Available(coinTemplate), 4);
  EXPECT_EQ(autoPooler->FindPool(sparkTemplate)->AvailableElementsCount(), 2);
  // Elements that wait in the pool must be out of play in two ways: switched off, and parked at
  // the pre-warmer's position.
  pooler->FindPool(coinTemplate)->ForEachAvailable([&](Pooling::IGenericPoolElement& e) {
    EXPECT_FALSE(e.sceneObject()->activeSelf());
    EXPECT_EQ(e.sceneObject()->GetPosition(), w->InitializeAtPos);
  });
  // The loop above compares positions with this field only, which would also hold if both were at
  // the origin. Fixing the default here, 2000 on each axis, closes that gap.
  EXPECT_EQ(w->InitializeAtPos, glm::vec3(2000.0f));
}

TEST_F(PreWarmTest, ADuplicateIsReportedOnceAndBothAreAppliedInListOrder) {
  engine::LogCapture log;
  auto* w = Authored<Pooling::PoolingPreWarmer>({Entry(coinTemplate, 3), Entry(coinTemplate, 5)});
  w->sceneObject()->SetActive(true);
  // No frame has run yet, so the duplicate is reported on creation, while the list is only applied
  // in the first frame.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "PoolerPreWarmer:: Duplicate of SceneObject Coin. Only first one will be used"));
  EXPECT_EQ(w->EntryFor(coinTemplate)->NumberOfObjects, 3) << "the lookup keeps the first";
  testing_support::RunFrames(1);
  // The first entry makes 3 and the second tops the pool up by 2. The total below confirms that no
  // further objects were made.
  EXPECT_EQ(Available(coinTemplate), 5) << "sustained to 3, then to 5";
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 5);
}

TEST_F(PreWarmTest, AnAddedEntryAppliesAtOnceAndTrimsWhatIsTooMany) {
  auto* w = Authored<Pooling::PoolingPreWarmer>({Entry(coinTemplate, 5)});
  w->sceneObject()->SetActive(true);
  testing_support::RunFrames(1);
  ASSERT_EQ(Available(coinTemplate), 5);
  // No frame runs between this call and the checks, so the entry has to take effect inside the
  // call. The pool holds 5 and 2 are wanted, so 3 go.
  PoolingExt::AddEntryGeneric(coinTemplate, 2);
  EXPECT_EQ(Available(coinTemplate), 2) << "3 destroyed at once";
  EXPECT_EQ(w->EntryFor(coinTemplate)->NumberOfObjects, 2);
  EXPECT_EQ(w->_cookObjects.front().NumberOfObjects, 2) << "the list entry is replaced";

  engine::SceneObject* other = pooltest::Template<Coin>("Other");
  PoolingExt::AddEntryAuto(other, 3);
  EXPECT_EQ(autoPooler->FindPool(other)->AvailableElementsCount(), 3);
  // Entries live in two places, the authored list and the lookup by template. A known template is
  // updated in both; a new one goes into the lookup alone.
  EXPECT_EQ(w->_cookObjects.size(), 1u) << "a new template is looked up, not listed";
  EXPECT_EQ(w->EntryFor(other)->PoolType, PoolType::AutoPooler);
}

TEST_F(PreWarmTest, AnEntryWithoutATemplateIsSkippedAndTheOthersApplied) {
  // The bad entry comes first, so the coin pool only fills if the loop carries on past it. The 0
  // in the warning is its position in the list.
  auto* w = Authored<Pooling::PoolingPreWarmer>({Entry(nullptr, 3), Entry(coinTemplate, 2)});
  engine::LogCapture log;
  w->sceneObject()->SetActive(true);
  testing_support::RunFrames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PoolerPreWarmer:: Entry 0 has no template; skipped"));
  EXPECT_EQ(Available(coinTemplate), 2);
}

TEST_F(PreWarmTest, WithNoPreWarmerAnAddedEntryIsReportedAndNothingMade) {
  engine::LogCapture log;
  // The generic pooler exists here, so only the missing pre-warmer keeps objects from being made.
  // The call reports an error and does not fall back to the pooler.
  PoolingExt::AddEntryGeneric(coinTemplate, 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolingExt:: No pool pre-warmer in the scene; no entry for Coin"));
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 0);
}

// --- A bounded number per frame ---------------------------------------------

namespace {

struct PerFrameTest : PreWarmTest {
  Pooling::PoolingPreWarmPerFrame* Start(const std::vector<PoolData>& entries, int perFrame = 10, int skip = 10) {
    // The fields must be set before activation, because the component may read them as soon as it
    // starts.
    auto* w = Authored<Pooling::PoolingPreWarmPerFrame>(entries);
    w->_objectsPerFrame = perFrame;
    w->_skipFirstFrames = skip;
    w->sceneObject()->SetActive(true);
    testing_support::RunFrames(1);  // frame 0: its start
    return w;
  }
  // Total objects of `tmpl` after each further frame, frames 1..n.
  std::vector<int> TotalsOver(int n, engine::SceneObject* tmpl) {
    // Each total is taken after its frame has run, so index 0 is frame 1 and index 9 is frame 10.
    // Handed-out objects are included as well as waiting ones.
    std::vector<int> totals;
    for (int i = 0; i < n; ++i) {
      testing_support::RunFrames(1);
      totals.push_back(pooler->GetTotalObjectCount(tmpl));
    }
    return totals;
  }
};

}  // namespace

TEST_F(PerFrameTest, SkipsTenFramesThenMakesTenEveryOtherFrameUntilTheEntryIsComplete) {
  PoolingExt::SetShouldPreloadOverTime(true);
  auto* w = Start({Entry(coinTemplate, 25)});
  // With 25 wanted and 10 per batch, frame 10 makes 10, frame 12 makes 10 and frame 14 makes the
  // last 5. Frame 16 finds nothing left to make and removes the entry, which is why 16 frames are
  // needed.
  const std::vector<int> totals = TotalsOver(16, coinTemplate);
  //                             frame  1  2  3  4  5  6  7  8  9 10  11  12  13  14  15  16
  EXPECT_EQ(totals, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 20, 20, 25, 25, 25}));
  EXPECT_EQ(w->PendingEntries(), 0u) << "found complete in frame 16 and removed";
}

TEST_F(PerFrameTest, MakesNothingWhilePreloadingOverTimeIsOff) {
  // The switch is not touched before this point, so the test relies on it being off at the start.
  // Nothing is skipped, so the switch alone holds the work back.
  auto* w = Start({Entry(coinTemplate, 25)}, 10, 0);
  TotalsOver(60, coinTemplate);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 0);
  EXPECT_EQ(w->PendingEntries(), 1u);
  PoolingExt::SetShouldPreloadOverTime(true);
  // Work is done every other frame, so two frames hold exactly one batch: 10 objects, not 20.
  TotalsOver(2, coinTemplate);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 10) << "and starts once it is on";
}

TEST_F(PerFrameTest, ObjectsHandedOutCountTowardsTheWantedTotal) {
  PoolingExt::SetShouldPreloadOverTime(true);
  // These 20 are never given back. The pre-warmer must then make only 5, half a batch, to reach
  // 25; if it counted waiting objects only, it would end at 45.
  for (int i = 0; i < 20; ++i) PoolingExt::Pool<Coin>(coinTemplate);
  Start({Entry(coinTemplate, 25)}, 10, 0);
  TotalsOver(10, coinTemplate);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 25);
  EXPECT_EQ(pooler->FindPool(coinTemplate)->AvailableElementsCount(), 5);
}

TEST_F(PerFrameTest, ACountPerFrameOfZeroOrLessCountsAsOne) {
  PoolingExt::SetShouldPreloadOverTime(true);
  for (int perFrame : {0, -3}) {
    // A new template for each pass keeps the totals of the first pass out of the second.
    engine::SceneObject* tmpl = pooltest::Template<Coin>("Slow " + std::to_string(perFrame));
    auto* w = Start({Entry(tmpl, 3)}, perFrame, 0);
    // One object every other frame takes three turns for 3 objects, and a fourth turn finds the
    // entry complete: eight frames in all. Taken literally, a count of 0 would never finish.
    const std::vector<int> totals = TotalsOver(8, tmpl);
    EXPECT_EQ(totals.front(), 1) << perFrame;
    EXPECT_EQ(totals.back(), 3) << perFrame;
    EXPECT_EQ(w->PendingEntries(), 0u) << perFrame << ": the work ends";
  }
}

TEST_F(PerFrameTest, EntriesThatCannotBeServedAreDroppedWithAWarningAndTheRestGoOn) {
  PoolingExt::SetShouldPreloadOverTime(true);
  engine::SceneObject* bare = scene.CreateObject("Bare Template");
  engine::LogCapture log;
  // The good entry is followed by three that fail for different reasons: no template, no pooler
  // for the type, and no pool element on the template.
  auto* w = Start({Entry(coinTemplate, 4), Entry(nullptr, 5), Entry(coinTemplate, 4, PoolType::None),
                   Entry(bare, 2)},
                  10, 0);
  TotalsOver(12, coinTemplate);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 4);
  EXPECT_EQ(w->PendingEntries(), 0u) << "every entry is done or dropped";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PoolingPreWarmPerFrame:: An entry has no template; skipped"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PoolingPreWarmPerFrame:: No pooler of type 0 for Coin"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bare Template has no pool element"));
  // The coin template is listed twice, yet three warnings leave no room for one about a duplicate.
  // Unlike PoolingPreWarmer, this component does not report them.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u) << "one word per dropped entry, not one per frame";
  int bareCopies = 0;
  // Each comparison adds 0 or 1. The template is itself a root object, so 1 means that no failed
  // copy was left at the top level.
  for (std::size_t i = 0; i < scene.RootCount(); ++i) bareCopies += scene.GetRoot(i)->name() == "Bare Template";
  EXPECT_EQ(bareCopies, 1) << "the bare template left no copy";
}

TEST_F(PerFrameTest, AnEmptyListEndsTheWorkWithoutAWord) {
  PoolingExt::SetShouldPreloadOverTime(true);
  // The capture begins before Start, so a message logged on creation would be caught too, at
  // whatever level.
  engine::LogCapture log;
  auto* w = Start({}, 10, 0);
  TotalsOver(3, coinTemplate);
  EXPECT_EQ(w->PendingEntries(), 0u);
  EXPECT_TRUE(log.Entries().empty());
}
