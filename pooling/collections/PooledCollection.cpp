/*
 * Lets the first return of a pooled collection through and logs any repeat.
 */
#include "pooling/collections/PooledCollection.h"

#include <string>

#include "engine/log/Log.h"

namespace Utility::Collections::detail {

bool MarkReturned(std::atomic<bool>& inPool, std::string_view kind) {
  // The exchange tests and sets in one step, so two racing returns cannot both see false.
  if (!inPool.exchange(true)) return true;
  engine::Log::Warning(std::string(kind) + ":: Given back while already in its pool; the second return is ignored");
  return false;
}

}  // namespace Utility::Collections::detail
