#pragma once
// A waiting seat. While active it runs a never-ending routine that calls a
// visitor whenever the seat is free, pausing 4 s after each visitor left.

#include "spa/BasicPlace.h"

namespace Spa {

class BasicWaitingSeat : public BasicPlace {
  ENGINE_COMPONENT(BasicWaitingSeat)
 public:
  // Set(none), Visualize(), then start calling visitors.
  void StartRoutines() override;
  // A tap on a seat whose visitor has sat down selects that visitor.
  void OnTap() override;

 protected:
  // Every time the seat becomes active (also after an unlock).
  void OnEnable() override;

 private:
  engine::Routine ContinuouslyRequestNewVisitors();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    BasicPlace::VisitFields(v);
  }
};

}  // namespace Spa
