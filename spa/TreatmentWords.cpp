/*
 * Turns a preference into fixed text. Both public methods deal with Vip first, then ask the shared
 * helper and replace an empty answer with their own wording. The views refer to string literals,
 * so they stay valid for the whole run.
 */
#include "spa/TreatmentWords.h"

using namespace Treatment;

namespace Spa {

namespace {

using Pref = IconsInfo::EPreference;

// Shared words of the four treatments; empty for the others.
std::string_view Treatment(Pref preference) {
  // Without a default label a compiler can warn when a new enumerator has no case here.
  switch (preference) {
    case Pref::Aromaterapy: return "Aromatherapy massage";
    case Pref::Feet_Massage: return "Feet massage";
    case Pref::Head_Massage: return "Head massage";
    case Pref::Honey_Massage: return "Honey massage";
    case Pref::None:
    case Pref::Vip: break;
  }
  return {};
}

}  // namespace

std::string_view TreatmentWords::ForVisitor(Pref preference) {
  if (preference == Pref::Vip) return "VIP guest";
  std::string_view words = Treatment(preference);
  return words.empty() ? "No preference" : words;
}

std::string_view TreatmentWords::ForTable(Pref preference) {
  if (preference == Pref::Vip) return "VIP table";
  std::string_view words = Treatment(preference);
  return words.empty() ? "Plain table" : words;
}

}  // namespace Spa
