#pragma once
// Which pooler a pre-warm entry fills.

#include <cstdint>

namespace Pooling {

enum class PoolType : std::int32_t {
  None = 0,
  GenericPooler = 1,
  AutoPooler = 2,
};

}  // namespace Pooling
