// The generic pooler through PoolingExt, as the coin effect and the progress
// bar use it: taking, giving back, pre-warming, trimming, and what it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "pooling/AutoPooler.h"
#include "pooling/GenericPooler.h"
#include "pooling/PoolingExt.h"
#include "support/Frames.h"
#include "pooling/PoolTestElements.h"

using Pooling::GenericPool;
using Pooling::GenericPooler;
using Pooling::PoolingExt;
using pooltest::Coin;

namespace {

// Each test gets a fresh fixture whose members are built in order: scene, pooler, then template.
// Requests go through PoolingExt, which uses the pooler created last, while the checks ask this
// fixture's own pooler. The two agree until a test creates a second pooler or destroys this one.
struct GenericPoolerTest : ::testing::Test {
  engine::Scene& scene = engine::Scene::Current();
  GenericPooler* pooler = pooltest::MakePooler<GenericPooler>();
  engine::SceneObject* coinTemplate = pooltest::Template<Coin>("Coin");

  // Dereferences the lookup, so a pool must already exist: take a coin or pre-warm first, and do
  // not call it once the template is destroyed.
  GenericPool& CoinPool() { return *pooler->FindPool(coinTemplate); }
  // Returns null when the request is refused, which several tests below rely on.
  Coin* TakeCoin() { return PoolingExt::Pool<Coin>(coinTemplate); }
  // Comparing this count before and after a request shows whether a copy was made or left behind
  // in the scene.
  std::size_t TopLevelCount() const { return scene.RootCount(); }
};

}  // namespace

TEST_F(GenericPoolerTest, TwoRequestsMakeTwoCopiesAndGivenBackBothAreReusedWithoutAThird) {
  Coin* a = TakeCoin();
  Coin* b = TakeCoin();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_NE(a->sceneObject(), coinTemplate) << "the template itself is never handed out";
  EXPECT_TRUE(a->IsCommissioned());
  EXPECT_EQ(a->commissions, 1);
  EXPECT_EQ(CoinPool().InUseElementsCount(), 2);

  a->Decommission();
  b->Decommission();
  EXPECT_FALSE(a->sceneObject()->activeSelf()) << "the element hides itself";
  EXPECT_EQ(CoinPool().AvailableElementsCount(), 2);

  // Counted once both copies exist, so a third copy would raise the number.
  const std::size_t objects = TopLevelCount();
  Coin* first = TakeCoin();
  Coin* second = TakeCoin();
  // Reuse is first in, first out: a was given back before b, so a comes out before b.
  EXPECT_EQ(first, a) << "the one given back first comes out first";
  EXPECT_EQ(second, b);
  EXPECT_EQ(TopLevelCount(), objects) << "no third copy";
  EXPECT_TRUE(a->sceneObject()->activeSelf());
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 2);
}

// Pre-warming makes copies that already know their pool but are inactive and not commissioned. The
// commission counter stays at 0, so any work an element does when handed out has not run yet.
TEST_F(GenericPoolerTest, InitializeObjectsMakesInactiveAvailableElementsAtThePosition) {
  const glm::vec3 p(5.0f, 6.0f, 7.0f);
  pooler->InitializeObjects(coinTemplate, 3, p, false);
  GenericPool& pool = CoinPool();
  EXPECT_EQ(pool.AvailableElementsCount(), 3);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 3);
  int seen = 0;
  pool.ForEachAvailable([&](Pooling::IGenericPoolElement& e) {
    ++seen;
    EXPECT_FALSE(e.sceneObject()->activeSelf());
    EXPECT_EQ(e.sceneObject()->GetPosition(), p);
    EXPECT_FALSE(e.IsCommissioned());
    EXPECT_EQ(e.PoolRef(), pool.Id());
    // The cast is valid because this pool's elements are copies of a Coin template.
    EXPECT_EQ(static_cast<Coin&>(e).commissions, 0) << "made ahead, not handed out";
  });
  EXPECT_EQ(seen, 3);

  pooler->InitializeObjects(coinTemplate, 0, p, false);
  EXPECT_EQ(pool.GetTotalObjectCount(), 3) << "a count below 1 makes nothing";
}

// Sustaining trims a surplus and fills a shortage, counting only available elements. With 5
// available and a count of 2, three are destroyed; with 2 and a count of 5, three are made. A
// count of 0 is the exception: the last row keeps its 3 elements instead of emptying the pool.
TEST_F(GenericPoolerTest, SustainPoolBringsTheAvailableCountToExactlyTheCount) {
  struct Case {
    int available, count, expected, destroyed;
  } cases[] = {{5, 2, 2, 3}, {2, 5, 5, 0}, {4, 4, 4, 0}, {0, 3, 3, 0}, {3, 0, 3, 0}};
  for (const Case& c : cases) {
    engine::SceneObject* tmpl = pooltest::Template<Coin>("Sustained");
    // Each row has its own template and so its own pool. With nothing available the pre-warm is
    // skipped, so in the row starting at 0 SustainPool has to create the pool itself.
    if (c.available > 0) pooler->InitializeObjects(tmpl, c.available, glm::vec3(0.0f), false);
    // Remembers the elements from before the call, so destroyed ones can be told from ones added
    // by it.
    std::vector<Coin*> before;
    if (GenericPool* pool = pooler->FindPool(tmpl))
      pool->ForEachAvailable([&](Pooling::IGenericPoolElement& e) { before.push_back(static_cast<Coin*>(&e)); });

    pooler->SustainPool(tmpl, c.count, glm::vec3(1.0f), false);

    // Looked up again, because the pool may not have existed before SustainPool.
    GenericPool* pool = pooler->FindPool(tmpl);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableElementsCount(), c.expected) << c.available << " -> " << c.count;
    int gone = 0;
    // Must run before the next frame: a destroyed coin is still in memory until then, so IsAlive
    // can be asked. After RunFrames these pointers would dangle.
    for (Coin* coin : before) gone += coin->IsAlive() ? 0 : 1;
    EXPECT_EQ(gone, c.destroyed) << c.available << " -> " << c.count;
    testing_support::RunFrames(1);  // the trimmed ones are freed
    EXPECT_EQ(pool->GetTotalObjectCount(), c.expected);
  }
}

TEST_F(GenericPoolerTest, GivingBackTwiceLeavesTheElementOnceAvailable) {
  Coin* coin = TakeCoin();
  EXPECT_TRUE(pooler->ReturnToPool(*coin));
  // The second return also answers true, since the element is where the caller wants it, but it
  // must not be listed a second time.
  EXPECT_TRUE(pooler->ReturnToPool(*coin));
  EXPECT_EQ(CoinPool().AvailableElementsCount(), 1);
  // The first take empties the pool, so the second has to make a new coin. A duplicate entry would
  // hand the same coin to both takers.
  EXPECT_EQ(TakeCoin(), coin);
  EXPECT_NE(TakeCoin(), coin) << "handed to one taker only";
}

TEST_F(GenericPoolerTest, AnElementDestroyedWhileHandedOutLeavesItsPool) {
  Coin* kept = TakeCoin();
  Coin* lost = TakeCoin();
  ASSERT_EQ(pooler->GetTotalObjectCount(coinTemplate), 2);
  // The coin is destroyed without being given back, so the pool has to drop it by itself. The
  // total is read a frame later, once the object is gone.
  scene.Destroy(lost->sceneObject());
  testing_support::RunFrames(1);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 1);
  EXPECT_TRUE(CoinPool().IsInUse(*kept));
}

// Destruction takes effect at the end of the frame, so the pool still lists a dead element until
// then. Taking must therefore check that an element is alive and make a new one if it is not.
TEST_F(GenericPoolerTest, AnAvailableElementDestroyedThisFrameIsNeverHandedOut) {
  Coin* coin = TakeCoin();
  coin->Decommission();
  scene.Destroy(coin->sceneObject());
  Coin* next = TakeCoin();  // same frame: the destroyed one is still in memory
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, coin);
  EXPECT_TRUE(next->IsAlive());
}

TEST_F(GenericPoolerTest, AnElementOfARecreatedPoolerIsRefusedInsteadOfJoiningAnotherTemplate) {
  Coin* old = TakeCoin();
  // Kept for comparison with the identity that the second pooler gives its first pool.
  const std::int32_t oldRef = old->PoolRef();
  scene.Destroy(pooler->sceneObject());
  // The frame completes the teardown of the pooler. The coin handed out is a separate object and
  // survives, still carrying the old pool reference.
  testing_support::RunFrames(1);

  GenericPooler* second = pooltest::MakePooler<GenericPooler>("Pools 2");
  engine::SceneObject* other = pooltest::Template<Coin>("Other Coin");
  Coin* fresh = PoolingExt::Pool<Coin>(other);
  ASSERT_NE(fresh, nullptr);
  // If each pooler numbered its pools from the start, the old coin's reference would match this
  // new pool, and a coin of one template would be filed under another.
  EXPECT_NE(fresh->PoolRef(), oldRef) << "pool identities are unique in the world, not per pooler";

  engine::LogCapture log;
  // Decommissioning makes the coin give itself back, so the refusal is reached by the ordinary
  // route rather than by a direct call to the pooler.
  old->Decommission();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "which is not one of this pooler's")) << "refused, and said so";
  EXPECT_EQ(second->FindPool(other)->AvailableElementsCount(), 0) << "nothing of another template got in";
  EXPECT_EQ(second->GetTotalObjectCount(other), 1);
}

TEST_F(GenericPoolerTest, AnElementOfAnotherPoolOfTheSamePoolerIsRefused) {
  engine::SceneObject* other = pooltest::Template<Coin>("Other Coin");
  Coin* coin = TakeCoin();
  Coin* stranger = PoolingExt::Pool<Coin>(other);
  // The forged reference leads the lookup to an existing pool, so the identity alone looks right.
  // The pool must also check that the element is one of its own.
  stranger->SetPoolRef(coin->PoolRef());  // lies about where it came from
  engine::LogCapture log;
  EXPECT_FALSE(pooler->ReturnToPool(*stranger));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not an element of the pool of Coin"));
  // The pool's one real coin is still handed out, so anything available here would be the
  // stranger.
  EXPECT_EQ(CoinPool().AvailableElementsCount(), 0);
}

TEST_F(GenericPoolerTest, ADestroyedPoolerIsNoLongerUsed) {
  Coin* coin = TakeCoin();
  scene.Destroy(pooler->sceneObject());
  // No frame has run yet, so the lookup itself must pass over a pooler that is marked as
  // destroyed.
  EXPECT_EQ(PoolingExt::GenericPooler(), nullptr) << "at once, not at the end of the frame";
  engine::LogCapture log;
  EXPECT_EQ(TakeCoin(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolingExt:: No generic pooler in the scene; no element of Coin"));
  // Without a pooler, TryReturnToPool answers false and RemoveFromPool does nothing, both without
  // logging. The single error counted below comes from TakeCoin.
  EXPECT_FALSE(PoolingExt::TryReturnToPool(*coin));
  PoolingExt::RemoveFromPool(*coin);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "the quiet calls stay quiet";
  testing_support::RunFrames(1);  // torn down: the pools let go of their elements
  // The coin outlives its pool, so its pointer to the pool has to be cleared during teardown or it
  // would dangle.
  EXPECT_EQ(coin->OwningPool(), nullptr);
}

TEST_F(GenericPoolerTest, BadRequestsAreLoggedAndLeaveNothingBehind) {
  engine::SceneObject* bare = scene.CreateObject("Bare Template");
  // A Spark template does have a pool element, just not a Coin, so this row gets past the check
  // that stops the bare template and fails on the type instead.
  engine::SceneObject* spark = pooltest::Template<pooltest::Spark>("Spark");
  struct Case {
    const char* what;
    engine::SceneObject* tmpl;
    engine::LogLevel level;
    const char* message;
  } cases[] = {
      {"no template", nullptr, engine::LogLevel::Warning, "GenericPooler:: Asked for a pool of no template"},
      {"no pool element", bare, engine::LogLevel::Warning, "GenericPool:: Bare Template has no pool element"},
      {"another element type", spark, engine::LogLevel::Error,
       "GenericPool:: The elements of Spark are not of the type asked for"},
  };
  for (const Case& c : cases) {
    // Counted anew for each row, so a copy left behind by one row cannot hide or cause a failure
    // in the next.
    const std::size_t objects = TopLevelCount();
    engine::LogCapture log;
    EXPECT_EQ(PoolingExt::Pool<Coin>(c.tmpl), nullptr) << c.what;
    EXPECT_TRUE(log.Contains(c.level, c.message)) << c.what;
    EXPECT_EQ(TopLevelCount(), objects) << c.what << ": no copy is left in the scene";
  }
  // A refused template must not gain elements, and asking for the total of a null template gives
  // 0.
  EXPECT_EQ(pooler->GetTotalObjectCount(bare), 0);
  EXPECT_EQ(pooler->GetTotalObjectCount(nullptr), 0);
}

// Elements are first asked to decommission themselves, as the coins' counter shows. Any that
// remain in use afterwards, like the Stubborn one, are moved back by the pool itself, so no
// element stays in use or drops out of the count.
TEST_F(GenericPoolerTest, ForceDecommissionAllLeavesNothingInUseAndLosesNothing) {
  engine::SceneObject* stubbornTemplate = pooltest::Template<pooltest::Stubborn>("Stubborn");
  Coin* a = TakeCoin();
  Coin* b = TakeCoin();
  auto* s = PoolingExt::Pool<pooltest::Stubborn>(stubbornTemplate);
  ASSERT_TRUE(a && b && s);
  PoolingExt::ForceDecommissionAll();
  EXPECT_EQ(a->decommissions, 1);
  EXPECT_FALSE(a->sceneObject()->activeSelf());
  EXPECT_EQ(CoinPool().AvailableElementsCount(), 2);
  GenericPool* stubbornPool = pooler->FindPool(stubbornTemplate);
  EXPECT_FALSE(stubbornPool->HasInUseElements());
  EXPECT_EQ(stubbornPool->AvailableElementsCount(), 1) << "one that did not give itself back is not lost";
  // Even an element that ignored the request must not still count as commissioned, or it would
  // wait in the pool looking as if it were in use.
  EXPECT_FALSE(s->IsCommissioned());
}

TEST_F(GenericPoolerTest, RemoveFromPoolForgetsTheElementAndAnUnknownOneIsIgnored) {
  Coin* coin = TakeCoin();
  PoolingExt::RemoveFromPool(*coin);
  // A removed element no longer belongs to a pool, but it is not destroyed: the coin is used again
  // below.
  EXPECT_EQ(coin->OwningPool(), nullptr);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 0);
  PoolingExt::RemoveFromPool(*coin);  // no longer anywhere: nothing happens
  // This template was never requested, so its coin has never belonged to a pool.
  engine::SceneObject* loose = pooltest::Template<Coin>("Loose");
  PoolingExt::RemoveFromPool(*loose->GetComponent<Coin>());
  // Only the first coin's pool exists. It stays registered though it is now empty, and removing an
  // unknown element does not create one.
  EXPECT_EQ(pooler->PoolCount(), 1u);
}

TEST_F(GenericPoolerTest, ThePoolOfADestroyedTemplateDoesNotAnswerForANewOne) {
  engine::SceneObject* tmpl = pooltest::Template<Coin>("Short-lived");
  pooler->InitializeObjects(tmpl, 2, glm::vec3(0.0f), false);
  GenericPool* oldPool = pooler->FindPool(tmpl);
  ASSERT_NE(oldPool, nullptr);
  // No frame runs after this, so the pointer still refers to memory and the lookup has to notice
  // that the object is destroyed. Otherwise a later object at the same address could be served
  // from the old pool.
  scene.Destroy(tmpl);
  EXPECT_EQ(pooler->FindPool(tmpl), nullptr) << "a destroyed template has no pool";
  EXPECT_EQ(PoolingExt::Pool<Coin>(tmpl), nullptr);
}

TEST_F(GenericPoolerTest, AnElementGoesBackToThePoolThatHandedItOutWhileItsPoolerExists) {
  Coin* coin = TakeCoin();
  // From here PoolingExt hands new requests to this pooler, while the coin already out belongs to
  // the fixture's one.
  GenericPooler* later = pooltest::MakePooler<GenericPooler>("Later Pools");
  ASSERT_EQ(PoolingExt::GenericPooler(), later) << "the one created last is used";
  engine::LogCapture log;
  coin->Decommission();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(CoinPool().AvailableElementsCount(), 1) << "home, not refused by the newer pooler";
  // Read before the last take, which makes the newer pooler create its first pool.
  EXPECT_EQ(later->PoolCount(), 0u);
  // The older pool has a coin waiting, but the request goes to the newer pooler, which makes its
  // own copy.
  EXPECT_EQ(TakeCoin()->OwningPool()->Owner(), later) << "new requests go to the current pooler";
}

TEST_F(GenericPoolerTest, ATemplateDestroyedAfterItsRequestsIsNotServedFromItsOldPool) {
  Coin* first = TakeCoin();
  first->Decommission();
  // The repeated request comes before the destruction, so anything remembered about this template
  // from earlier requests must be dropped as well.
  ASSERT_EQ(TakeCoin(), first) << "asked again, served from its pool";
  first->Decommission();
  scene.Destroy(coinTemplate);
  const std::size_t objects = TopLevelCount();
  engine::LogCapture log;
  EXPECT_EQ(TakeCoin(), nullptr);
  // A destroyed template is treated like a null one, so the message is the same.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GenericPooler:: Asked for a pool of no template"));
  EXPECT_FALSE(first->IsCommissioned()) << "the waiting coin stays where it is";
  EXPECT_EQ(TopLevelCount(), objects);
}

TEST_F(GenericPoolerTest, GenericAndAutoRequestsOfOneTemplateKeepToTheirOwnPoolers) {
  auto* automatic = pooltest::MakePooler<Pooling::AutoPooler>("Auto Pools");
  std::vector<Coin*> generic, autoCoins;
  // Alternating the two kinds of request means that an answer remembered for one pooler would be
  // handed to the other if the two were mixed up.
  for (int i = 0; i < 2; ++i) {  // interleaved, each time a new copy
    generic.push_back(TakeCoin());
    autoCoins.push_back(PoolingExt::AutoPool<Coin>(coinTemplate));
  }
  for (Coin* c : generic) {
    EXPECT_EQ(c->OwningPool()->Owner(), pooler);
    EXPECT_FALSE(c->UsesAutoPool());
  }
  for (Coin* c : autoCoins) {
    EXPECT_EQ(c->OwningPool()->Owner(), automatic);
    EXPECT_TRUE(c->UsesAutoPool()) << "made by the auto pooler, whichever way the request came";
  }
  // Both groups are given back in the order they were taken, which fixes the order expected below.
  for (Coin* c : generic) c->Decommission();
  for (Coin* c : autoCoins) c->Decommission();
  // Alternates again, now with elements waiting: each pooler returns its own coins, oldest first,
  // and the totals of 2 show that neither made another copy.
  EXPECT_EQ(PoolingExt::AutoPool<Coin>(coinTemplate), autoCoins[0]);
  EXPECT_EQ(TakeCoin(), generic[0]);
  EXPECT_EQ(PoolingExt::AutoPool<Coin>(coinTemplate), autoCoins[1]);
  EXPECT_EQ(TakeCoin(), generic[1]);
  EXPECT_EQ(pooler->GetTotalObjectCount(coinTemplate), 2);
  EXPECT_EQ(automatic->GetTotalObjectCount(coinTemplate), 2);
}

TEST_F(GenericPoolerTest, AnElementGivenBackTwiceAfterANewerPoolerRegisteredIsQuietlyHome) {
  Coin* coin = TakeCoin();
  // Registered while the coin is out, so both returns have to follow the coin's own pool rather
  // than the current pooler.
  pooltest::MakePooler<GenericPooler>("Later Pools");
  engine::LogCapture log;
  EXPECT_TRUE(PoolingExt::ReturnToPool(*coin));
  EXPECT_TRUE(PoolingExt::ReturnToPool(*coin)) << "already home: harmless";
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(CoinPool().AvailableElementsCount(), 1);
}

// The quick way back is open only while the pooler is enabled and active;
// whatever happened to the pooler, the answer is the one the full checks give.
TEST_F(GenericPoolerTest, AGiveBackIsAnsweredByWhatBecameOfThePooler) {
  // Each row takes a coin, does something to the pooler or the coin, then gives the coin back. The
  // lambdas capture nothing, since act is a plain function pointer, so what they need comes in as
  // parameters.
  struct Case {
    const char* what;
    void (*act)(GenericPooler& pooler, Coin& coin, GenericPool& other);
    bool home;
    const char* message;  // logged when refused, as a warning or an error
  };
  const Case cases[] = {
      {"left alone", [](GenericPooler&, Coin&, GenericPool&) {}, true, nullptr},
      {"disabled", [](GenericPooler& p, Coin&, GenericPool&) { p.SetEnabled(false); }, true, nullptr},
      {"its object deactivated", [](GenericPooler& p, Coin&, GenericPool&) { p.sceneObject()->SetActive(false); },
       true, nullptr},
      {"disabled and enabled again",
       [](GenericPooler& p, Coin&, GenericPool&) {
         // Switching off and on again must leave the pooler taking elements back as before.
         p.SetEnabled(false);
         p.SetEnabled(true);
       },
       true, nullptr},
      {"destroyed", [](GenericPooler& p, Coin&, GenericPool&) { engine::Scene::Current().Destroy(&p); }, false,
       "PoolingExt:: No generic pooler to take back Coin"},
      {"disabled, then destroyed",
       [](GenericPooler& p, Coin&, GenericPool&) {
         p.SetEnabled(false);
         // Destroys only the component, while the row below destroys the object that holds it.
         // Both must end in the same refusal.
         engine::Scene::Current().Destroy(&p);
       },
       false, "PoolingExt:: No generic pooler to take back Coin"},
      {"its object deactivated, then destroyed",
       [](GenericPooler& p, Coin&, GenericPool&) {
         // An inactive pooler still takes elements back, so it is the destruction on the next line
         // that causes the refusal.
         p.sceneObject()->SetActive(false);
         engine::Scene::Current().Destroy(p.sceneObject());
       },
       false, "PoolingExt:: No generic pooler to take back Coin"},
      {"the coin naming another pool",
       [](GenericPooler&, Coin& c, GenericPool& other) { c.SetPoolRef(other.Id()); }, false,
       "is not an element of the pool of Other Coin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous row's objects, including those the fixture made, so pooler and
    // coinTemplate are assigned again before TakeCoin and CoinPool read them.
    scene.Clear();
    pooler = pooltest::MakePooler<GenericPooler>();
    coinTemplate = pooltest::Template<Coin>("Coin");
    engine::SceneObject* otherTemplate = pooltest::Template<Coin>("Other Coin");
    Coin* coin = TakeCoin();
    // Makes sure the second pool exists, because its lookup is dereferenced when act is called.
    ASSERT_NE(PoolingExt::Pool<Coin>(otherTemplate), nullptr);
    // Taken before act, since a destroyed pooler may no longer answer the lookup. No frame runs in
    // this row, so the pool can still be read afterwards.
    GenericPool& pool = CoinPool();
    c.act(*pooler, *coin, *pooler->FindPool(otherTemplate));
    // Starts after act, so only what the give-back logs is judged.
    engine::LogCapture log;
    EXPECT_EQ(PoolingExt::ReturnToPool(*coin), c.home);
    // One coin was taken from this pool: if it goes home, one is available and none in use; if
    // refused, none is available and the coin is still in use.
    EXPECT_EQ(pool.AvailableElementsCount(), c.home ? 1 : 0);
    EXPECT_EQ(pool.IsInUse(*coin), !c.home) << "a refused coin stays where it was";
    if (c.message == nullptr) {
      EXPECT_TRUE(log.Entries().empty());
    } else {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message) || log.Contains(engine::LogLevel::Warning, c.message))
          << "refused, and said so";
    }
  }
}
