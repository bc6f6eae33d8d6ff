#pragma once
// The contract's operations over a list of tweeners, called on every element
// in list order. An element whose tweener is gone (or was never set) is a
// mistake in the authored list: it is logged with its index and skipped, and
// the others are still called.

#include <vector>

#include "engine/core/Handle.h"
#include "tweening/ABTweener.h"

namespace Tweening {

class ABTweenerExt {
 public:
  using List = std::vector<engine::Handle<ABTweener>>;

  static void Stop(const List& list);
  static void ForceA(const List& list);
  static void ForceB(const List& list);
  static void DoA(const List& list);
  static void DoB(const List& list);
};

}  // namespace Tweening
