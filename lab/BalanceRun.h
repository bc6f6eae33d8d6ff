#pragma once
// One self-played game for the balance lab: the headless game in a world of
// its own on the calling thread, with the level files, seed, length, autoplay
// strategy and tuning overrides asked for, returning what a designer wants to
// know of it. Nothing is read from or written to the data directory, so any
// number of runs go side by side, in threads or processes.
//
// Overrides (name = value):
//   patience, priorTimer, spawnInterval, massageDuration   visitor timings, s
//   levelPrice, completionReward, minReward, maxReward,
//   walkingSpeed                                             in every level file
//   price.SeatN, price.TableN                                the Nth seat or table
//                                                            (from 1) of every level
// A level-file name may start with "levelK." (K from 1, in play order) to
// change only that level: "level2.price.Table3 = 150".

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Lab {

struct RunRequest {
  // Level files as (name, JSON text) in play order; empty: the shipped ones.
  std::vector<std::pair<std::string, std::string>> levels;
  std::uint64_t seed = 1;
  double seconds = 600.0;            // game time to play
  std::string strategy = "attentive";  // Debug::Autoplay's names
  std::vector<std::pair<std::string, double>> overrides;
  double sampleEvery = 10.0;         // game seconds between balance samples
  bool quiet = false;                // the game's log lines stay off stderr
};

struct PurchaseFigure {
  std::string name;      // "Seat 2", "Table 3"
  std::int64_t price = 0;
  double time = 0.0;     // game time of the purchase
  std::int32_t level = 0;  // the level counter it was bought in
};

struct FinishFigure {
  std::int32_t index = 0;  // the level counter of the finished level
  std::string name;        // its layout
  std::int64_t price = 0;
  double time = 0.0;
};

// Visitors of one stage: a level counter and how many of its places were
// open (the free ones and those bought) when they left.
struct StageFigure {
  std::int32_t level = 0;
  std::int32_t placesOpen = 0;
  int served = 0;
  int lost = 0;
};

struct RunFigures {
  std::string error;  // set when the run could not be played (bad levels, bad override)
  double seconds = 0.0;
  std::int64_t coinsEarned = 0;
  std::int64_t coinsSpent = 0;
  std::int64_t finalBalance = 0;
  std::int64_t lowestBalance = 0;
  int served = 0;
  int lost = 0;
  std::vector<PurchaseFigure> purchases;
  std::vector<FinishFigure> finishes;
  std::vector<std::pair<double, std::int64_t>> balance;  // (game time, balance), from 0 s
  std::vector<StageFigure> stages;                       // in the order first met
};

// Plays one game. Never throws; a run that cannot start says why in `error`.
RunFigures Play(const RunRequest& request);

// The shipped level files as (path, JSON text), in play order: read once by
// a caller that plays many games, so each game need not read them again.
std::vector<std::pair<std::string, std::string>> ShippedLevels();

// The override names, comma-separated, for messages.
std::string OverrideNames();

}  // namespace Lab
