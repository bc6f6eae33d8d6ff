/*
 * Moves unlock counts between the level's place managers and the player profile: each purchase
 * writes the manager's count out, and a reset reads both counts back in.
 */
#include "spa/LevelRoot.h"

#include "profile/PlayerProfile.h"

namespace Spa {

void LevelRoot::OnCreate() {
  if (seats) _ltt.Add(seats->OnUnlocked.Subscribe([this] { OnUnlocked(); }));
  if (tables) _ltt.Add(tables->OnUnlocked.Subscribe([this] { OnUnlocked(); }));
  if (seats) _ltt.Add(seats->OnUnlocked.Subscribe([this] { OnUnlockedSeat(); }));
  if (tables) _ltt.Add(tables->OnUnlocked.Subscribe([this] { OnUnlockedTable(); }));
}

void LevelRoot::OnUnlocked() {
  if (navigationSurface) navigationSurface->Rebuild();
}

void LevelRoot::OnUnlockedSeat() {
  if (seats) Profile::PlayerProfile::SetUnlockedSeatsIndex(seats->GetUnlockedIndex());
}

void LevelRoot::OnUnlockedTable() {
  if (tables) Profile::PlayerProfile::SetUnlockedTablesIndex(tables->GetUnlockedIndex());
}

void LevelRoot::ResetLevel() {
  if (visitors) visitors->ReStart();
  if (tables) tables->ReStart();
  if (seats) seats->ReStart();
  // The saved counts go in after ReStart has run the managers' creation steps again and before the
  // rebuild, so the surface is built with the restored places.
  if (tables) tables->SetUnlockedIndex(Profile::PlayerProfile::UnlockedTablesIndex());
  if (seats) seats->SetUnlockedIndex(Profile::PlayerProfile::UnlockedSeatsIndex());
  if (navigationSurface) navigationSurface->Rebuild();
}

}  // namespace Spa
