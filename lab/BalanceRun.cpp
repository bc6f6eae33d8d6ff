/*
 * Plays one headless game from a request and collects its figures. `Play` checks the strategy and
 * the length, opens a world of its own, lets `ApplyOverrides` change the tuning and the level
 * texts, boots the game from those texts, runs frames of 1/60 s and then copies the run report.
 * The overrides must be in place before the boot, and the report, the autoplay and the outcome
 * listeners before the first frame. A refused request or an exception comes back as text in
 * `error`.
 */
#include "lab/BalanceRun.h"

#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "content/GameBoot.h"
#include "content/level/LevelFiles.h"
#include "debug/Autoplay.h"
#include "debug/RunReport.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/frame/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/Tuning.h"

namespace Lab {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
// Far longer than any balance question; a typo of many zeros stops here.
constexpr double kMaxSeconds = 30.0 * 24.0 * 3600.0;

constexpr std::string_view kTimings[] = {"patience", "priorTimer", "spawnInterval", "massageDuration"};
constexpr std::string_view kLevelTop[] = {"levelPrice", "completionReward"};
constexpr std::string_view kVisitor[] = {"minReward", "maxReward", "walkingSpeed"};

bool Contains(std::span<const std::string_view> names, std::string_view name) {
  for (std::string_view n : names)
    if (n == name) return true;
  return false;
}

// One lookup both recognises a timing and gives the place to write it. Null means that the name is
// no timing, and `ApplyOverrides` goes on to try it as a level value.
float* TimingNamed(Spa::Tuning& tuning, std::string_view name) {
  if (name == "patience") return &tuning.waitingDuration;
  if (name == "priorTimer") return &tuning.priorTimerDuration;
  if (name == "spawnInterval") return &tuning.visitorSpawnInterval;
  if (name == "massageDuration") return &tuning.massageDuration;
  return nullptr;
}

// Sets one level-file value; false with the reason when the name means
// nothing in this level.
bool SetInLevel(nlohmann::json& level, std::string_view name, double value, std::string& error) {
  // Prices and rewards are stored as whole numbers, halves rounded up: 12.5 becomes 13. Walking
  // speed below keeps its fraction.
  const auto whole = [value] { return static_cast<std::int64_t>(std::llround(value)); };
  if (Contains(kLevelTop, name)) {
    level[std::string(name)] = whole();
    return true;
  }
  if (Contains(kVisitor, name)) {
    // A missing or malformed "visitor" is replaced by an empty object, because indexing another
    // kind of JSON value by a string throws.
    if (!level.contains("visitor") || !level["visitor"].is_object()) level["visitor"] = nlohmann::json::object();
    if (name == "walkingSpeed") {
      level["visitor"][std::string(name)] = value;
    } else {
      level["visitor"][std::string(name)] = whole();
    }
    return true;
  }
  for (const auto& [prefix, list] : {std::pair{std::string_view("price.Seat"), "seats"},
                                     std::pair{std::string_view("price.Table"), "tables"}}) {
    if (!name.starts_with(prefix)) continue;
    // For "price.Seat12" this is "12".
    const std::string digits(name.substr(prefix.size()));
    std::size_t used = 0;
    long n = 0;
    try {
      n = std::stol(digits, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // `stol` stops at the first character it cannot use, so "3x" gives 3 with one character used
    // out of two and is refused here. An exception leaves `used` at 0, which fails the same
    // comparison.
    if (digits.empty() || used != digits.size() || n < 1) {
      error = "expected a place number from 1 after \"" + std::string(prefix) + "\"";
      return false;
    }
    if (!level.contains(list) || !level[list].is_array() || level[list].size() < static_cast<std::size_t>(n)) {
      error = "the level has no such place";
      return false;
    }
    // Places are numbered from 1 in names and from 0 in the array: "price.Seat1" is element 0.
    nlohmann::json& place = level[list][static_cast<std::size_t>(n - 1)];
    place["price"] = whole();
    place.erase("free");  // a priced place is bought
    return true;
  }
  error = "not a tuning value (one of " + OverrideNames() + ")";
  return false;
}

// Applies the overrides: timings to the world's tuning, the rest to the
// level texts. False with the reason for the first that cannot be applied.
bool ApplyOverrides(const RunRequest& request, std::vector<std::pair<std::string, std::string>>& levels,
                    Spa::Tuning& tuning, std::string& error) {
  std::vector<nlohmann::json> parsed;
  bool anyLevelChange = false;
  for (const auto& [name, value] : request.overrides) {
    // Infinity and NaN have to stop here, since `llround` has no meaningful result for them.
    if (!std::isfinite(value) || value < 0.0) {
      error = name + ": " + std::to_string(value) + " is not a value of 0 or more";
      return false;
    }
    if (float* timing = TimingNamed(tuning, name)) {
      *timing = static_cast<float>(value);
      continue;
    }
    std::string_view rest = name;
    long only = 0;  // 0: every level
    if (rest.starts_with("level")) {
      const auto dot = rest.find('.');
      // In "level2.price.Table3" the dot is at 6, so one character from position 5 is taken, "2",
      // and the name that remains after the dot is "price.Table3".
      const std::string digits(rest.substr(5, dot == std::string_view::npos ? 0 : dot - 5));
      // The order of the tests matters: `stol` runs only on a non-empty string of digits, because
      // it throws on anything without a number, and it would also accept a sign or leading blanks.
      if (dot == std::string_view::npos || digits.empty() ||
          digits.find_first_not_of("0123456789") != std::string::npos || (only = std::stol(digits)) < 1 ||
          only > static_cast<long>(levels.size())) {
        error = name + ": \"levelK.\" needs a level number from 1 to " + std::to_string(levels.size());
        return false;
      }
      rest = rest.substr(dot + 1);
    }
    // The level texts are parsed once, at the first override that needs them, and later overrides
    // build on the same parsed copies. A request that tunes timings alone never parses or rewrites
    // a level.
    if (!anyLevelChange) {
      for (const auto& [file, text] : levels) {
        // The last argument turns exceptions off: a broken text gives a discarded value, which the
        // next test turns into a message with the file's name.
        parsed.push_back(nlohmann::json::parse(text, nullptr, false));
        if (parsed.back().is_discarded() || !parsed.back().is_object()) {
          error = file + ": not a level file (its JSON cannot be read), so it cannot be tuned";
          return false;
        }
      }
      anyLevelChange = true;
    }
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      if (only != 0 && static_cast<long>(i + 1) != only) continue;
      std::string why;
      if (!SetInLevel(parsed[i], rest, value, why)) {
        // Every level is tuned alike unless named: a place that only some
        // levels have is skipped in the others.
        if (only == 0 && why == "the level has no such place") continue;
        error = name + ": " + why;
        return false;
      }
    }
  }
  // Texts are written back only after every override has succeeded, so a refusal leaves `levels`
  // as it was. Timings are written at once.
  if (anyLevelChange)
    for (std::size_t i = 0; i < parsed.size(); ++i) levels[i].second = parsed[i].dump();
  return true;
}

// The visitors' outcomes, stage by stage, heard as they happen.
struct StageTally {
  std::vector<StageFigure> stages;
  // Finds the entry for the present level and number of bought places, or appends one, which keeps
  // the stages in the order first met. The reference holds only until the next append, so callers
  // use it at once.
  StageFigure& Current() {
    const std::int32_t level = Profile::PlayerProfile::CurrentLevel();
    const std::int32_t bought =
        Profile::PlayerProfile::UnlockedSeatsIndex() + Profile::PlayerProfile::UnlockedTablesIndex();
    for (StageFigure& s : stages)
      if (s.level == level && s.placesOpen == bought) return s;
    stages.push_back({level, bought, 0, 0});
    return stages.back();
  }
};

}  // namespace

std::vector<std::pair<std::string, std::string>> ShippedLevels() {
  std::vector<std::pair<std::string, std::string>> levels;
  for (const std::string& path : Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels")) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // text, not an exception.
    std::ifstream in(path, std::ios::binary);
    levels.emplace_back(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return levels;
}

std::string OverrideNames() {
  std::string names;
  for (std::span<const std::string_view> group : {std::span<const std::string_view>(kTimings),
                                                   std::span<const std::string_view>(kLevelTop),
                                                   std::span<const std::string_view>(kVisitor)}) {
    for (std::string_view n : group) names += std::string(names.empty() ? "" : ", ") + std::string(n);
  }
  return names + ", price.SeatN, price.TableN; \"levelK.\" before a level value tunes level K only";
}

RunFigures Play(const RunRequest& request) {
  RunFigures figures;
  const auto strategy = Debug::Autoplay::StrategyNamed(request.strategy);
  if (!strategy) {
    figures.error = "\"" + request.strategy + "\" is not a strategy (one of " + Debug::Autoplay::StrategyNames() + ")";
    return figures;
  }
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(request.seconds >= 0.0) || request.seconds > kMaxSeconds) {
    figures.error = "seconds must be from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds));
    return figures;
  }
  try {
    engine::World world;
    engine::World::Scope current(world);
    engine::ReleaseList listening;  // released before the world goes
    engine::Log::SetQuiet(request.quiet);
    engine::Application::SetPersistentStorageEnabled(false);
    engine::Application::SetSplashFinished(true);  // nothing is shown
    // The lab runs from the source tree (often inside Python, whose
    // executable says nothing of where the game's content is).
    engine::Application::SetContentDirectory(SPA_CONTENT_DIR);
    engine::Random::Seed(request.seed);

    auto levels = request.levels.empty() ? ShippedLevels() : request.levels;
    // Works on this run's copy of the levels, so the request stays unchanged for the caller's next
    // game.
    if (!ApplyOverrides(request, levels, Spa::Tuning::Current(), figures.error)) return figures;

    Content::GameBoot::BeforeSceneLoad();
    Content::BootOptions boot;
    boot.levelTexts = std::move(levels);
    if (!Content::GameBoot::LoadScene(boot, figures.error)) return figures;
    Debug::RunReport::Start();
    Debug::Autoplay::Start(*strategy);
    StageTally tally;
    listening.Add(Spa::BasicVisitor::Paid.Subscribe([&tally](std::int64_t) { ++tally.Current().served; }));
    listening.Add(Spa::BasicVisitor::LeftUnpaid.Subscribe([&tally] { ++tally.Current().lost; }));

    // 600 s gives 36000 frames. The float value of 1/60 is slightly too large, so the quotient
    // falls just below 36000 and cutting it off would lose a frame.
    const auto frames = static_cast<std::int64_t>(std::llround(request.seconds / kFrameDelta));
    // Zero, a negative number or NaN falls back to 10 s; a step of zero would never move the next
    // mark forward.
    const double every = request.sampleEvery > 0.0 ? request.sampleEvery : 10.0;
    double nextSample = 0.0;
    engine::Runtime& runtime = engine::Runtime::Get();
    // One pass more than there are frames: the last one only samples, so a mark that falls on the
    // end time is still recorded.
    for (std::int64_t frame = 0; frame <= frames; ++frame) {
      // Sampling comes before the frame, so the first sample is the opening balance. The small
      // tolerance accepts a clock that rounding has left just short of the mark. The mark advances
      // by `every`, not from the present time, so lateness does not add up; there is at most one
      // sample a frame.
      if (engine::Time::time() + 1e-9 >= nextSample) {
        figures.balance.emplace_back(engine::Time::time(), Profile::PlayerProfile::SoftCurrency());
        nextSample += every;
      }
      if (frame < frames) runtime.RunFrame(kFrameDelta);
    }

    figures.seconds = engine::Time::time();
    figures.coinsEarned = Debug::RunReport::CoinsEarned();
    figures.coinsSpent = Debug::RunReport::CoinsSpent();
    figures.finalBalance = Profile::PlayerProfile::SoftCurrency();
    figures.lowestBalance = Debug::RunReport::LowestBalance();
    figures.served = Debug::RunReport::VisitorsServed();
    figures.lost = Debug::RunReport::VisitorsLost();
    for (const auto& f : Debug::RunReport::Finishes()) figures.finishes.push_back({f.index, f.name, f.price, f.time});
    for (const auto& p : Debug::RunReport::Purchases()) {
      // The level a place was bought in: the levels finished before it.
      std::int32_t level = 0;
      // Needs `figures.finishes` filled above. The last finish not later than the purchase
      // decides: with level 0 finished at 100 s and level 1 at 250 s, a purchase at 180 s belongs
      // to level 1, and one at 50 s to level 0.
      for (const auto& f : figures.finishes)
        if (f.time <= p.time) level = f.index + 1;
      figures.purchases.push_back({p.name, p.price, p.time, level});
    }
    figures.stages = std::move(tally.stages);
  } catch (const std::exception& e) {
    // Drops the figures gathered so far, so a failed run carries nothing but its message.
    figures = RunFigures{};
    figures.error = std::string("the run failed: ") + e.what();
  }
  return figures;
}

}  // namespace Lab
