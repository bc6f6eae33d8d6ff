#pragma once
// The words the game uses for treatments, for the tooltip over a visitor or a
// table: what a visitor wants ("Head massage", "VIP guest", "No preference")
// and what a table offers ("Honey massage", "VIP table", "Plain table").

#include <string_view>

#include "data/IconsInfo.h"

namespace Spa {

class TreatmentWords {
 public:
  static std::string_view ForVisitor(Treatment::IconsInfo::EPreference preference);
  static std::string_view ForTable(Treatment::IconsInfo::EPreference preference);
};

}  // namespace Spa
