// The sprite fader: a curve from position to alpha, the state it writes
// while running, and what forcing leaves.
#include "tweening/ABAlphaSpriteTweener.h"

#include <gtest/gtest.h>

#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::ABAlphaSpriteTweener;
using Tweening::ABState;
using Tweening::TweenType;

namespace {

// Plays a sprite fade on two sprites and checks alpha, state and events along the way. The fixture
// sets a straight curve from 0.2 at A to 0.8 at B and one second each way, and watches the fader's
// events. A test then starts or forces the fade, lets time pass through the scheduler and reads
// the sprites. The objects are made while the fixture is constructed, which works because the test
// listener has already made a fresh world current.
struct SpriteFadeTest : ::testing::Test {
  Scheduler scheduler;
  engine::SpriteRenderer* first = MakeObject("Glow 1")->AddComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* second = MakeObject("Glow 2")->AddComponent<engine::SpriteRenderer>();
  ABAlphaSpriteTweener* fade = MakeObject("Glow Fade")->AddComponent<ABAlphaSpriteTweener>();
  Events events;

  void SetUp() override {
    first->color = glm::vec4(0.5f, 0.25f, 1.0f, 1.0f);
    fade->_sprites = {first, second};
    fade->_customCurve = engine::Curve::Linear(0.0f, 0.2f, 1.0f, 0.8f);
    fade->_durationToA = fade->_durationToB = 1.0f;
    events.Watch(*fade);
  }
};

}  // namespace

TEST_F(SpriteFadeTest, TheCurveMapsThePositionToTheAlphaOfEverySprite) {
  fade->DoB();
  EXPECT_EQ(fade->CurrentState(), ABState::AState) << "the state being left";
  Seconds(0.5f);
  // Half of the second has passed, so the position is 0.5 and the curve gives 0.2 + 0.6 * 0.5 =
  // 0.5.
  EXPECT_FLOAT_EQ(first->color.a, 0.5f);
  EXPECT_FLOAT_EQ(second->color.a, 0.5f);
  EXPECT_EQ(glm::vec3(first->color), glm::vec3(0.5f, 0.25f, 1.0f)) << "only the alpha changes";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(first->color.a, 0.8f);
  EXPECT_EQ(events.order, "B");
  // Two half seconds make 16 updates, so one frame of the test clock is 1/16 of a second.
  EXPECT_EQ(events.tweens, 16) << "OnTween on every update, the last one too";
  EXPECT_EQ(fade->CurrentState(), ABState::BState);

  fade->DoA();
  EXPECT_EQ(fade->CurrentState(), ABState::BState);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(second->color.a, 0.2f);
  EXPECT_EQ(events.order, "BA");
  EXPECT_EQ(fade->CurrentState(), ABState::AState);
}

TEST_F(SpriteFadeTest, ForcingLeavesTheForcedStateAndRaisesNothing) {
  fade->DoB();
  Seconds(0.25f);
  fade->ForceA();
  // Forcing goes through the curve as well: position 0 gives 0.2, not 0.
  EXPECT_FLOAT_EQ(first->color.a, 0.2f);
  EXPECT_EQ(fade->CurrentState(), ABState::AState);
  fade->ForceB();
  EXPECT_FLOAT_EQ(second->color.a, 0.8f);
  EXPECT_EQ(fade->CurrentState(), ABState::BState);
  // Longer than the 0.75 s the fade still had to run when it was forced, so a fade that was still
  // alive would have arrived and raised its event by now.
  Seconds(1.0f);
  EXPECT_EQ(events.order, "");
  EXPECT_FLOAT_EQ(first->color.a, 0.8f) << "forcing stopped the fade";
}

// With Lerp the fixture's curve is left out of account: after a quarter of a second the alpha is
// 0.25, where the curve would have given 0.2 + 0.6 * 0.25 = 0.35.
TEST_F(SpriteFadeTest, WithoutACurveThePositionIsTheAlpha) {
  fade->_tweenType = TweenType::Lerp;
  fade->ForceA();
  fade->DoB();
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(first->color.a, 0.25f);
}

TEST_F(SpriteFadeTest, ABlinkWhoseEndsShowTheSameAlphaStillPlays) {
  // The curve rises from 0 to 1 at mid-way and falls back to 0. Since A and B show the same alpha,
  // a fader that judged by the sprite would believe it had already arrived at B and would skip the
  // blink.
  fade->_customCurve = engine::Curve{engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, engine::Keyframe{0.5f, 1.0f, 0.0f, 0.0f},
                                     engine::Keyframe{1.0f, 0.0f, 0.0f, 0.0f}};
  fade->ForceA();
  ASSERT_FLOAT_EQ(first->color.a, 0.0f);
  fade->DoB();
  Seconds(0.5f);
  EXPECT_NEAR(first->color.a, 1.0f, 1e-4f) << "lit half-way";
  EXPECT_EQ(events.order, "");
  Seconds(0.5f);
  EXPECT_NEAR(first->color.a, 0.0f, 1e-4f);
  EXPECT_EQ(events.order, "B");
  fade->DoA();
  Seconds(0.5f);
  EXPECT_NEAR(second->color.a, 1.0f, 1e-4f) << "and back again";
}

TEST_F(SpriteFadeTest, ACloneOfAFadeRestingAtBPlaysItsWayToA) {
  fade->ForceB();
  ABAlphaSpriteTweener* twin =
      engine::Scene::Current().Clone(*fade->sceneObject(), nullptr)->GetComponent<ABAlphaSpriteTweener>();
  ASSERT_NE(twin, nullptr);
  ASSERT_EQ(twin->CurrentState(), ABState::AState) << "a clone starts in A";
  // Starting in A, it does not know where it rests: asked for A, it plays
  // the whole fade rather than taking the original's rest for its own.
  twin->DoA();
  // The twin still drives the original's sprites, so its fade can be read from the first one.
  // Half-way back the curve gives 0.5; a jump straight to A would show 0.2 here.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(first->color.a, 0.5f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(first->color.a, 0.2f);
}
