/*
 * Fetches the tuning from whichever world is current at the call.
 */
#include "spa/Tuning.h"

#include "engine/world/World.h"

namespace Spa {

Tuning& Tuning::Current() { return engine::World::Current().Get<Tuning>(); }

}  // namespace Spa
