/*
 * Builds the exception for unsupported tween types, giving the type as its number beside the value
 * kind.
 */
#include "tweening/TweenExt.h"

#include <stdexcept>
#include <string>

namespace Tweening {

void TweenExt::NotImplemented(TweenType type, const char* kind) {
  throw std::logic_error("TweenExt:: tween type " + std::to_string(static_cast<int>(type)) +
                         " is not implemented for " + kind + " values");
}

}  // namespace Tweening
