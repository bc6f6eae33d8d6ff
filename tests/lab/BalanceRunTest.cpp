// The balance lab's one-game call: the same seed gives the same figures,
// tuning overrides reach the game, and nothing touches the disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/ChildProcess.h"
#include "lab/BalanceRun.h"

namespace {

// Fills in the seed and the length in seconds only; strategy and overrides keep their defaults
// until a test sets them on its copy.
Lab::RunRequest Request(std::uint64_t seed, double seconds) {
  Lab::RunRequest request;
  request.seed = seed;
  request.seconds = seconds;
  return request;
}

}  // namespace

TEST(BalanceRun, AGameReportsItsFiguresTheSameForTheSameSeedEvenSideBySideAndWritesNothing) {
  spa_test::ScratchDir scratch;
  // Wherever the game might keep its data, there is nothing afterwards.
  setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
  // Both variables are set before the threads start, because changing the environment while
  // another thread reads it is a data race.
  setenv("HOME", scratch.path().c_str(), 1);
  Lab::RunFigures a, b, other;
  {
    // Each thread writes its own RunFigures, and the jthreads join at the closing brace, so the
    // figures are complete before the checks read them. Running the three games at once would also
    // expose state shared between them.
    std::jthread first([&] { a = Lab::Play(Request(5, 600)); });
    std::jthread second([&] { b = Lab::Play(Request(5, 600)); });
    std::jthread third([&] { other = Lab::Play(Request(6, 600)); });
  }
  ASSERT_TRUE(a.error.empty()) << a.error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path()))
    ADD_FAILURE() << "written: " << entry.path();
  EXPECT_NEAR(a.seconds, 600.0, 0.05);
  EXPECT_GT(a.served, 20);
  EXPECT_GT(a.purchases.size(), 3u);
  EXPECT_EQ(a.coinsEarned - a.coinsSpent, a.finalBalance) << "a new game starts with nothing";
  EXPECT_EQ(a.balance.size(), 61u) << "a sample every 10 s from 0 s to 600 s";
  EXPECT_EQ(a.balance.back().second, a.finalBalance);
  // The per-stage figures must add up to the totals, so a visitor counted in one place but not the
  // other fails here.
  int served = 0, lost = 0;
  for (const auto& s : a.stages) {
    served += s.served;
    lost += s.lost;
  }
  EXPECT_EQ(served, a.served);
  EXPECT_EQ(lost, a.lost);
  EXPECT_EQ(a.served, b.served);
  EXPECT_EQ(a.balance, b.balance);
  EXPECT_NE(a.balance, other.balance) << "another seed plays another game";
}

TEST(BalanceRun, OverridesReachTheGameAndABadOneSaysWhy) {
  Lab::RunRequest plain = Request(3, 900);
  Lab::RunRequest tuned = plain;
  // Level numbers in keys start at 1 while purchase.level starts at 0, so "level1.price.Seat2" is
  // looked for below as "Seat 2" on level 0.
  tuned.overrides = {{"patience", 60.0}, {"level1.price.Seat2", 7.0}};
  const Lab::RunFigures p = Lab::Play(plain);
  const Lab::RunFigures t = Lab::Play(tuned);
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_TRUE(t.error.empty()) << t.error;
  EXPECT_LT(t.lost, p.lost) << "visitors that wait far longer leave less often";
  // Without this flag the test would pass when the seat is never bought, as the price check would
  // simply not run.
  bool boughtSeat2 = false;
  for (const auto& purchase : t.purchases) {
    if (purchase.name == "Seat 2" && purchase.level == 0) {
      EXPECT_EQ(purchase.price, 7);
      boughtSeat2 = true;
    }
  }
  EXPECT_TRUE(boughtSeat2);

  struct Case {
    std::vector<std::pair<std::string, double>> overrides;
    std::string strategy;
    const char* error;
  } cases[] = {
      {{{"bogus", 1.0}}, "attentive", "bogus: not a tuning value"},
      {{{"level9.levelPrice", 1.0}}, "attentive", "level9.levelPrice: \"levelK.\" needs a level number from 1 to 3"},
      {{{"price.Seat0", 1.0}}, "attentive", "price.Seat0: expected a place number from 1"},
      {{{"level1.price.Table99", 1.0}}, "attentive", "level1.price.Table99: the level has no such place"},
      {{{"patience", -1.0}}, "attentive", "patience: "},
      {{}, "reckless", "\"reckless\" is not a strategy"},
  };
  for (const Case& c : cases) {
    Lab::RunRequest bad = Request(1, 10);
    bad.overrides = c.overrides;
    bad.strategy = c.strategy;
    const Lab::RunFigures f = Lab::Play(bad);
    // rfind with position 0 returns 0 only when the error begins with the expected text, so
    // "patience: " pins the key and leaves the rest of the wording free.
    EXPECT_EQ(f.error.rfind(c.error, 0), 0u) << f.error;
  }
}
