// Lifecycle promises of scene objects and components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "support/Frames.h"

using engine::Scene;
using engine::SceneObject;

namespace {

// Log shared by the recorders in a test, in call order, so one vector comparison checks both which
// hooks ran and in what sequence. It outlives each test, so it is emptied in SetUp and again
// wherever setup noise would blur an expectation.
std::vector<std::string> g_calls;

// Records every hook with its object's name.
class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)
 public:
  explicit Recorder(std::string tag = "") : tag_(std::move(tag)) {}

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  void Note(const char* hook) {
    // An entry reads object name, optional tag, hook: tag "1" on root gives "root/1:create", while
    // an empty tag on a gives "a:create". Tags are needed only where one object carries two
    // recorders.
    g_calls.push_back(std::string(GetName()) + (tag_.empty() ? "" : "/" + tag_) + ":" + hook);
  }
  std::string tag_;
};

class SceneObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Scene::Current() is shared between tests, so objects left behind would still be there for the
  // next test's Find and FindFirstObjectOfType.
  void TearDown() override { Scene::Current().Clear(); }
  Scene& scene = Scene::Current();
};

}  // namespace

TEST_F(SceneObjectTest, ActivatingATreeCreatesAndEnablesParentFirstAndStartsNextFrame) {
  SceneObject* root = scene.CreateObject("root");
  // Switched off before anything is attached; on an active object AddComponent would run create
  // and enable at once, and the order across the tree could not be seen.
  root->SetActive(false);
  SceneObject* a = scene.CreateObject("a", root);
  SceneObject* b = scene.CreateObject("b", root);
  SceneObject* hidden = scene.CreateObject("hidden", a);
  // Its own flag is off, so activating root must pass it by even though its parent a becomes
  // active.
  hidden->SetActive(false);
  root->AddComponent<Recorder>("1");
  root->AddComponent<Recorder>("2");
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  hidden->AddComponent<Recorder>();
  EXPECT_TRUE(g_calls.empty()) << "nothing runs on an inactive tree";

  root->SetActive(true);
  // Each component gets create and enable together before the next component is touched, and no
  // start appears because no frame has run yet.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root/1:create", "root/1:enable", "root/2:create",
                                               "root/2:enable", "a:create", "a:enable", "b:create",
                                               "b:enable"}));
  EXPECT_FALSE(hidden->activeInHierarchy());
  EXPECT_TRUE(hidden->GetParent()->activeInHierarchy());

  g_calls.clear();
  testing_support::RunFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"root/1:start", "root/2:start", "a:start", "b:start"}));
  g_calls.clear();
  testing_support::RunFrames(1);
  EXPECT_TRUE(g_calls.empty()) << "start runs once";
}

TEST_F(SceneObjectTest, DeactivationDisablesTheSubtreeAndReactivationDoesNotCreateAgain) {
  SceneObject* root = scene.CreateObject("root");
  SceneObject* child = scene.CreateObject("child", root);
  child->AddComponent<Recorder>();
  // Uses up create, enable and the first start, so after the clear the log holds only what the two
  // toggles cause.
  testing_support::RunFrames(1);
  g_calls.clear();

  root->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by its parent going inactive, which is what lets root's
  // reactivation bring it back.
  EXPECT_TRUE(child->activeSelf());
  root->SetActive(true);
  // Gives a repeated start the chance to show; its absence from the expected list proves that
  // enabling again does not start again.
  testing_support::RunFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child:disable", "child:enable"}));
}

TEST_F(SceneObjectTest, DisablingAComponentRunsItsHooksOnlyWhileItsObjectIsActive) {
  SceneObject* o = scene.CreateObject("o");
  auto* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  o->SetActive(false);
  r->SetEnabled(true);  // takes effect when the object is active again
  o->SetActive(true);
  // Traced: attaching gives create and enable, SetEnabled(false) gives disable, switching the
  // object off adds nothing because the component is already disabled, SetEnabled(true) waits, and
  // SetActive(true) gives the last enable.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"o:create", "o:enable", "o:disable", "o:enable"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(SceneObjectTest, FindsComponentsOnChildrenIncludingInactiveOnesAndOnParents) {
  SceneObject* root = scene.CreateObject("root");
  SceneObject* a = scene.CreateObject("a", root);
  SceneObject* b = scene.CreateObject("b", a);
  b->SetActive(false);
  // Attached before the one on a, so the expected {onA, onB} below shows that results follow the
  // hierarchy and not the order of attaching.
  auto* onB = b->AddComponent<Recorder>();
  auto* onA = a->AddComponent<Recorder>();

  std::vector<Recorder*> active, all;
  root->GetComponentsInChildren(active, false);
  root->GetComponentsInChildren(all, true);
  EXPECT_EQ(active, (std::vector<Recorder*>{onA}));
  EXPECT_EQ(all, (std::vector<Recorder*>{onA, onB}));
  // The search begins at the object itself, and b being inactive does not stop it from finding its
  // own component.
  EXPECT_EQ(b->GetComponentInParent<Recorder>(), onB);
  EXPECT_EQ(scene.FindFirstObjectOfType<Recorder>(), onA);
  a->SetActive(false);
  EXPECT_EQ(scene.FindFirstObjectOfType<Recorder>(), nullptr) << "only active objects count";
  EXPECT_EQ(scene.Find("b"), nullptr);
  EXPECT_EQ(scene.Find("b", true), b);
}

TEST_F(SceneObjectTest, WorldTransformFollowsTheParentAndReparentingKeepsTheWorldPose) {
  SceneObject* parent = scene.CreateObject("parent");
  parent->localPosition = {10, 0, 0};
  // A quarter turn about y takes local +z to world +x, so the child's offset (0, 0, 1) becomes (1,
  // 0, 0) and its world position (11, 0, 0).
  parent->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  SceneObject* child = scene.CreateObject("child", parent);
  child->localPosition = {0, 0, 1};
  glm::vec3 p = child->GetPosition();
  EXPECT_NEAR(p.x, 11.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_NEAR(child->Forward().x, 1.0f, 1e-5f);

  // Keeping the world pose means the local position has to change from (0, 0, 1) to (11, 0, 0), as
  // there is no parent left to supply the rest.
  child->SetParent(nullptr);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_NEAR(glm::distance(child->GetPosition(), p), 0.0f, 1e-5f);

  child->LookAt(child->GetPosition() + glm::vec3(0, 0, -5), true);
  EXPECT_NEAR(child->Forward().z, -1.0f, 1e-5f);
}

namespace {

// Moves its object elsewhere from a hook, as a pool returning an object
// might: on disable (to the top level) or on enable (last among siblings).
class Mover : public engine::Component {
  ENGINE_COMPONENT(Mover)
 protected:
  void OnEnable() override {
    if (moveOnEnable) sceneObject()->SetAsLastSibling();
  }
  void OnDisable() override {
    if (!moveOnEnable) sceneObject()->SetParent(nullptr);
  }

 public:
  // Must be set before the object is activated, since OnEnable reads it. While false, OnEnable
  // does nothing and the move happens in OnDisable.
  bool moveOnEnable = false;
};

}  // namespace

// The parent's walk over its children indexes them: a child leaving or
// reordering mid-walk would make it skip a sibling, whose hooks never run.
TEST_F(SceneObjectTest, MovingAChildWhileItsParentsActivationWalksTheChildrenIsRefused) {
  for (const bool onEnable : {false, true}) {
    SCOPED_TRACE(onEnable ? "last sibling, on enable" : "reparent, on disable");
    g_calls.clear();
    engine::LogCapture log;
    SceneObject* parent = scene.CreateObject("parent");
    // Keeps OnEnable from running inside AddComponent, before the flag is set and outside the
    // parent's walk.
    if (onEnable) parent->SetActive(false);
    SceneObject* moving = scene.CreateObject("moving", parent);
    moving->AddComponent<Mover>()->moveOnEnable = onEnable;
    // Placed after the mover, so it is the child an index-based walk would miss if the mover left
    // slot 0.
    scene.CreateObject("sibling", parent)->AddComponent<Recorder>();
    // In the disable case the parent is active, so attaching the recorder has already logged
    // create and enable.
    g_calls.clear();

    parent->SetActive(onEnable);

    EXPECT_EQ(moving->GetParent(), parent);
    EXPECT_EQ(parent->GetChild(0), moving);
    const std::vector<std::string> siblingHooks =
        onEnable ? std::vector<std::string>{"sibling:create", "sibling:enable"}
                 : std::vector<std::string>{"sibling:disable"};
    EXPECT_EQ(g_calls, siblingHooks);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "refused"));
    scene.Clear();
  }
}

// The world transform is cached; every way of changing a local transform on
// the object or any ancestor, or its parent, must show in the next read. The
// reference is the product of the local matrices, worked out afresh.
TEST_F(SceneObjectTest, ACachedWorldTransformFollowsEveryChangeOnTheObjectOrAnAncestor) {
  SceneObject* top = scene.CreateObject("top");
  SceneObject* middle = scene.CreateObject("middle", top);
  SceneObject* leaf = scene.CreateObject("leaf", middle);
  SceneObject* other = scene.CreateObject("other");
  other->localPosition = {-4, 1, 0};
  top->localPosition = {10, 0, 0};
  middle->localRotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
  leaf->localPosition = {0, 0, 1};
  // Multiplies each ancestor on the left while climbing, giving top * middle * leaf. It reads only
  // local matrices, so a stale world transform cannot leak into the reference.
  auto fresh = [](const SceneObject* o) {
    glm::mat4 m(1.0f);
    for (; o != nullptr; o = o->GetParent()) m = o->LocalMatrix() * m;
    return m;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another and run in this order. The last one matters because leaf has
  // been away under another parent: a change to middle must reach it again after its return.
  const std::vector<Change> changes = {
      {"top moved", [&] { top->localPosition.z += 2.0f; }},
      {"top turned", [&] { top->localRotation = glm::angleAxis(1.0f, glm::vec3(0, 1, 0)); }},
      {"middle scaled", [&] { middle->localScale = {2, 2, 2}; }},
      {"middle placed in world space", [&] { middle->SetPosition({3, 0, 3}); }},
      {"leaf moved", [&] { leaf->localPosition = {1, 0, 0}; }},
      {"leaf turned in world space", [&] { leaf->SetRotation(glm::angleAxis(2.0f, glm::vec3(0, 1, 0))); }},
      {"leaf moved under another parent", [&] { leaf->SetParent(other); }},
      {"new parent moved", [&] { other->localPosition.x += 1.0f; }},
      {"back under middle", [&] { leaf->SetParent(middle); }},
      {"middle moved after the move back", [&] { middle->localPosition.y = 5.0f; }},
  };
  for (const Change& change : changes) {
    (void)leaf->GetPosition();  // the caches are filled before each change
    (void)leaf->Forward();
    change.apply();
    const glm::mat4 expected = fresh(leaf);
    const glm::mat4 world = leaf->LocalToWorld();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(world[c][r], expected[c][r], 1e-4f) << change.what;
    EXPECT_LT(glm::distance(leaf->GetPosition(), glm::vec3(expected[3])), 1e-4f) << change.what;
    // The third column is where local +z lands, and its length carries the scale: 2 once middle is
    // scaled by 2. Forward is compared as a unit vector, hence the normalize.
    const glm::vec3 forward = glm::normalize(glm::vec3(expected[2]));
    EXPECT_LT(glm::distance(leaf->Forward(), forward), 1e-4f) << change.what;
  }
}

namespace {

// A family for the type test: a base with two classes under it, one of them
// final, and a class beside them.
class Shape : public engine::Component {};
// Sits between Shape and Ball and is not final, so a lookup for it has to accept a component of a
// derived class.
class Round : public Shape {
  ENGINE_COMPONENT(Round)
};
class Ball final : public Round {
  ENGINE_COMPONENT(Ball)
};
// Shares only Shape with Ball, which makes it the negative case for casts to Ball and Round.
class Box final : public Shape {
  ENGINE_COMPONENT(Box)
};

}  // namespace

TEST_F(SceneObjectTest, AComponentIsFoundByItsOwnClassAndEveryBaseOnOriginalsAndClones) {
  SceneObject* original = scene.CreateObject("o");
  original->AddComponent<Recorder>();
  original->AddComponent<Ball>();
  original->AddComponent<Box>();
  SceneObject* copy = scene.Clone(*original, nullptr);
  for (SceneObject* o : {original, copy}) {
    SCOPED_TRACE(o == original ? "original" : "clone");
    // Indices follow the order of attaching, and the clone must keep it: 0 is the Recorder, 1 the
    // Ball, 2 the Box.
    auto* recorder = o->GetComponentAt(0);
    auto* ball = o->GetComponentAt(1);
    auto* box = o->GetComponentAt(2);
    // Tagged on attach, so the compare answers and the cast is the exception.
    EXPECT_EQ(ball->TypeTag(), &engine::ComponentTypeTag<Ball>::tag);
    EXPECT_EQ(box->TypeTag(), &engine::ComponentTypeTag<Box>::tag);
    EXPECT_EQ(o->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(o->GetComponent<Ball>(), ball);
    EXPECT_EQ(o->GetComponent<Round>(), ball) << "a base of the component's class";
    EXPECT_EQ(o->GetComponent<Shape>(), ball) << "the first of two";
    EXPECT_EQ(o->GetComponent<Box>(), box) << "a final class behind one of another";
    EXPECT_EQ(o->GetComponent<const Box>(), box);
    EXPECT_EQ(engine::ComponentCast<Ball>(box), nullptr);
    EXPECT_EQ(engine::ComponentCast<Round>(box), nullptr);
    EXPECT_EQ(engine::ComponentCast<Box>(recorder), nullptr);
    std::vector<Shape*> shapes;
    o->GetComponentsInChildren(shapes);
    // The static_casts are valid because indices 1 and 2 hold a Ball and a Box, as checked above.
    // The Recorder is left out, and the object's own components count although it has no children.
    EXPECT_EQ(shapes, (std::vector<Shape*>{static_cast<Shape*>(ball), static_cast<Shape*>(box)}));
  }
}
