// What a world promises: its parts are its own, made once, gone with it in
// an order that lets hooks and destructors still reach the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/core/InstanceSlot.h"
#include "engine/world/World.h"
#include "engine/reactive/WorldSubject.h"

namespace {

std::vector<std::string>* g_events = nullptr;  // where the parts below report; owned by each test

struct Counter {
  int value = 0;
};

template <int N>
struct Part {
  Part() { g_events->push_back("make " + std::to_string(N)); }
  ~Part() { g_events->push_back("drop " + std::to_string(N)); }
};

// A part whose constructor needs another: it is listed after it, so it goes first.
struct Dependent {
  Dependent() {
    engine::World::Current().Get<Part<1>>();
    g_events->push_back("make dependent");
  }
  ~Dependent() { g_events->push_back("drop dependent"); }
};

// Reports its destroy hook, and which world was current while it ran.
class Watcher : public engine::Component {
  ENGINE_COMPONENT(Watcher)
 public:
  engine::World* expected = nullptr;

 protected:
  void OnDestroy() override {
    if (g_events == nullptr) return;
    g_events->push_back(engine::World::TryCurrent() == expected ? "scene hook in its world" : "scene hook elsewhere");
  }
};

// A part whose destructor asks for a part nobody made.
struct NeverMade {};
struct LateAsker {
  ~LateAsker() { engine::World::Current().Get<NeverMade>(); }
};

constexpr engine::WorldSubject<int, struct TestStream> kStream{};
constexpr engine::InstanceSlot<Watcher> kWatcherSlot{};

}  // namespace

TEST(World, GetMakesOnePartPerWorldOnFirstUse) {
  engine::World a;
  engine::World b;
  EXPECT_EQ(a.Find<Counter>(), nullptr);
  a.Get<Counter>().value = 3;
  EXPECT_EQ(&a.Get<Counter>(), a.Find<Counter>());
  EXPECT_EQ(a.Get<Counter>().value, 3);
  EXPECT_EQ(b.Get<Counter>().value, 0) << "worlds share nothing";
}

// Many kinds of part: more than the world keeps at hand, so the later ones
// are found the long way.
template <std::size_t N>
struct Many {
  std::size_t n = N;
};

template <std::size_t... N>
bool EveryPartIsItsOwn(engine::World& world, std::index_sequence<N...>) {
  // Arrays, not folds: 300 terms nest deeper than clang allows a fold.
  const bool made[] = {(world.Find<Many<N>>() == nullptr)...};
  const bool kept[] = {(&world.Get<Many<N>>() == world.Find<Many<N>>() && world.Get<Many<N>>().n == N)...};
  const auto all = [](const auto& flags) { return std::all_of(std::begin(flags), std::end(flags), [](bool f) { return f; }); };
  return all(made) && all(kept);
}

TEST(World, EveryKindOfPartIsFoundHoweverManyKindsThereAre) {
  constexpr auto kKinds = std::make_index_sequence<300>{};
  engine::World a;
  engine::World b;
  EXPECT_TRUE(EveryPartIsItsOwn(a, kKinds));
  EXPECT_TRUE(EveryPartIsItsOwn(b, kKinds)) << "worlds share nothing";
  EXPECT_NE(&a.Get<Many<299>>(), &b.Get<Many<299>>());
}

TEST(World, SceneGoesFirstWithTheWorldCurrentThenPartsInReverseOrder) {
  std::vector<std::string> events;
  g_events = &events;
  {
    engine::World world;
    {
      engine::World::Scope current(world);
      world.Get<Part<2>>();
      world.Get<Dependent>();
      world.Get<Part<3>>();
      auto* o = world.GetScene().CreateObject("watched");
      o->AddComponent<Watcher>()->expected = &world;
    }
    events.push_back("world goes");
  }
  g_events = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{"make 2", "make 1", "make dependent", "make 3", "world goes",
                                              "scene hook in its world", "drop 3", "drop dependent", "drop 1",
                                              "drop 2"}));
}

// Lives in a routine's frame and points into a part made after the
// dispatcher's lists, as the update scheduler's alive flags do.
struct FrameLocal {
  Part<4>* part;
  explicit FrameLocal(Part<4>* p) : part(p) {}
  FrameLocal(FrameLocal&& o) noexcept : part(std::exchange(o.part, nullptr)) {}
  ~FrameLocal() {
    if (part != nullptr) g_events->push_back("frame local goes");
  }
};

engine::MicroRoutine Forever(FrameLocal local) {
  (void)local;
  for (;;) co_await engine::NextPhase{};
}

TEST(World, RoutineFramesGoBeforeThePartsTheirLocalsPointInto) {
  std::vector<std::string> events;
  g_events = &events;
  {
    engine::World world;
    engine::World::Scope current(world);
    engine::Dispatcher::Count(engine::DispatchPhase::Frame);  // the dispatcher's lists: an early part
    engine::Dispatcher::Start(engine::DispatchPhase::Frame, Forever(FrameLocal(&world.Get<Part<4>>())));
    engine::Dispatcher::Run(engine::DispatchPhase::Frame);
  }
  g_events = nullptr;
  EXPECT_EQ(events, (std::vector<std::string>{"make 4", "frame local goes", "drop 4"}));
}

TEST(World, APartNeverMadeAskedForWhileThePartsGoIsAnErrorThatNamesIt) {
  EXPECT_DEATH(
      {
        engine::World world;
        engine::World::Scope current(world);
        world.Get<LateAsker>();
      },
      "World::Get<.*NeverMade>\\(\\) while the world's parts are going");
}

TEST(World, ScopesNestAndRestoreThePreviousWorld) {
  engine::World* before = engine::World::TryCurrent();
  engine::World outer;
  engine::World inner;
  {
    engine::World::Scope a(outer);
    EXPECT_EQ(&engine::World::Current(), &outer);
    {
      engine::World::Scope b(inner);
      EXPECT_EQ(&engine::World::Current(), &inner);
      EXPECT_EQ(&engine::Scene::Current(), &inner.GetScene());
    }
    EXPECT_EQ(&engine::World::Current(), &outer);
  }
  EXPECT_EQ(engine::World::TryCurrent(), before);
}

TEST(World, StreamsClocksAndInstancesBelongToTheCurrentWorld) {
  engine::World a;
  engine::World b;
  std::vector<int> heardInA;
  engine::Subscription sub;
  {
    engine::World::Scope current(a);
    sub = kStream.Subscribe([&](int v) { heardInA.push_back(v); });
    engine::Time::BeginFrame(0.5f);
    kWatcherSlot.Set(engine::Scene::Current().CreateObject("w")->AddComponent<Watcher>());
  }
  {
    engine::World::Scope current(b);
    kStream.OnNext(1);
    EXPECT_EQ(kStream.SubscriberCount(), 0u);
    EXPECT_EQ(engine::Time::time(), 0.0);
    EXPECT_EQ(kWatcherSlot.Get(), nullptr);
  }
  {
    engine::World::Scope current(a);
    kStream.OnNext(2);
    EXPECT_EQ(engine::Time::time(), 0.5);
    ASSERT_NE(kWatcherSlot.Get(), nullptr);
    engine::Scene::Current().Destroy(kWatcherSlot.Get()->sceneObject());
    EXPECT_EQ(kWatcherSlot.Get(), nullptr) << "a destroyed instance reads as none";
  }
  EXPECT_EQ(heardInA, std::vector<int>{2});
}
