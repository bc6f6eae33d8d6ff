#include "debug/RunReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/reactive/ReleaseList.h"
#include "data/Hub.h"
#include "engine/platform/UniqueFd.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "debug/DebugOptions.h"
#include "flow/level/FinishButton.h"
#include "flow/screens/WinScreen.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicVisitor.h"
#include "spa/LevelManager.h"
#include "utility/Saturating.h"

using namespace Spa;

namespace Debug {
namespace {

struct Totals {
  int served = 0;
  int lost = 0;
  std::int64_t earned = 0;
  std::int64_t spent = 0;
  std::int64_t debugCurrency = 0;  // what the debug console's currency actions moved the balance by
  std::int64_t winRewards = 0;     // completion rewards the win screen paid
  std::int64_t lowest = 0;  // the lowest balance the run saw
  std::int64_t startBalance = 0;
  std::vector<RunReport::Purchase> purchases;
  std::vector<RunReport::Finish> finishes;
  std::vector<RunReport::Payment> payments;
  engine::ReleaseList subscriptions;
  engine::ReleaseList levelSubscriptions;  // the purchases of the level shown
  bool started = false;
};

// Looked up on each call instead of being cached, so a callback writes to the totals of the world
// that is current when it runs.
Totals& Data() { return engine::World::Current().Get<Totals>(); }

// The place a manager sold last: purchases unlock in list order.
void RecordPurchase(const BasePlaceManager& manager) {
  // The unlocked index is one past the newest place: 3 means placeList[2] was just bought. Zero, a
  // negative value or one beyond the list records nothing.
  std::int32_t unlocked = manager.GetUnlockedIndex();
  if (unlocked <= 0 || unlocked > static_cast<std::int32_t>(manager.placeList.size())) return;
  BasicPlace* place = manager.placeList[static_cast<std::size_t>(unlocked - 1)].Get();
  if (place == nullptr) return;
  RunReport::Purchase p{std::string(place->GetName()), place->EffectivePrice(), engine::Time::time()};
  // A plain signed sum would be undefined behaviour on overflow, hence the saturating add.
  Data().spent = Utility::SaturatingAdd(Data().spent, p.price);
  Data().purchases.push_back(p);
}

// The level the button finished: it is still the one shown when it pays.
void RecordFinish(const Flow::FinishedLevel& finished) {
  LevelManager* manager = LevelManager::Instance();
  LevelRoot* level = manager != nullptr ? manager->currentLevel.Get() : nullptr;
  // Index and price come from the event, but the name has to be read from the level shown; with no
  // level it stays empty.
  RunReport::Finish f{finished.levelIndex, level != nullptr ? std::string(level->sceneObject()->GetName()) : "",
                      finished.price, engine::Time::time()};
  Data().spent = Utility::SaturatingAdd(Data().spent, f.price);
  Data().finishes.push_back(f);
}

void WatchLevel(std::int32_t) {
  LevelManager* manager = LevelManager::Instance();
  LevelRoot* level = manager != nullptr ? manager->currentLevel.Get() : nullptr;
  if (level == nullptr) return;
  // The places of the level shown before are gone with their copy.
  engine::ReleaseList& watching = Data().levelSubscriptions;
  watching.ReleaseAll();
  if (Seats* seats = level->seats.Get()) watching.Add(seats->OnUnlocked.Subscribe([seats] { RecordPurchase(*seats); }));
  if (Tables* tables = level->tables.Get())
    watching.Add(tables->OnUnlocked.Subscribe([tables] { RecordPurchase(*tables); }));
}

}  // namespace

void RunReport::Start() {
  Totals& t = Data();
  if (t.started) return;
  t.started = true;
  t.subscriptions.Add(BasicVisitor::Paid.Subscribe([](std::int64_t reward) {
    ++Data().served;
    Data().earned = Utility::SaturatingAdd(Data().earned, reward);
    Data().payments.push_back({reward, engine::Time::time()});
  }));
  t.subscriptions.Add(BasicVisitor::LeftUnpaid.Subscribe([] { ++Data().lost; }));
  // Every change of the balance, so that a dip below zero between two
  // reports cannot hide behind a good final balance.
  t.lowest = Profile::PlayerProfile::SoftCurrency();
  t.startBalance = t.lowest;
  // The level price is spent like a place's.
  t.subscriptions.Add(Flow::FinishButton::Finished.Subscribe(RecordFinish));
  // Coins that neither a visitor paid nor a purchase spent, each on its own
  // line, so that the run's sum still adds up.
  t.subscriptions.Add(DebugOptions::CurrencyChanged.Subscribe([](std::int64_t moved) {
    Data().debugCurrency = Utility::SaturatingAdd(Data().debugCurrency, moved);
  }));
  t.subscriptions.Add(UI::Screens::WinScreen::RewardPaid.Subscribe([](std::int64_t paid) {
    Data().winRewards = Utility::SaturatingAdd(Data().winRewards, paid);
  }));
  t.subscriptions.Add(Data::Hub::SoftCurrencyChanged.Subscribe([](std::int64_t balance) {
    Data().lowest = std::min(Data().lowest, balance);
  }));
  // The level manager exists once the scene is built; it shows its first
  // level in its start hook, usually after this. A report started later
  // (a test that has already pressed Play) watches the level shown now too.
  if (LevelManager* manager = LevelManager::Instance()) {
    t.subscriptions.Add(manager->OnLevelChanged.Subscribe(WatchLevel));
    if (manager->currentLevel) WatchLevel(LevelManager::LevelIndex());
  }
}

int RunReport::VisitorsServed() { return Data().served; }
int RunReport::VisitorsLost() { return Data().lost; }
std::int64_t RunReport::LowestBalance() { return Data().lowest; }
const std::vector<RunReport::Purchase>& RunReport::Purchases() { return Data().purchases; }
const std::vector<RunReport::Finish>& RunReport::Finishes() { return Data().finishes; }
std::int64_t RunReport::CoinsEarned() { return Data().earned; }
std::int64_t RunReport::CoinsSpent() { return Data().spent; }
std::int64_t RunReport::WinRewards() { return Data().winRewards; }
std::int64_t RunReport::DebugCurrency() { return Data().debugCurrency; }

std::string RunReport::ToJson() {
  const Totals& t = Data();
  nlohmann::ordered_json j;
  j["simulatedSeconds"] = engine::Time::time();
  j["visitorsServed"] = t.served;
  j["visitorsLost"] = t.lost;
  j["coinsEarned"] = t.earned;
  j["coinsSpent"] = t.spent;
  j["winRewards"] = t.winRewards;
  j["debugCurrency"] = t.debugCurrency;
  j["startBalance"] = t.startBalance;
  j["placesBought"] = t.purchases.size();
  j["finalBalance"] = Profile::PlayerProfile::SoftCurrency();
  j["lowestBalance"] = t.lowest;
  LevelManager* manager = LevelManager::Instance();
  // The layout on screen: a win moves the counter on but not the layout.
  j["levelShown"] = manager != nullptr ? std::max(manager->ShownIndex(), 0) : 0;
  nlohmann::ordered_json bought = nlohmann::ordered_json::array();
  for (const Purchase& p : t.purchases) {
    bought.push_back({{"name", p.name}, {"price", p.price}, {"time", p.time}});
  }
  j["purchases"] = bought;
  nlohmann::ordered_json paid = nlohmann::ordered_json::array();
  for (const Payment& p : t.payments) paid.push_back({{"reward", p.reward}, {"time", p.time}});
  j["payments"] = paid;
  j["levelsFinished"] = t.finishes.size();
  nlohmann::ordered_json finished = nlohmann::ordered_json::array();
  for (const Finish& f : t.finishes) {
    finished.push_back({{"index", f.index}, {"name", f.name}, {"price", f.price}, {"time", f.time}});
  }
  j["levels"] = finished;
  return j.dump(2);
}

bool RunReport::Write(const std::string& path, std::string& error) {
  // Like the save, the report goes to a regular file only: a FIFO nobody
  // reads would hold the exit for ever, a device is no report.
  std::string why;
  if (!engine::WriteRegularFile(path, ToJson() + '\n', why)) {
    error = path + ": cannot write the report: " + why;
    return false;
  }
  return true;
}

}  // namespace Debug
