// Animation parameters as the renderer reads them.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"

using engine::Animator;
using engine::Scene;

namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Current().Clear(); }
  Animator& animator = *Scene::Current().CreateObject("model")->AddComponent<Animator>();
};

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackWhatWasSetAndUnknownOnesReadAsOff) {
  EXPECT_FALSE(animator.GetBool("walk"));
  EXPECT_EQ(animator.GetFloat("walk_speed"), 0.0f);
  EXPECT_FALSE(animator.IsTriggerSet("sit"));

  animator.SetBool("walk", true);
  animator.SetBool("sitting", false);
  animator.SetFloat("walk_speed", 2.5f);
  animator.SetBool("walk", false);  // overwrite keeps one parameter
  animator.SetBool("laying", true);

  EXPECT_FALSE(animator.GetBool("walk"));
  EXPECT_FALSE(animator.GetBool("sitting"));
  EXPECT_TRUE(animator.GetBool("laying"));
  EXPECT_EQ(animator.GetFloat("walk_speed"), 2.5f);
  EXPECT_FALSE(animator.GetBool("walk_spee")) << "names match whole, not by prefix";
  Animator::ParameterType type{};
  ASSERT_TRUE(animator.HasParameter("walk_speed", &type));
  EXPECT_EQ(type, Animator::ParameterType::Float);
}

TEST_F(AnimatorTest, TriggersStayRaisedUntilConsumedOrResetAndCountEveryCall) {
  animator.SetTrigger("sit");
  animator.SetTrigger("sit");
  animator.SetTrigger("lay");
  EXPECT_TRUE(animator.IsTriggerSet("sit"));
  EXPECT_EQ(animator.TriggerCount("sit"), 2);
  EXPECT_EQ(animator.TriggerCount("lay"), 1);

  EXPECT_TRUE(animator.ConsumeTrigger("sit"));
  EXPECT_FALSE(animator.ConsumeTrigger("sit")) << "a trigger is consumed once";
  EXPECT_FALSE(animator.IsTriggerSet("sit"));

  animator.ResetTrigger("lay");
  EXPECT_FALSE(animator.IsTriggerSet("lay"));
  EXPECT_FALSE(animator.ConsumeTrigger("lay"));
  EXPECT_EQ(animator.TriggerCount("lay"), 1) << "resetting does not undo the count";

  animator.SetBool("walk", true);
  EXPECT_FALSE(animator.ConsumeTrigger("walk")) << "a bool is not a trigger";
  EXPECT_TRUE(animator.GetBool("walk"));
}

TEST_F(AnimatorTest, PlaySwitchesTheStateAndReplayingCountsAsANewPlay) {
  EXPECT_EQ(animator.CurrentState(), "");
  animator.Play("Walk");
  EXPECT_EQ(animator.CurrentState(), "Walk");
  const int plays = animator.PlayCount();
  animator.Play("Walk");
  EXPECT_EQ(animator.PlayCount(), plays + 1);
  animator.Play("Sit");
  EXPECT_EQ(animator.CurrentState(), "Sit");
}

TEST_F(AnimatorTest, ACloneStartsWithTheParametersOfItsTemplateAndIsIndependent) {
  animator.SetBool("walk", true);
  animator.SetFloat("walk_speed", 3.0f);
  animator.Play("Walk");
  engine::SceneObject* copy = Scene::Current().Clone(*animator.sceneObject(), nullptr);
  auto* cloned = copy->GetComponent<Animator>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_TRUE(cloned->GetBool("walk"));
  EXPECT_EQ(cloned->GetFloat("walk_speed"), 3.0f);
  EXPECT_EQ(cloned->CurrentState(), "Walk");
  cloned->SetBool("walk", false);
  EXPECT_TRUE(animator.GetBool("walk"));
}
