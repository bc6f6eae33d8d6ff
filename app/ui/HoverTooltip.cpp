/*
 * Puts what lies under a canvas point into words. One pick finds the object, a search upwards from
 * it looks for a visitor and then for a table, and the preference found there goes to the matching
 * word function.
 */
#include "app/ui/HoverTooltip.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"

namespace App::HoverTooltip {
namespace {

using Pref = IconsInfo::EPreference;

// Shared words of the four treatments; empty for the others.
std::string Treatment(Pref preference) {
  // None and Vip fall through to the empty string, which the callers replace with their own words;
  // both callers answer Vip before asking here.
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

std::string VisitorWords(Pref preference) {
  if (preference == Pref::Vip) return "VIP guest";
  std::string words = Treatment(preference);
  return words.empty() ? "No preference" : words;
}

std::string TableWords(Pref preference) {
  if (preference == Pref::Vip) return "VIP table";
  std::string words = Treatment(preference);
  return words.empty() ? "Plain table" : words;
}

std::string At(const glm::vec2& canvasPoint) {
  engine::SceneObject* picked = engine::Input::Pick(canvasPoint);
  if (picked == nullptr) return {};
  // The visitor is asked first, so its wish wins if a table is also found further up.
  if (const auto* visitor = picked->GetComponentInParent<BasicVisitor>()) {
    return VisitorWords(visitor->Preference());
  }
  if (const auto* table = picked->GetComponentInParent<BasicMassageTable>()) {
    return TableWords(table->Preference());
  }
  return {};
}

}  // namespace App::HoverTooltip
