#pragma once
// One authored pre-warm entry: which template, how many objects, which pooler.

#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "pooling/PoolType.h"

namespace Pooling {

struct PoolData {
  engine::Handle<engine::SceneObject> Template;            // what the objects are copies of
  std::int32_t NumberOfObjects = 0;                        // how many to have ready
  Pooling::PoolType PoolType = Pooling::PoolType::None;    // which pooler keeps them

  bool operator==(const PoolData&) const = default;
};

}  // namespace Pooling
