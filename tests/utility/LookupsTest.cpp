// Lookups by id of data assets and scene components, the data-asset
// directory, and finding the component that owns an object or a hit.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Ray.h"
#include "support/Frames.h"
#include "utility/RuntimeExt.h"
#include "utility/lookups/DataAssetLookup.h"
#include "utility/lookups/SceneComponentLookup.h"
#include "utility/lookups/SceneComponentToObjectLookup.h"
#include "utility/persistence/DataAssetLookup.h"
#include "utility/persistence/DataAssetLookupExt.h"
#include "utility/lookups/ComponentLookup.h"

using Persistence::Data::DataAssetLookupExt;
using Persistence::Data::IdentifiedDataAsset;

namespace {

// Tint and Tune add no members and differ in type alone, so a directory holding one of each can be
// asked for an asset as the wrong type.
struct Tint : IdentifiedDataAsset {
  using IdentifiedDataAsset::IdentifiedDataAsset;
};
struct Tune : IdentifiedDataAsset {
  using IdentifiedDataAsset::IdentifiedDataAsset;
};

std::shared_ptr<Tint> TintAsset(const char* name, const char* id) { return std::make_shared<Tint>(name, id); }

// The resource id reads -1 whatever is assigned, so tests can find a Spot by its string id alone.
// That id is empty until a test sets it, which has to happen before a lookup holding the component
// is activated.
class Spot : public engine::Component, public Utility::Lookups::IIdentified {
  ENGINE_COMPONENT(Spot)
 public:
  std::string id;
  const std::string& Id() const override { return id; }
  std::int32_t ResourceId() const override { return -1; }
  void SetResourceId(std::int32_t) override {}
};

// A named subclass, because the expected messages begin with the name of the concrete lookup type.
class TintLookup : public Utility::Lookups::DataAssetLookup<Tint> {};

}  // namespace

// The two indexes treat duplicates differently. With ids a, b, a at positions 0, 1, 2, the string
// "a" leads to the last item, while the number 0 still leads to the first.
TEST(DataAssetLookup, ALaterItemOfTheSameIdWinsAndResourceIdsAreListPositions) {
  TintLookup lookup;
  lookup.name = "Tints";
  auto a = TintAsset("A", "a"), b = TintAsset("B", "b"), c = TintAsset("C", "a");
  lookup.Items = {a, b, c};
  lookup.InitializeLookup();
  EXPECT_EQ(lookup.GetItem("a"), c.get());
  EXPECT_EQ(lookup.GetItem("b"), b.get());
  EXPECT_EQ(a->ResourceId(), 0);
  EXPECT_EQ(b->ResourceId(), 1);
  EXPECT_EQ(c->ResourceId(), 2);
  Tint* found = nullptr;
  EXPECT_TRUE(lookup.TryGetItem(0, found));
  EXPECT_EQ(found, a.get());
  // Position 3 is one past the last item. found still holds the first item from the call above, so
  // the null check below proves that a miss overwrites the out parameter.
  EXPECT_FALSE(lookup.TryGetItem(3, found));
  EXPECT_EQ(found, nullptr);
}

TEST(DataAssetLookup, InitialisingAgainOverwritesAndKeepsIdsNoLongerListed) {
  TintLookup lookup;
  auto a = TintAsset("A", "a"), b = TintAsset("B", "b"), a2 = TintAsset("A2", "a");
  lookup.Items = {a, b};
  lookup.InitializeLookup();
  // Only "a" is listed now. Its entry is replaced and "b" stays from the first pass, so a lookup
  // reused with another list answers for the ids of both.
  lookup.Items = {a2};
  lookup.InitializeLookup();
  EXPECT_EQ(lookup.GetItem("a"), a2.get());
  EXPECT_EQ(lookup.GetItem("b"), b.get()) << "not cleared first";
}

TEST(DataAssetLookup, EmptyEntriesAndItemsWithoutAnIdAreReportedAndTheRestRegistered) {
  TintLookup lookup;
  lookup.name = "Tints";
  auto noId = TintAsset("Nameless", ""), b = TintAsset("B", "b");
  // The broken entries come first, so b is registered only if the loop carries on past them, and
  // its resource id of 2 shows that they still use up their positions.
  lookup.Items = {nullptr, noId, b};
  engine::LogCapture log;
  lookup.InitializeLookup();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TintLookup:: (Tints)  Item @ Tints is null"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TintLookup:: (Tints)  Id in item Nameless is not set"));
  EXPECT_EQ(lookup.GetItem("b"), b.get()) << "the items after a broken one are still there";
  EXPECT_EQ(b->ResourceId(), 2);
  Tint* found = nullptr;
  EXPECT_TRUE(lookup.TryGetItem(1, found)) << "an item without an id keeps its place";
  EXPECT_EQ(found, noId.get());
  EXPECT_EQ(lookup.GetItem(""), noId.get()) << "and is found by its empty id";
}

TEST(DataAssetLookup, AMissFindsNothingAndTheChecksSayWhy) {
  TintLookup lookup;
  lookup.name = "Tints";
  lookup.InitializeLookup();
  EXPECT_EQ(lookup.GetItem("nope", true), nullptr);
  // Created after the miss above, so the count at the end covers the three checks alone: the two
  // passed true warn, and the one passed false stays silent.
  engine::LogCapture log;
  lookup.CheckNullEntries(true, std::string_view("nope"));
  lookup.CheckNullEntries(true, 7);
  lookup.CheckNullEntries(false, std::string_view("quiet"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "TintLookup:: (Tints)  Unable to retrieve item from Lookup, no such id - nope"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "TintLookup:: (Tints)  Unable to retrieve item from ResourceLookup, no such id - 7"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST(SceneComponentLookup, MapsItsItemsByIdWhenCreatedAndSkipsBrokenOnes) {
  engine::Scene& scene = engine::Scene::Current();
  auto spot = [&](const char* name, const char* id) {
    Spot* s = scene.CreateObject(name)->AddComponent<Spot>();
    s->id = id;
    return s;
  };
  Spot* door = spot("Door", "door");
  Spot* window = spot("Window", "window");
  Spot* unnamed = spot("Unnamed", "");
  Spot* doorToo = spot("Back Door", "door");
  engine::SceneObject* o = scene.CreateObject("Spots");
  // Switched off before the lookups are added, so that their Items can be filled in before
  // activation builds the maps.
  o->SetActive(false);
  auto* lookup = o->AddComponent<Utility::Lookups::SceneComponentLookup<Spot>>();
  auto* toObject = o->AddComponent<Utility::Lookups::SceneComponentToObjectLookup<Spot>>();
  lookup->Items = {door, window, nullptr, unnamed, doorToo};
  toObject->Items = lookup->Items;
  engine::LogCapture log;
  o->SetActive(true);
  // Two of the five entries are broken and both lookups get the same list, giving 2 x 2 = 4
  // errors. The repeated "door" id is not counted as one.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u) << "an empty entry and a missing id, in each lookup";
  EXPECT_EQ(lookup->GetItem("door"), doorToo) << "later duplicates win";
  EXPECT_EQ(lookup->GetItem("window"), window);
  EXPECT_EQ(lookup->GetItem("attic", true), nullptr);
  EXPECT_EQ(toObject->GetItem("window"), window->sceneObject());
  // No frame runs between this and the checks, so a lookup has to notice the destruction right
  // away, not once the object is freed.
  scene.Destroy(window->sceneObject());
  EXPECT_EQ(lookup->GetItem("window", true), nullptr) << "a destroyed item is not handed out";
  EXPECT_EQ(toObject->GetItem("window", true), nullptr);
}

namespace {

struct DirectoryTest : ::testing::Test {
  std::shared_ptr<Tint> warm = std::make_shared<Tint>("Warm", "tint.warm");
  std::shared_ptr<Tune> calm = std::make_shared<Tune>("Calm", "tune.calm");

  // Keeps the order a directory needs: inactive object, component, asset list, then activation,
  // which makes the directory usable. The component belongs to its scene object, so the returned
  // pointer must not be used once that object has been freed.
  Persistence::Data::DataAssetLookup* MakeDirectory(const char* name = "Directory") {
    engine::SceneObject* o = engine::Scene::Current().CreateObject(name);
    o->SetActive(false);
    auto* d = o->AddComponent<Persistence::Data::DataAssetLookup>();
    d->_allDataAssetLookup = std::make_shared<Persistence::Data::AllDataAssetLookup>();
    d->_allDataAssetLookup->name = "All Assets";
    // The order matters: warm gets resource id 0 and calm gets 1, the numbers the tests ask for.
    d->_allDataAssetLookup->Items = {warm, calm};
    o->SetActive(true);
    return d;
  }
};

}  // namespace

TEST_F(DirectoryTest, FindsAssetsByIdAndResourceIdAsTheTypeAskedFor) {
  auto* directory = MakeDirectory();
  EXPECT_EQ(DataAssetLookupExt::Instance(), directory);
  EXPECT_EQ(DataAssetLookupExt::GetDataAsset<Tint>("tint.warm"), warm.get());
  EXPECT_EQ(DataAssetLookupExt::GetDataAsset<Tune>(1), calm.get());
  EXPECT_EQ(DataAssetLookupExt::GetDataAsset<Tint>("tune.calm"), nullptr) << "found, but not a Tint";
  // Starts out non-null so that the null check after the failed call means something: an asset of
  // the wrong type counts as a miss and clears the out parameter.
  Tint* tint = warm.get();
  EXPECT_FALSE(DataAssetLookupExt::TryGetDataAsset<Tint>("tune.calm", tint));
  EXPECT_EQ(tint, nullptr);
  EXPECT_TRUE(DataAssetLookupExt::TryGetDataAsset<Tint>(0, tint));
  EXPECT_EQ(tint, warm.get());
  EXPECT_EQ(directory->GetItem("missing", true), nullptr);
  EXPECT_EQ(directory->GetItem(42, true), nullptr);
}

TEST_F(DirectoryTest, TheDirectoryIsNotUsedOnceItsComponentIsDestroyed) {
  auto* directory = MakeDirectory();
  // Until the next frame the component is destroyed but not yet freed, and callers must already
  // find no directory. The frame run further down covers the time after it is freed.
  engine::Scene::Current().Destroy(directory->sceneObject());
  EXPECT_EQ(DataAssetLookupExt::Instance(), nullptr);
  engine::LogCapture log;
  EXPECT_EQ(DataAssetLookupExt::GetDataAsset<Tint>("tint.warm"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "DataAssetLookup:: Instance not found. Make sure it exists in the scene"));
  testing_support::RunFrames(1);  // freed: still nothing, and no dangling use
  Tint* tint = nullptr;
  EXPECT_FALSE(DataAssetLookupExt::TryGetDataAsset<Tint>("tint.warm", tint));
}

// The current directory is reached through static calls, not through the fixture, so this test
// expects that none made by another test still counts as current.
TEST_F(DirectoryTest, BeforeAnyDirectoryLookupsMissWithAnError) {
  engine::LogCapture log;
  EXPECT_EQ(DataAssetLookupExt::GetDataAsset<Tint>(0), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(DirectoryTest, TheLastCreatedDirectoryIsTheCurrentOne) {
  MakeDirectory("First");
  auto* second = MakeDirectory("Second");
  EXPECT_EQ(DataAssetLookupExt::Instance(), second);
  engine::LogCapture log;
  second->CheckNullEntries(true, std::string_view("x"));
  second->CheckNullEntries(true, 9);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "DataAssetLookup:: (Second)  Unable to retrieve item from lookup, no such id - x"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "DataAssetLookup:: (Second)  Unable to retrieve item from lookup, no such id hash - 9"));
}

TEST(ComponentLookup, FindsTheOwnerOfAHitColliderOnAChildObject) {
  engine::Scene& scene = engine::Scene::Current();
  engine::SceneObject* table = scene.CreateObject("Table");
  Spot* owner = table->AddComponent<Spot>();
  engine::SceneObject* leg = scene.CreateObject("Leg", table);
  // Five units along z puts the leg's box in the path of the ray, which starts at the origin and
  // points along +z.
  leg->localPosition = {0.0f, 0.0f, 5.0f};
  auto* collider = leg->AddComponent<engine::BoxCollider>();
  collider->size = glm::vec3(1.0f);
  engine::BoxCollider* hit = engine::Input::Raycast(engine::Ray{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)});
  ASSERT_EQ(hit, collider);
  EXPECT_EQ(Referencing::ComponentLookup::GetPhysRef<Spot>(hit), owner);
  Spot* found = nullptr;
  EXPECT_TRUE(Referencing::ComponentLookup::TryGetPhysRef<Spot>(leg, found));
  EXPECT_EQ(found, owner);
  // The cast gives the null pointer a type, so the scene object form is called. found still holds
  // owner here, and the next check shows that it is cleared.
  EXPECT_FALSE(Referencing::ComponentLookup::TryGetPhysRef<Spot>(static_cast<engine::SceneObject*>(nullptr), found));
  EXPECT_EQ(found, nullptr);
  table->SetActive(false);
  EXPECT_EQ(Referencing::ComponentLookup::GetPhysRef<Spot>(leg), nullptr) << "inactive ancestors are not searched";
}

TEST(RuntimeExt, NamesAComponentByItsTypeWithoutNamespacesAndItsObject) {
  engine::SceneObject* o = engine::Scene::Current().CreateObject("Spots");
  auto* lookup = o->AddComponent<Utility::Lookups::SceneComponentLookup<Spot>>();
  // rfind with position 0 can match only at the very start, so this is a starts-with test. The
  // rest is left open because Spot is in an unnamed namespace, whose spelling varies between
  // compilers.
  EXPECT_EQ(Utility::RuntimeExt::ComponentName(*lookup).rfind("SceneComponentLookup<", 0), 0u);
  EXPECT_EQ(Utility::RuntimeExt::TypeName(typeid(Persistence::Data::AllDataAssetLookup)), "AllDataAssetLookup");
  EXPECT_EQ(Utility::RuntimeExt::DataAssetName(typeid(Tint), "Warm"), "Tint:: (Warm) ");
}
