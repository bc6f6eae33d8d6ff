// The rotator: a steady turn about the object's own axes, in a direction
// drawn anew each time it is enabled.
#include "tweening/Rotator.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/random/Random.h"
#include "tweening/TweenerTestKit.h"

using namespace tween_test;
using Tweening::Rotator;

// These tests check an object that turns steadily while its rotator is enabled, first by angle and
// then by the direction drawn. 45 degrees a second for two seconds with direction -1 gives -90
// degrees about the coin's own z, so the expected turn is multiplied on the right of the tilt. The
// dot product is taken without its sign because a quaternion and its negative are the same
// rotation. The second test switches the rotator off and on many times to sample the draw.
TEST(Rotator, TurnsAboutItsOwnAxisAtItsRate) {
  Scheduler scheduler;
  engine::SceneObject* coin = MakeObject("Coin");
  coin->localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // lying flat
  engine::SceneObject* holder = MakeObject("Coin Spin");
  holder->SetActive(false);
  Rotator* spin = holder->AddComponent<Rotator>();
  spin->_transform = coin;
  spin->_rotation = glm::vec3(0.0f, 0.0f, 45.0f);
  spin->_randomizeDirection = false;
  spin->SetDirection(-1);
  holder->SetActive(true);
  Seconds(2.0f);
  const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1));
  EXPECT_NEAR(std::abs(glm::dot(coin->localRotation, expected)), 1.0f, 1e-5f) << "a quarter turn back about its own z";
  spin->SetEnabled(false);
  const glm::quat stopped = coin->localRotation;
  Seconds(1.0f);
  EXPECT_EQ(coin->localRotation, stopped);
}

TEST(Rotator, DrawsEitherDirectionAsOftenEachTimeItIsEnabled) {
  Scheduler scheduler;
  // A fixed seed makes the counts below the same on every run.
  engine::Random::Seed(3);
  Rotator* spin = MakeObject("Spinner")->AddComponent<Rotator>();
  spin->_transform = MakeObject("Spun");
  int backwards = 0;
  int changes = 0;
  int last = spin->_direction;
  for (int i = 0; i < 400; ++i) {
    spin->SetEnabled(false);
    // Enabling is what draws the direction, so no frame is needed between the two calls.
    spin->SetEnabled(true);
    ASSERT_TRUE(spin->_direction == 1 || spin->_direction == -1);
    backwards += spin->_direction < 0 ? 1 : 0;
    changes += spin->_direction != last ? 1 : 0;
    last = spin->_direction;
  }
  // A fair draw gives about 200 of 400 with a standard deviation of 10, so the bounds lie four
  // deviations out on each side.
  EXPECT_GT(backwards, 160);
  EXPECT_LT(backwards, 240);
  // Independent draws differ from the one before about half the time, around 200 changes here.
  EXPECT_GT(changes, 100) << "redrawn, not drawn once";
}
