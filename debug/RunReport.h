#pragma once
// What a run did, written as JSON at exit (`spa --report FILE`): simulated
// time, visitors served and lost, coins earned and spent, the places bought
// with their prices and times, the final and the lowest balance and the
// level shown.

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
};

}  // namespace Debug
