#pragma once
// What a run did, written as JSON at exit (`spa --report FILE`): simulated
// time, visitors served and lost, coins earned and spent, the places bought
// with their prices and times, the levels finished (counter, name, price,
// time), every payment (reward, time), the start, final and lowest balance
// and the level shown. Coins spent count the places and the finished levels'
// prices; the win screen's rewards and the debug console's currency actions
// each have their own line, so earned - spent + win rewards + debug currency
// = final - start balance when every payment happened once.

#include <cstdint>
#include <string>
#include <vector>

namespace Debug {

class RunReport {
 public:
  struct Purchase {
    std::string name;
    std::int64_t price = 0;
    double time = 0.0;
  };

  struct Payment {
    std::int64_t reward = 0;
    double time = 0.0;  // game time the visitor paid (its coins start flying)
  };
  struct Finish {
    std::int32_t index = 0;  // the level counter of the finished level
    std::string name;        // its layout's name
    std::int64_t price = 0;
    double time = 0.0;       // game time of the press
  };

  // Starts listening; call once, before the first frame.
  static void Start();
  // Writes the summary; false (with a message) when the file cannot be written.
  static bool Write(const std::string& path, std::string& error);
  static std::string ToJson();

  static int VisitorsServed();
  static int VisitorsLost();
  // The lowest balance since Start: the balance at Start, or lower when it fell.
  static std::int64_t LowestBalance();
  static const std::vector<Purchase>& Purchases();
  static const std::vector<Finish>& Finishes();
  static std::int64_t CoinsEarned();
  static std::int64_t CoinsSpent();
  static std::int64_t WinRewards();
  static std::int64_t DebugCurrency();
};

}  // namespace Debug
