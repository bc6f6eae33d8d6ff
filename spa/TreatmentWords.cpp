/*
 * Finds the words in two steps: each public function answers Vip itself, then asks one shared
 * switch for the four treatments and puts its own wording in place of an empty answer.
 */
#include "spa/TreatmentWords.h"

#include "engine/text/Translations.h"

using namespace Treatment;

namespace Spa {

namespace {

using Pref = IconsInfo::EPreference;

// Shared words of the four treatments; empty for the others.
std::string_view Treatment(Pref preference) {
  switch (preference) {
    case Pref::Aromaterapy: return engine::TrMark("Aromatherapy massage");
    case Pref::Feet_Massage: return engine::TrMark("Feet massage");
    case Pref::Head_Massage: return engine::TrMark("Head massage");
    case Pref::Honey_Massage: return engine::TrMark("Honey massage");
    case Pref::None:
    case Pref::Vip: break;
  }
  // A value outside the enumerators ends here too, so it reads as "No preference" for a visitor
  // and "Plain table" for a table.
  return {};
}

}  // namespace

std::string_view TreatmentWords::ForVisitor(Pref preference) {
  if (preference == Pref::Vip) return engine::TrMark("VIP guest");
  std::string_view words = Treatment(preference);
  return words.empty() ? engine::TrMark("No preference") : words;
}

std::string_view TreatmentWords::ForTable(Pref preference) {
  if (preference == Pref::Vip) return engine::TrMark("VIP table");
  std::string_view words = Treatment(preference);
  return words.empty() ? engine::TrMark("Plain table") : words;
}

}  // namespace Spa
