// Animation parameters as the renderer reads them.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "spa/AnimatorParameters.h"

using namespace Spa;

using engine::Animator;
using engine::Scene;
using P = AnimatorParameters;  // the game's names, as the renderer reads them

namespace {

// Sets values on one animator and reads them back, with no renderer involved. Each test gets a new
// object with its own animator, and the scene is cleared afterwards, so no parameter leaks into
// the next test. Bools, floats and triggers are looked up by name, while the played state is
// tracked beside them. A clone takes over both and then goes its own way.
class AnimatorTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }
  // The scene owns the component, so this reference must not be used once TearDown has cleared the
  // scene.
  Animator& animator = *Scene::Current().CreateObject("model")->AddComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackWhatWasSetAndUnknownOnesReadAsOff) {
  EXPECT_FALSE(animator.GetBool(P::Walk));
  EXPECT_EQ(animator.GetFloat(P::WalkSpeed), 0.0f);
  EXPECT_FALSE(animator.IsTriggerSet(P::Sit));

  animator.SetBool(P::Walk, true);
  animator.SetBool(P::Sitting, false);
  animator.SetFloat(P::WalkSpeed, 2.5f);
  animator.SetBool(P::Walk, false);  // overwrite keeps one parameter
  animator.SetBool(P::Laying, true);

  EXPECT_FALSE(animator.GetBool(P::Walk));
  EXPECT_FALSE(animator.GetBool(P::Sitting));
  EXPECT_TRUE(animator.GetBool(P::Laying));
  EXPECT_EQ(animator.GetFloat(P::WalkSpeed), 2.5f);
  // Cutting the last character gives a name that was never set but shares its start with one that
  // was.
  EXPECT_FALSE(animator.GetBool(P::WalkSpeed.substr(0, P::WalkSpeed.size() - 1)))
      << "names match whole, not by prefix";
  Animator::ParameterType type{};
  ASSERT_TRUE(animator.HasParameter(P::WalkSpeed, &type));
  EXPECT_EQ(type, Animator::ParameterType::Float);
}

TEST_F(AnimatorTest, TriggersStayRaisedUntilConsumedOrResetAndCountEveryCall) {
  // Two raises of the same trigger leave one raised flag and a count of 2, which is why a single
  // consume is enough to lower it.
  animator.SetTrigger(P::Sit);
  animator.SetTrigger(P::Sit);
  animator.SetTrigger(P::Lay);
  EXPECT_TRUE(animator.IsTriggerSet(P::Sit));
  EXPECT_EQ(animator.TriggerCount(P::Sit), 2);
  EXPECT_EQ(animator.TriggerCount(P::Lay), 1);

  EXPECT_TRUE(animator.ConsumeTrigger(P::Sit));
  EXPECT_FALSE(animator.ConsumeTrigger(P::Sit)) << "a trigger is consumed once";
  EXPECT_FALSE(animator.IsTriggerSet(P::Sit));

  animator.ResetTrigger(P::Lay);
  EXPECT_FALSE(animator.IsTriggerSet(P::Lay));
  EXPECT_FALSE(animator.ConsumeTrigger(P::Lay));
  EXPECT_EQ(animator.TriggerCount(P::Lay), 1) << "resetting does not undo the count";

  // Consuming has to check the kind of the parameter; going by name alone would switch this bool
  // off.
  animator.SetBool(P::Walk, true);
  EXPECT_FALSE(animator.ConsumeTrigger(P::Walk)) << "a bool is not a trigger";
  EXPECT_TRUE(animator.GetBool(P::Walk));
}

TEST_F(AnimatorTest, PlaySwitchesTheStateAndReplayingCountsAsANewPlay) {
  EXPECT_EQ(animator.CurrentState(), "");
  animator.Play(P::WalkState);
  EXPECT_EQ(animator.CurrentState(), P::WalkState);
  // The count is taken after the first play, so the check sees only what replaying the same state
  // adds.
  const int plays = animator.PlayCount();
  animator.Play(P::WalkState);
  EXPECT_EQ(animator.PlayCount(), plays + 1);
  animator.Play("Sit");
  EXPECT_EQ(animator.CurrentState(), "Sit");
}

TEST_F(AnimatorTest, ACloneStartsWithTheParametersOfItsTemplateAndIsIndependent) {
  animator.SetBool(P::Walk, true);
  animator.SetFloat(P::WalkSpeed, 3.0f);
  animator.Play(P::WalkState);
  engine::SceneObject* copy = Scene::Current().Clone(*animator.sceneObject(), nullptr);
  auto* cloned = copy->GetComponent<Animator>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_TRUE(cloned->GetBool(P::Walk));
  EXPECT_EQ(cloned->GetFloat(P::WalkSpeed), 3.0f);
  EXPECT_EQ(cloned->CurrentState(), P::WalkState);
  // The write goes to the copy after the values were compared, so parameters shared between the
  // two would show up in the original.
  cloned->SetBool(P::Walk, false);
  EXPECT_TRUE(animator.GetBool(P::Walk));
}
