// Rumbles go through the haptics switch to the front end's rumbler.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"

using engine::Application;
using engine::Haptics;

TEST(Haptics, RumblesOnlyWhileEnabledAndOnlyForARealLength) {
  std::vector<float> rumbles;
  Haptics::SetRumbler([&](float s) { rumbles.push_back(s); });
  Haptics::Vibrate();
  Haptics::Vibrate(0.3f);
  Application::SetHapticsDisabled(true);
  Haptics::Vibrate(0.3f);
  Application::SetHapticsDisabled(false);
  for (float bad : {0.0f, -1.0f, NAN, INFINITY}) Haptics::Vibrate(bad);
  // Two of the seven calls get through. The one made while haptics were disabled and the four with
  // unusable lengths are neither passed on nor counted.
  EXPECT_EQ(rumbles, (std::vector<float>{Haptics::kShortSeconds, 0.3f}));
  EXPECT_EQ(Haptics::VibrationCount(), 2);
  // The rumbler refers to the local `rumbles`, so it has to be removed before the test returns.
  Haptics::SetRumbler(nullptr);
  Haptics::Vibrate();  // headless: counted, nothing to call
  EXPECT_EQ(Haptics::VibrationCount(), 3);
}

TEST(Application, TheUnixTimeComesFromTheInstalledSourceOrTheSystemClock) {
  const std::int64_t system = Application::UnixTimeNow();
  EXPECT_GT(system, 1'600'000'000) << "the system clock in Unix seconds";
  Application::SetUnixTimeSource([] { return std::int64_t{42}; });
  EXPECT_EQ(Application::UnixTimeNow(), 42);
  Application::SetUnixTimeSource(nullptr);
  // Without a source the system clock answers again. Equality is allowed, as both readings may
  // fall in the same second.
  EXPECT_GE(Application::UnixTimeNow(), system);
}
