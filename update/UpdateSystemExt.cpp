/*
 * Forwards registration to the two schedulers and adds calls that cover several passes at once,
 * chosen by asking the object at run time which update interfaces it implements. Nothing is stored
 * here; the buffers and the rule that the last call wins stay with UpdateSystem and
 * TickUpdateSystem.
 */
#include "update/UpdateSystemExt.h"

#include "engine/core/Component.h"
#include "update/TickUpdateSystem.h"

namespace UpdateSys {

void UpdateSystemExt::StartUpdate(IUpdatable* updatable) { UpdateSystem::StartUpdate(updatable); }
void UpdateSystemExt::StopUpdate(IUpdatable* updatable) { UpdateSystem::StopUpdate(updatable); }
void UpdateSystemExt::StartSecondUpdate(ISecondUpdatable* updatable) { UpdateSystem::StartSecondUpdate(updatable); }
void UpdateSystemExt::StopSecondUpdate(ISecondUpdatable* updatable) { UpdateSystem::StopSecondUpdate(updatable); }
void UpdateSystemExt::StartFixedUpdate(IFixedUpdatable* updatable) { UpdateSystem::StartFixedUpdate(updatable); }
void UpdateSystemExt::StopFixedUpdate(IFixedUpdatable* updatable) { UpdateSystem::StopFixedUpdate(updatable); }
void UpdateSystemExt::StartLateUpdate(ILateUpdatable* updatable) { UpdateSystem::StartLateUpdate(updatable); }
void UpdateSystemExt::StopLateUpdate(ILateUpdatable* updatable) { UpdateSystem::StopLateUpdate(updatable); }
void UpdateSystemExt::StartTickUpdate(ITickUpdatable* tickable) { TickUpdateSystem::StartTickUpdate(tickable); }
void UpdateSystemExt::StopTickUpdate(ITickUpdatable* tickable) { TickUpdateSystem::StopTickUpdate(tickable); }

// A failed cast yields null and skips that pass, so a null object registers nowhere. The cast must
// be dynamic because IAnyUpdatable is a virtual base, from which static_cast cannot go down.
void UpdateSystemExt::StartAllUpdates(IAnyUpdatable* updatable) {
  if (auto* u = dynamic_cast<IUpdatable*>(updatable)) StartUpdate(u);
  if (auto* u = dynamic_cast<ISecondUpdatable*>(updatable)) StartSecondUpdate(u);
  if (auto* u = dynamic_cast<IFixedUpdatable*>(updatable)) StartFixedUpdate(u);
  if (auto* u = dynamic_cast<ILateUpdatable*>(updatable)) StartLateUpdate(u);
  if (auto* u = dynamic_cast<ITickUpdatable*>(updatable)) StartTickUpdate(u);
}

// Called from the object's own frame callback, this already spares it the second and late calls of
// that frame, since those passes apply removals before they walk.
void UpdateSystemExt::StopAllUpdates(IAnyUpdatable* updatable) {
  if (auto* u = dynamic_cast<IUpdatable*>(updatable)) StopUpdate(u);
  if (auto* u = dynamic_cast<ISecondUpdatable*>(updatable)) StopSecondUpdate(u);
  if (auto* u = dynamic_cast<IFixedUpdatable*>(updatable)) StopFixedUpdate(u);
  if (auto* u = dynamic_cast<ILateUpdatable*>(updatable)) StopLateUpdate(u);
  if (auto* u = dynamic_cast<ITickUpdatable*>(updatable)) StopTickUpdate(u);
}

// Covers the frame, fixed and late passes only; second and tick registrations go through their own
// calls or the IAnyUpdatable overload.
void UpdateSystemExt::StartAllUpdates(engine::Component* component) {
  if (auto* u = dynamic_cast<IUpdatable*>(component)) StartUpdate(u);
  if (auto* u = dynamic_cast<IFixedUpdatable*>(component)) StartFixedUpdate(u);
  if (auto* u = dynamic_cast<ILateUpdatable*>(component)) StartLateUpdate(u);
}

// Undoes the same three passes, so second and tick registrations stay in force.
void UpdateSystemExt::StopAllUpdates(engine::Component* component) {
  if (auto* u = dynamic_cast<IUpdatable*>(component)) StopUpdate(u);
  if (auto* u = dynamic_cast<IFixedUpdatable*>(component)) StopFixedUpdate(u);
  if (auto* u = dynamic_cast<ILateUpdatable*>(component)) StopLateUpdate(u);
}

}  // namespace UpdateSys
