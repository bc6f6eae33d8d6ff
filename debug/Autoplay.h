#pragma once
// The game playing itself like an attentive player, through the same taps a
// player makes (screen points through the real hit test): it sends each
// seated visitor to a compatible free table, buys the next seat or table
// whenever the balance allows, and presses the finish button as soon as it
// can be pressed, so a run goes from level to level. On the screens it
// presses Play, Continue and Retry, and it answers a rate-us prompt with its
// cancel, so a self-played run keeps playing. Soak tests and balance runs
// use it.

#include <optional>
#include <string>
#include <string_view>

namespace Debug {

// How a self-played run plays; balance runs compare them.
enum class AutoplayStrategy {
  Attentive,  // a tap every 0.25 s: the seats in order, the cheaper place
  Careful,    // the longest-waiting visitor first; buys where the spa is short (tables or seats), saving up for it
  Lazy,       // as Attentive, at a newcomer's pace: a tap every 2.5 s
};

class Autoplay {
 public:
  // Starts acting from the next frame on; one tap every `secondsPerTap`.
  static void Start(float secondsPerTap = 0.25f);
  static void Start(AutoplayStrategy strategy);
  static int TapsMade();

  // "attentive", "careful", "lazy".
  static std::optional<AutoplayStrategy> StrategyNamed(std::string_view name);
  static std::string StrategyNames();  // comma-separated, for messages
};

}  // namespace Debug
