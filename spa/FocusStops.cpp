/*
 * Rebuilds the list of focus stops from the current state of seats, tables and selection,
 * appending to `out` in walking order. It changes no game state, and a missing Seats, Tables or
 * Selection just contributes nothing.
 */
#include "spa/FocusStops.h"

#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/GlobalConstants.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"

namespace Spa {

namespace {

// Accepts a null manager. A button counts only while a place is left to buy and the button is both
// interactable and active.
void AddUnlockButton(const BasePlaceManager* manager, std::vector<engine::FocusCandidate>& out) {
  if (manager == nullptr || manager->NextPlace() == nullptr) return;
  const Indicators::Ghost3DButton* button = manager->unlockButton.Get();
  if (button == nullptr || !button->interactable || !button->isActiveAndEnabled()) return;
  out.push_back({button->sceneObject(), nullptr, false, 0});
}

}  // namespace

void FocusStops::CollectFocusCandidates(std::vector<engine::FocusCandidate>& out) const {
  const Selection* selection = Selection::Instance();
  const BasicVisitor* chosen = selection != nullptr ? selection->Visitor.Get() : nullptr;
  if (const Seats* seats = Seats::Instance()) {
    for (const auto& handle : seats->placeList) {
      BasicPlace* seat = handle.Get();
      if (seat == nullptr || !seat->sceneObject()->activeInHierarchy()) continue;
      BasicVisitor* visitor = seat->visitor.Get();
      // Seat and visitor must name each other, and a visitor still walking is left out.
      if (visitor == nullptr || !visitor->IsInteractable() || visitor->place.Get() != seat) continue;
      out.push_back({visitor->sceneObject(), seat->sceneObject(), false, 0});
    }
  }
  const Tables* tables = Tables::Instance();
  if (tables != nullptr) {
    for (const auto& handle : tables->placeList) {
      auto* table = dynamic_cast<BasicMassageTable*>(handle.Get());
      if (table == nullptr || !table->sceneObject()->activeInHierarchy() || !table->IsFree()) continue;
      // With nobody chosen every free table is offered; a chosen None or Vip visitor also keeps
      // them all.
      if (chosen != nullptr && !GlobalConstants::IsCompatible(chosen->Preference(), table->Preference())) continue;
      out.push_back({table->sceneObject(), nullptr, chosen != nullptr, reinterpret_cast<std::uintptr_t>(chosen)});
    }
  }
  AddUnlockButton(tables, out);
  AddUnlockButton(Seats::Instance(), out);
}

}  // namespace Spa
