/*
 * Setup only raises a counter kept in the current world and logs the call; SetupCount reads that
 * counter.
 */
#include "analytics/NimbusCore.h"

#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace {
struct SetupCalls {
  int count = 0;
};
}  // namespace

int NimbusCore::SetupCount() { return engine::World::Current().Get<SetupCalls>().count; }

void NimbusCore::Setup() {
  ++engine::World::Current().Get<SetupCalls>().count;
  engine::Log::Info("NimbusCore:: services started");
}
