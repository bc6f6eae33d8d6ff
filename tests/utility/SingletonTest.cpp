// Single-instance components: the searched-for Singleton and the
// self-registering SingleInstance, both kept per world.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/world/World.h"
#include "support/Frames.h"
#include "utility/SingleInstance.h"
#include "utility/Singleton.h"

namespace {

// Passing its own type to the base lets Instance return a Player pointer. Nothing here registers
// the object, so it is known only after a search has found it.
class Player : public Utility::Singleton<Player> {
  ENGINE_COMPONENT(Player)
};

// Unlike Player it is never searched for: Instance gives whichever object last called
// RegisterInstance.
class Service : public engine::Component, public Utility::SingleInstance<Service> {
  ENGINE_COMPONENT(Service)
 public:
  // Runs the protected creation hook again from a test, which registers this object anew.
  void ReStart() { OnCreate(); }

 protected:
  void OnCreate() override { RegisterInstance(); }
};

template <class T>
T* Make(const char* name, bool active = true) {
  engine::SceneObject* o = engine::Scene::Current().CreateObject(name);
  // The active state is set before the component is added, so a hidden one is never active, not
  // even briefly.
  o->SetActive(active);
  return o->AddComponent<T>();
}

}  // namespace

TEST(Singleton, WithNoneInTheSceneIsNoneEveryTimeAndSearchesAgain) {
  EXPECT_EQ(Player::Instance(), nullptr);
  EXPECT_FALSE(Player::ObjectExists());
  Make<Player>("hidden", false);
  EXPECT_EQ(Player::Instance(), nullptr) << "an inactive one is not found";
  Player* p = Make<Player>("player");
  // ObjectExists does not search, so it stays false until a call to Instance has found the player.
  EXPECT_FALSE(Player::ObjectExists()) << "nothing registers itself";
  EXPECT_EQ(Player::Instance(), p) << "the next read searches again";
  EXPECT_TRUE(Player::ObjectExists());
  EXPECT_EQ(Player::InstanceNoVerbose(), p);
}

TEST(Singleton, KeepsWhatItFoundUntilThatObjectIsDestroyed) {
  Player* first = Make<Player>("first");
  ASSERT_EQ(Player::Instance(), first);
  Player* second = Make<Player>("second");
  EXPECT_EQ(Player::Instance(), first) << "kept, not searched again";
  engine::Scene::Current().Destroy(first->sceneObject());
  EXPECT_FALSE(Player::ObjectExists()) << "a destroyed instance does not exist, even before it is freed";
  // The kept object is gone, so this read searches again, and must pass over the first one
  // although it has not been freed yet.
  EXPECT_EQ(Player::Instance(), second);
  // A frame lets the destroyed object be freed, after which the answer must be the same.
  testing_support::RunFrames(1);
  EXPECT_EQ(Player::Instance(), second);
}

TEST(SingleInstance, TheOneCreatedOrRestartedLastWinsAndADestroyedOneIsNone) {
  EXPECT_EQ(Service::Instance(), nullptr);
  Service* a = Make<Service>("a");
  Service* b = Make<Service>("b");
  EXPECT_EQ(Service::Instance(), b);
  a->ReStart();
  EXPECT_EQ(Service::Instance(), a);
  // Service b is still alive at this point, yet it does not take over, because b's registration
  // was replaced when a restarted.
  engine::Scene::Current().Destroy(a->sceneObject());
  EXPECT_EQ(Service::Instance(), nullptr) << "no search: the registered one is gone";
}

TEST(SingleInstance, EachWorldHasItsOwn) {
  Service* here = Make<Service>("here");
  Player* player = Make<Player>("player");
  ASSERT_EQ(Player::Instance(), player);
  {
    engine::World other;
    // While this scope lives, both lookups and Make work on the other world. At the closing brace
    // the first world is current again, with its instances untouched.
    engine::World::Scope current(other);
    EXPECT_EQ(Service::Instance(), nullptr);
    EXPECT_EQ(Player::Instance(), nullptr);
    Service* there = Make<Service>("there");
    EXPECT_EQ(Service::Instance(), there);
  }
  EXPECT_EQ(Service::Instance(), here);
  EXPECT_EQ(Player::Instance(), player);
}
