#pragma once
// How a two-state tweener moves between its ends. The numbers are the ones
// authored data stores (2, 3 and 4 are not used).

#include <cstdint>

namespace Tweening {

enum class TweenType : std::int32_t {
  MoveTowards = 0,  // a fixed step per frame: the "duration" is a speed
  Lerp = 1,         // straight from start to end over the duration
  InOutBack = 5,    // back ease-in-out over the duration
  CustomCurve = 6,  // an authored curve, where the member offers one
};

}  // namespace Tweening
