#pragma once
// The two end states of a two-state tweener (32-bit in authored data).

#include <cstdint>

namespace Tweening {

enum class ABState : std::int32_t { AState = 0, BState = 1 };

}  // namespace Tweening
