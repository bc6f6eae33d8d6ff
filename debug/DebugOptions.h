#pragma once
// The options object of the debug console: its actions, each a name and a
// category, listed by the console as buttons grouped by category. Tap
// scripts run the same actions by name ("<seconds> debug <Action>").

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/reactive/WorldSubject.h"

namespace Debug {

struct DebugAction {
  std::string_view name;      // also the tap-script word
  std::string_view category;  // the console's group
  void (*run)();
  bool (*available)() = nullptr;  // whether running it now does anything; nullptr: always
};

class DebugOptions {
 public:
  // Balance +1, +10, +100, +1000 and -1 ... -1000; then ForceRefreshSoftCurrency.
  static void AddSoftCurrency();
  static void AddTenSoftCurrency();
  static void AddHundredSoftCurrency();
  static void AddThousandSoftCurrency();
  static void RemoveSoftCurrency();
  static void RemoveTenSoftCurrency();
  static void RemoveHundredSoftCurrency();
  static void RemoveThousandSoftCurrency();
  // Presses the scene's level-progress / force-fail debug button (as a tap
  // on it would: nothing while it is not interactable or there is none).
  static void IncrementLevelProgress();
  static void FailLevel();
  // Whether those buttons would take a press now.
  static bool CanIncrementLevelProgress();
  static bool CanFailLevel();

  // Every action, the currency ones first, in the console's order.
  static std::span<const DebugAction> Actions();
  // The action of that name, or nullptr.
  static const DebugAction* Find(std::string_view name);
  // The names, comma-separated: for messages about a misspelt one.
  static std::string Names();

  // Runs an action: the one way the console and tap scripts run them, so
  // that the observer (a replay recorder) sees every run, in order.
  static void Run(const DebugAction& action);
  // One observer, told each action's name just before it runs; an empty
  // function removes it.
  static void SetRunObserver(std::function<void(std::string_view)> observer);

  // Shows the on-screen level debug buttons and lets taps reach them, or
  // hides them (they still work when pressed through the actions above).
  static void SetButtonsShown(bool shown);

  // The balance plus `amount`, saturated at the 64-bit bounds; the profile
  // keeps it at 0 or more and raises SoftCurrencyChanged. Then announces on
  // CurrencyChanged what the balance moved by (for the run report).
  static void ChangeSoftCurrency(std::int64_t amount);

  static constexpr engine::WorldSubject<std::int64_t, struct DebugCurrencyStream> CurrencyChanged{};
};

}  // namespace Debug
