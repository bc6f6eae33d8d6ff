/*
 * Holds the debug actions as one constant table and runs them by entry. A caller gets an entry
 * from the list or by name and passes it to Run, which tells the current world's observer first
 * and then calls the entry's function. Currency actions all go through one balance change that
 * writes the profile and then raises two streams; level actions press the on-screen debug buttons,
 * so those buttons' own rules decide whether anything happens.
 */
#include "debug/DebugOptions.h"

#include <array>
#include <limits>

#include "data/Hub.h"
#include "debug/ForceFailLevelBtn.h"
#include "debug/IncrementLevelProgressBtn.h"
#include "engine/core/SceneObject.h"
#include "engine/world/World.h"
#include "engine/ui/UIGroup.h"
#include "profile/PlayerProfile.h"

namespace Debug {
namespace {

// Who is told of each action run, one per world.
struct RunObserver {
  // Empty until one is set, and Run then skips the call.
  std::function<void(std::string_view)> observer;
};

constexpr std::string_view kAdd = "+ Currency";
constexpr std::string_view kRemove = "- Currency";
constexpr std::string_view kLevel = "Level";

// Row order is the order that listing, lookup and Names() follow. Only the two level rows give an
// availability check, because they depend on a button; the rest keep nullptr.
constexpr std::array<DebugAction, 10> kActions{{
    {"AddSoftCurrency", kAdd, &DebugOptions::AddSoftCurrency},
    {"AddTenSoftCurrency", kAdd, &DebugOptions::AddTenSoftCurrency},
    {"AddHundredSoftCurrency", kAdd, &DebugOptions::AddHundredSoftCurrency},
    {"AddThousandSoftCurrency", kAdd, &DebugOptions::AddThousandSoftCurrency},
    {"RemoveSoftCurrency", kRemove, &DebugOptions::RemoveSoftCurrency},
    {"RemoveTenSoftCurrency", kRemove, &DebugOptions::RemoveTenSoftCurrency},
    {"RemoveHundredSoftCurrency", kRemove, &DebugOptions::RemoveHundredSoftCurrency},
    {"RemoveThousandSoftCurrency", kRemove, &DebugOptions::RemoveThousandSoftCurrency},
    {"IncrementLevelProgress", kLevel, &DebugOptions::IncrementLevelProgress,
     &DebugOptions::CanIncrementLevelProgress},
    {"FailLevel", kLevel, &DebugOptions::FailLevel, &DebugOptions::CanFailLevel},
}};

// Presses `button` the way a tap does, so its interactable state holds.
void Press(engine::UIButton* button) {
  if (button != nullptr) button->Click();
}

}  // namespace

void DebugOptions::ChangeSoftCurrency(std::int64_t amount) {
  using Limits = std::numeric_limits<std::int64_t>;
  // Read before the write, since the announced amount is the difference: a balance of 5 changed by
  // -10 ends at 0 and announces -5.
  const std::int64_t balance = Profile::PlayerProfile::SoftCurrency();
  std::int64_t next = 0;
  // On overflow the sign of the amount tells which bound was crossed.
  if (__builtin_add_overflow(balance, amount, &next)) next = amount > 0 ? Limits::max() : Limits::min();
  Profile::PlayerProfile::SetSoftCurrency(next);
  // What the balance really moved by: the profile keeps it at 0 or more.
  CurrencyChanged.OnNext(Profile::PlayerProfile::SoftCurrency() - balance);
  // Raised after the profile is written, because delivery is immediate and listeners must find the
  // new balance.
  SignalExt::Fire(Data::Hub::ForceRefreshSoftCurrency);
}

void DebugOptions::AddSoftCurrency() { ChangeSoftCurrency(1); }
void DebugOptions::AddTenSoftCurrency() { ChangeSoftCurrency(10); }
void DebugOptions::AddHundredSoftCurrency() { ChangeSoftCurrency(100); }
void DebugOptions::AddThousandSoftCurrency() { ChangeSoftCurrency(1000); }
void DebugOptions::RemoveSoftCurrency() { ChangeSoftCurrency(-1); }
void DebugOptions::RemoveTenSoftCurrency() { ChangeSoftCurrency(-10); }
void DebugOptions::RemoveHundredSoftCurrency() { ChangeSoftCurrency(-100); }
void DebugOptions::RemoveThousandSoftCurrency() { ChangeSoftCurrency(-1000); }

void DebugOptions::IncrementLevelProgress() {
  // Does nothing without an instance; an empty button handle is caught in Press.
  if (auto* button = Utility::IncrementLevelProgressBtn::Instance()) Press(button->_btn.Get());
}

void DebugOptions::FailLevel() {
  if (auto* button = Utility::ForceFailLevelBtn::Instance()) Press(button->_button.Get());
}

void DebugOptions::SetButtonsShown(bool shown) {
  for (engine::Component* button : {static_cast<engine::Component*>(Utility::ForceFailLevelBtn::Instance()),
                                    static_cast<engine::Component*>(Utility::IncrementLevelProgressBtn::Instance())}) {
    // Either button may be absent from the scene, and the other must still be handled.
    if (button == nullptr) continue;
    if (auto* group = button->sceneObject()->GetComponent<engine::UIGroup>()) {
      group->alpha = shown ? 1.0f : 0.0f;
      // Changed together with alpha, so that a hidden button does not go on catching taps. The
      // object stays active.
      group->blocksRaycasts = shown;
    }
  }
}

bool DebugOptions::CanIncrementLevelProgress() {
  const auto* progress = Utility::IncrementLevelProgressBtn::Instance();
  // IsOpen is needed besides the interactable state: after twenty taps progress is full and a
  // further press would change nothing.
  return progress != nullptr && progress->IsOpen() && progress->_btn && progress->_btn->IsInteractable();
}

bool DebugOptions::CanFailLevel() {
  const auto* fail = Utility::ForceFailLevelBtn::Instance();
  return fail != nullptr && fail->_button && fail->_button->IsInteractable();
}

std::span<const DebugAction> DebugOptions::Actions() { return kActions; }

const DebugAction* DebugOptions::Find(std::string_view name) {
  for (const DebugAction& action : kActions) {
    // Exact, case-sensitive match. The returned pointer refers to the static table, so it stays
    // valid and is not owned by the caller.
    if (action.name == name) return &action;
  }
  return nullptr;
}

std::string DebugOptions::Names() {
  std::string names;
  for (const DebugAction& action : kActions) {
    if (!names.empty()) names += ", ";
    names += action.name;
  }
  return names;
}

void DebugOptions::Run(const DebugAction& action) {
  // Looked up at each run, so an observer set in one world is not told of runs in another.
  if (const auto& observer = engine::World::Current().Get<RunObserver>().observer) observer(action.name);
  action.run();
}

void DebugOptions::SetRunObserver(std::function<void(std::string_view)> observer) {
  engine::World::Current().Get<RunObserver>().observer = std::move(observer);
}

}  // namespace Debug
