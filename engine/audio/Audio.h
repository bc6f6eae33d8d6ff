#pragma once
// The sound of one world: its platform backend, the clips it has uploaded,
// the master gain and the pause. Per world (engine::World), like everything
// else of a running game.
//
// Promises:
// - Without Install the world plays through SilentAudioBackend: the game
//   behaves the same and is silent.
// - Once a frame, in the late step, the backend gets the master gain
//   (Application::MasterVolume, times 0 while muted for this run) and the
//   listener's place (the AudioListener enabled last).
// - Focus loss or the platform's pause notice hold every sound; focus back
//   and the end of the pause (both, when both came) let them go on.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip;
class AudioListener;

class Audio {
 public:
  Audio() = delete;

  // Makes `backend` the current world's; nullptr returns to the silent one.
  // Sources made before keep their old ids: install before the scene loads.
  static void Install(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& Backend();
  // False while the silent stand-in plays.
  static bool IsAudible();

  // The backend buffer holding `clip`, uploaded on first use; 0 when there is
  // no clip or the upload failed.
  static std::uint32_t BufferFor(const std::shared_ptr<const AudioClip>& clip);

  // Sound off for this run only (the --mute flag): never saved, independent
  // of the player's sound switch.
  static void SetMuted(bool muted);
  static bool Muted();
  // Held because the window lost focus or the game was paused.
  static bool Paused();
  // The gain last handed to the backend.
  static float AppliedMasterGain();

  // The listener sounds are heard from; the last one enabled.
  static void SetListener(AudioListener* listener);
  static AudioListener* Listener();

  // Applies the master gain, the pause and the listener at once (the late
  // step calls it every frame).
  static void Sync();
};

}  // namespace engine
