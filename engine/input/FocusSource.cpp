/*
 * Keeps the enabled sources in a shared registry in the order they were added, with slot_ letting
 * OnDisable remove its own entry.
 */
#include "engine/input/FocusSource.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
using Registry = ComponentRegistry<FocusSource, RegistryOrder::Added>;
}  // namespace

const std::vector<FocusSource*>& FocusSource::Active() { return Registry::Of().Items(); }

void FocusSource::OnEnable() { Registry::Of().Add(this, slot_); }

void FocusSource::OnDisable() { Registry::Of().Remove(slot_); }

}  // namespace engine
