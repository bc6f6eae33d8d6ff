#pragma once
// The spa's stops for the focus ring, in the order Tab walks them: the
// visitors waiting on a seat, then the free tables, then the unlock buttons
// the balance covers. While a visitor is chosen only the tables it may go to
// are offered, and they take the focus, so a key player presses a visitor
// and then at once a table for it.

#include "engine/input/FocusSource.h"

namespace Spa {

class FocusStops : public engine::FocusSource {
  ENGINE_COMPONENT(FocusStops)
 public:
  FocusStops() = default;
  FocusStops(const FocusStops& other) = default;

  void CollectFocusCandidates(std::vector<engine::FocusCandidate>& out) const override;

  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::FocusSource::VisitFields(v);
  }
};

}  // namespace Spa
