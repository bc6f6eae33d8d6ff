#include "debug/Autoplay.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "debug/ObjectLookup.h"
#include "engine/world/World.h"
#include "engine/input/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILayer.h"
#include "flow/level/FinishButton.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/GlobalConstants.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"

using namespace Spa;

namespace Debug {
namespace {

// The buttons a self-played run presses, by object name, as a tap script
// finds them: Play in the lobby, Continue on the win screen, Retry on the fail
// screen, and the finish button as soon as it can be pressed, so a run goes
// from level to level. The rate-us prompt comes first and gets its "No,
// thanks": it covers everything else while it shows.
constexpr std::array<const char*, 5> kScreenButtons = {"RateCancel", "Play", "Continue", "Retry",
                                                       Flow::FinishButton::kObjectName};

struct AutoplayState {
  int taps = 0;  // taps queued so far
  // Each screen button's object, found once (hidden ones included: most of
  // them are hidden most of the time) and looked for again only once gone,
  // so a decision does not walk the whole scene five times.
  std::array<engine::Handle<engine::SceneObject>, kScreenButtons.size()> buttons;
  AutoplayStrategy strategy = AutoplayStrategy::Attentive;
  // The careful player's memory: when each waiting visitor was first seen
  // seated, by its object.
  std::vector<std::pair<engine::Handle<engine::SceneObject>, double>> seatedSince;
  // Scratch lists of one decision, kept for their capacity.
  std::vector<std::pair<BasicVisitor*, BasicPlace*>> serveOrder;
  std::vector<std::pair<double, std::size_t>> waitedOrder;
  std::vector<std::pair<BasicVisitor*, BasicPlace*>> sorted;
};

AutoplayState& State() { return engine::World::Current().Get<AutoplayState>(); }
int& TapCount() { return State().taps; }

bool Tap(const engine::SceneObject* target, const engine::SceneObject* alias = nullptr) {
  glm::vec2 point;
  if (!engine::Input::AimAt(target, alias, point)) return false;
  engine::Input::QueueTap(point);
  ++TapCount();
  return true;
}

BasicMassageTable* FreeTableFor(const BasicVisitor& visitor) {
  Tables* tables = Tables::Instance();
  if (tables == nullptr) return nullptr;
  for (const auto& handle : tables->placeList) {
    auto* table = dynamic_cast<BasicMassageTable*>(handle.Get());
    if (table == nullptr || !table->sceneObject()->activeInHierarchy() || !table->IsFree()) continue;
    if (GlobalConstants::IsCompatible(visitor.Preference(), table->Preference())) return table;
  }
  return nullptr;
}

// The manager whose purchase the tutorial's current step asks for, if any
// (steps 1 and 2 of TutorialStep: a seat, then a table).
BasePlaceManager* TutorialPurchase() {
  if (Profile::PlayerProfile::TutorialIsDone()) return nullptr;
  switch (Profile::PlayerProfile::TutorialStep()) {
    case 1: return Seats::Instance();
    case 2: return Tables::Instance();
    default: return nullptr;
  }
}

// Presses the first screen button that is shown, can be pressed and is not
// covered; true when it did.
bool PressScreenButton() {
  AutoplayState& state = State();
  for (std::size_t i = 0; i < kScreenButtons.size(); ++i) {
    engine::Handle<engine::SceneObject>& found = state.buttons[i];
    if (!found) found = ObjectLookup::Find(kScreenButtons[i], true);
    engine::SceneObject* object = found.Get();
    if (object == nullptr || !object->activeInHierarchy()) continue;
    auto* button = object->GetComponent<engine::UIButton>();
    if (button == nullptr || !button->IsInteractable()) continue;
    glm::vec2 point;
    if (!ObjectLookup::TapPoint(object, point)) continue;
    const engine::UIHit hit = engine::UILayer::Raycast(point);
    if (hit.button != button) continue;  // still behind the splash, or mid-fade
    engine::Input::QueueTap(point);
    ++TapCount();
    return true;
  }
  return false;
}

// When `visitor` was first seen waiting on a seat (now, if this is the
// first look); forgets visitors that are no longer seated.
double SeatedSince(const BasicVisitor& visitor) {
  auto& seen = State().seatedSince;
  std::erase_if(seen, [](const auto& entry) { return !entry.first; });
  for (const auto& [object, since] : seen)
    if (object.Get() == visitor.sceneObject()) return since;
  seen.emplace_back(engine::Handle<engine::SceneObject>(visitor.sceneObject()), engine::Time::time());
  return engine::Time::time();
}

// The seated visitors that have a table free for them, in the order the
// strategy tries them, each with its seat.
void ServeOrder(std::vector<std::pair<BasicVisitor*, BasicPlace*>>& out) {
  out.clear();
  Seats* seats = Seats::Instance();
  if (seats == nullptr) return;
  const bool careful = State().strategy == AutoplayStrategy::Careful;
  auto& waited = State().waitedOrder;
  waited.clear();
  for (const auto& handle : seats->placeList) {
    BasicPlace* seat = handle.Get();
    if (seat == nullptr || !seat->sceneObject()->activeInHierarchy()) continue;
    BasicVisitor* visitor = seat->visitor.Get();
    if (visitor == nullptr || !visitor->IsInteractable() || visitor->place.Get() != seat) continue;
    const double seenAt = careful ? SeatedSince(*visitor) : 0.0;
    if (FreeTableFor(*visitor) == nullptr) continue;
    if (Selection::Instance() != nullptr && Selection::Instance()->Visitor.Get() == visitor) continue;
    if (careful) waited.emplace_back(seenAt, out.size());
    out.emplace_back(visitor, seat);
  }
  // Without a memory the seats go in list order: they are called first, so
  // the first one found has most likely waited longest. The careful player
  // knows.
  if (!careful) return;
  std::stable_sort(waited.begin(), waited.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto& sorted = State().sorted;
  sorted.clear();
  for (const auto& [seenAt, i] : waited) sorted.push_back(out[i]);
  out.swap(sorted);
}

// The place manager whose next place the strategy buys now, if any.
BasePlaceManager* NextPurchase(std::int64_t balance) {
  Seats* seats = Seats::Instance();
  Tables* tables = Tables::Instance();
  const auto buyable = [](BasePlaceManager* m) {
    return m != nullptr && m->NextPlace() != nullptr && m->unlockButton;
  };
  if (State().strategy == AutoplayStrategy::Careful) {
    // Income grows where the spa is short: tables while visitors wait for
    // one (fewer tables than seats), otherwise seats to bring more in. It
    // saves up for that place rather than buying the other.
    BasePlaceManager* wanted = nullptr;
    if (buyable(tables) && buyable(seats)) {
      wanted = tables->GetUnlockedIndex() < seats->GetUnlockedIndex() ? static_cast<BasePlaceManager*>(tables)
                                                                        : static_cast<BasePlaceManager*>(seats);
    } else if (buyable(tables)) {
      wanted = tables;
    } else if (buyable(seats)) {
      wanted = seats;
    }
    return wanted != nullptr && wanted->GetCurrentPrice() <= balance ? wanted : nullptr;
  }
  BasePlaceManager* best = nullptr;
  for (BasePlaceManager* manager : {static_cast<BasePlaceManager*>(tables), static_cast<BasePlaceManager*>(seats)}) {
    if (!buyable(manager) || manager->GetCurrentPrice() > balance) continue;
    if (best == nullptr || manager->GetCurrentPrice() < best->GetCurrentPrice()) best = manager;
  }
  return best;
}

// One decision: press a screen button (the finish button among them), or
// finish an order, start one, or buy something.
void Act() {
  if (PressScreenButton()) return;
  // A chosen visitor waits for its table.
  if (Selection* selection = Selection::Instance(); selection != nullptr && selection->Visitor) {
    BasicVisitor* chosen = selection->Visitor.Get();
    if (BasicMassageTable* table = FreeTableFor(*chosen)) {
      Tap(table->sceneObject());
      return;
    }
  }
  // The seated visitor with the least patience left goes first.
  std::vector<std::pair<BasicVisitor*, BasicPlace*>>& order = State().serveOrder;
  ServeOrder(order);
  for (const auto& [visitor, seat] : order)
    if (Tap(visitor->sceneObject(), seat->sceneObject())) return;
  // Buy the cheaper of the next seat and the next table when affordable;
  // while the tutorial asks for a seat or a table, that one, as a player
  // following the hand would.
  std::int64_t balance = Profile::PlayerProfile::SoftCurrency();
  if (BasePlaceManager* asked = TutorialPurchase();
      asked != nullptr && asked->NextPlace() != nullptr && asked->unlockButton) {
    if (asked->GetCurrentPrice() <= balance) Tap(asked->unlockButton->sceneObject());
    return;
  }
  if (BasePlaceManager* best = NextPurchase(balance)) Tap(best->unlockButton->sceneObject());
}

engine::MicroRoutine Play(float secondsPerTap) {
  double next = engine::Time::time();
  for (;;) {
    if (engine::Time::time() >= next) {
      Act();
      next = engine::Time::time() + secondsPerTap;
    }
    co_await engine::NextPhase{};
  }
}

}  // namespace

void Autoplay::Start(float secondsPerTap) {
  engine::Dispatcher::Start(engine::DispatchPhase::Frame, Play(secondsPerTap > 0.0f ? secondsPerTap : 0.25f));
}

void Autoplay::Start(AutoplayStrategy strategy) {
  State().strategy = strategy;
  Start(strategy == AutoplayStrategy::Lazy ? 2.5f : 0.25f);
}

int Autoplay::TapsMade() { return TapCount(); }

namespace {
constexpr std::array<std::pair<std::string_view, AutoplayStrategy>, 3> kStrategies{{
    {"attentive", AutoplayStrategy::Attentive},
    {"careful", AutoplayStrategy::Careful},
    {"lazy", AutoplayStrategy::Lazy},
}};
}  // namespace

std::optional<AutoplayStrategy> Autoplay::StrategyNamed(std::string_view name) {
  for (const auto& [word, strategy] : kStrategies)
    if (word == name) return strategy;
  return std::nullopt;
}

std::string Autoplay::StrategyNames() {
  std::string names;
  for (const auto& [word, strategy] : kStrategies) {
    if (!names.empty()) names += ", ";
    names += word;
  }
  return names;
}

}  // namespace Debug
