#include "analytics/NimbusCore.h"

#include "engine/log/Log.h"

void NimbusCore::Setup() {
  ++_setupCount;
  engine::Log::Info("NimbusCore:: services started");
}
