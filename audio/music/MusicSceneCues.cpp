/*
 * Turns two hub events into scene changes for the music: each sets the application's scene name,
 * then calls the player directly if there is one.
 */
#include "audio/music/MusicSceneCues.h"

#include "audio/music/MusicPlayer.h"
#include "data/Hub.h"
#include "engine/platform/Application.h"

namespace Audio::Music {

void MusicSceneCues::Enter(const char* name) {
  engine::Application::SetSceneName(name);
  if (MusicPlayer* player = MusicPlayer::Instance()) player->OnSceneLoaded(name);
}

void MusicSceneCues::OnCreate() {
  _ltt.Add(Data::Hub::GameStarted.Subscribe([] { Enter(SpaScene); }));
  _ltt.Add(Data::Hub::RequestLobbyTransition.Subscribe([] { Enter(LobbyScene); }));
}

}  // namespace Audio::Music
