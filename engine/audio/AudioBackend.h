#pragma once
// What the game's sound needs from the platform: buffers made from clips,
// sources that play them, one listener, a master gain and a pause for all.
// The front end serves it with OpenAL Soft; SilentAudioBackend stands in when
// there is no device. Ids are the backend's own; 0 is never a valid id.
//
// Promises every backend keeps:
// - Every call is cheap and never blocks on a device; none throws.
// - A call with an id the backend does not know does nothing (or answers
//   false / 0).
// - Pause holds every playing source where it is; resume goes on from there.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // False for the stand-in that plays nothing.
  virtual bool IsAudible() const = 0;

  virtual std::uint32_t CreateBuffer(const AudioClip& clip) = 0;  // 0 on failure
  virtual void DestroyBuffer(std::uint32_t buffer) = 0;

  virtual std::uint32_t CreateSource() = 0;  // 0 on failure
  virtual void DestroySource(std::uint32_t source) = 0;
  // 0 detaches the buffer (the source is stopped first).
  virtual void SetBuffer(std::uint32_t source, std::uint32_t buffer) = 0;
  virtual void SetLooping(std::uint32_t source, bool looping) = 0;
  // Pitch below 0 counts as 0.
  virtual void SetPitch(std::uint32_t source, float pitch) = 0;
  virtual void SetGain(std::uint32_t source, float gain) = 0;
  // `relative`: positioned relative to the listener (a flat, 2D sound).
  virtual void SetPosition(std::uint32_t source, const glm::vec3& position, bool relative) = 0;
  virtual void SetSampleOffset(std::uint32_t source, std::int64_t sample) = 0;
  virtual void Play(std::uint32_t source) = 0;
  virtual void Stop(std::uint32_t source) = 0;
  // Playing or held by the pause (a held source still counts as playing).
  virtual bool IsPlaying(std::uint32_t source) const = 0;

  virtual void SetListener(const glm::vec3& position, const glm::quat& rotation) = 0;
  virtual void SetMasterGain(float gain) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
