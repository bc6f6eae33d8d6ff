/*
 * Searches the current tables and seats, in list order, for a serve that can be made now.
 * TappableSeat relies on FreeTableFor, so a seat it returns has a matching free table at that
 * moment.
 */
#include "flow/tutorial/ServeTargets.h"

#include "engine/core/SceneObject.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicPlace.h"
#include "spa/BasicVisitor.h"
#include "spa/GlobalConstants.h"
#include "spa/Seats.h"
#include "spa/Tables.h"

namespace Flow {

Spa::BasicMassageTable* FreeTableFor(const Spa::BasicVisitor& visitor) {
  Spa::Tables* tables = Spa::Tables::Instance();
  if (tables == nullptr) return nullptr;
  for (const auto& handle : tables->placeList) {
    // An empty handle or a place of another type both give nullptr here and are skipped.
    auto* place = dynamic_cast<Spa::BasicMassageTable*>(handle.Get());
    if (place == nullptr || !place->sceneObject()->activeInHierarchy() || !place->IsFree()) continue;
    if (Spa::GlobalConstants::IsCompatible(visitor.Preference(), place->Preference())) return place;
  }
  return nullptr;
}

Spa::BasicPlace* TappableSeat() {
  Spa::Seats* seats = Spa::Seats::Instance();
  if (seats == nullptr) return nullptr;
  for (const auto& handle : seats->placeList) {
    Spa::BasicPlace* seat = handle.Get();
    if (seat == nullptr || !seat->sceneObject()->activeInHierarchy()) continue;
    // The link must hold both ways: the seat names the visitor and the visitor names this seat as
    // its place, otherwise the seat is passed over.
    const Spa::BasicVisitor* visitor = seat->visitor.Get();
    // One no free table can take is passed over: pointed at, it would leave
    // the player tapping a seat that leads nowhere.
    if (visitor != nullptr && visitor->place.Get() == seat && visitor->IsInteractable() &&
        FreeTableFor(*visitor) != nullptr)
      return seat;
  }
  return nullptr;
}

}  // namespace Flow
