/*
 * Connects the place managers' unlock events to the navigation surface and the profile, and puts
 * the saved counts back on a reset. Each handle is tested before use, so a level may lack any of
 * these objects.
 */
#include "spa/LevelRoot.h"

#include "profile/PlayerProfile.h"

namespace Spa {

void LevelRoot::OnCreate() {
  if (seats) seats->OnUnlocked.push_back([this] { OnUnlocked(); });
  if (tables) tables->OnUnlocked.push_back([this] { OnUnlocked(); });
  if (seats) seats->OnUnlocked.push_back([this] { OnUnlockedSeat(); });
  if (tables) tables->OnUnlocked.push_back([this] { OnUnlockedTable(); });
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
  // The counts go in once both managers have restarted, and the rebuild comes last so that it
  // covers the restored places.
  if (tables) tables->SetUnlockedIndex(Profile::PlayerProfile::UnlockedTablesIndex());
  if (seats) seats->SetUnlockedIndex(Profile::PlayerProfile::UnlockedSeatsIndex());
  if (navigationSurface) navigationSurface->Rebuild();
}

}  // namespace Spa
