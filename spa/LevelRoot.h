#pragma once
// One level of the spa: its seats, tables, visitor queue and the navigation
// surface visitors walk on. Restores the bought places from the profile when
// shown, saves their counts after every purchase and rebuilds the surface
// whenever the walkable layout changes.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavigationSurface.h"
#include "engine/reactive/ReleaseList.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "spa/VisitorsQueue.h"

namespace Spa {

class LevelRoot : public engine::Component {
  ENGINE_COMPONENT(LevelRoot)
 public:
  engine::Handle<Seats> seats;
  engine::Handle<Tables> tables;
  engine::Handle<VisitorsQueue> visitors;
  engine::Handle<engine::NavigationSurface> navigationSurface;

  // Rebuilds the navigation surface (a new seat or table changes the floor).
  void OnUnlocked();
  void OnUnlockedSeat();
  void OnUnlockedTable();
  // Starts the level: current queue, managers' creation steps, the saved
  // unlock counts, then a surface rebuild.
  void ResetLevel();

 protected:
  // Registers on the managers in the order that rebuilds the surface before
  // the counts are saved.
  void OnCreate() override;

 private:
  engine::ReleaseList _ltt;  // the managers' purchase streams, released with the level

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("seats", seats);
    v("tables", tables);
    v("visitors", visitors);
    v("navigationSurface", navigationSurface);
    v("_ltt", _ltt);
  }
};

}  // namespace Spa
