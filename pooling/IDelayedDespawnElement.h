#pragma once
// A pooled element that can outlive its user for a while (a sound that plays
// on after its source is gone): it is detached first and given back later.

#include "pooling/IGenericPoolElement.h"

namespace Pooling {

class IDelayedDespawnElement : public IGenericPoolElement {
 public:
  // Lets go of whatever the element follows, so it can finish on its own.
  virtual void Detach() = 0;
  // Gives the element back once it has finished.
  virtual void DelayedDecommission() = 0;

 protected:
  IDelayedDespawnElement() = default;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    IGenericPoolElement::VisitFields(v);
  }
};

}  // namespace Pooling
