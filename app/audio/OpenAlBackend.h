#pragma once
// The platform's sound: OpenAL Soft. One device and one context per backend;
// sources are OpenAL sources, buffers are OpenAL buffers made from the
// decoded clips, the master gain is the listener gain.
//
// Promises:
// - Open never waits for a device that is not there: it fails and says why,
//   and the game goes on with the silent stand-in.
// - A loopback backend mixes only when Render is called, exactly the number
//   of frames asked for, so what it renders follows game time, not the wall
//   clock (tests listen to the game this way).
// - Every call first makes this backend's context current on the calling
//   thread (ALC_EXT_thread_local_context; process-wide where OpenAL lacks
//   it), so a backend of another world, made later or running on another
//   thread, cannot steal the sound of this one.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace App {

class OpenAlBackend final : public engine::AudioBackend {
 public:
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  // The default output device (ALSOFT_DRIVERS and ALSOFT_CONF choose it);
  // nullptr with `error` when none opens.
  static std::unique_ptr<OpenAlBackend> Open(std::string& error);
  // A device that renders 32-bit float stereo at `rate` Hz into memory.
  static std::unique_ptr<OpenAlBackend> OpenLoopback(int rate, std::string& error);

  // Loopback only: mixes the next `frames` stereo frames into `out`
  // (2 × frames floats, left then right).
  void Render(float* out, int frames);

  bool IsAudible() const override { return true; }
  std::uint32_t CreateBuffer(const engine::AudioClip& clip) override;
  void DestroyBuffer(std::uint32_t buffer) override;
  std::uint32_t CreateSource() override;
  void DestroySource(std::uint32_t source) override;
  void SetBuffer(std::uint32_t source, std::uint32_t buffer) override;
  void SetLooping(std::uint32_t source, bool looping) override;
  void SetPitch(std::uint32_t source, float pitch) override;
  void SetGain(std::uint32_t source, float gain) override;
  void SetPosition(std::uint32_t source, const glm::vec3& position, bool relative) override;
  void SetSampleOffset(std::uint32_t source, std::int64_t sample) override;
  void Play(std::uint32_t source) override;
  void Stop(std::uint32_t source) override;
  bool IsPlaying(std::uint32_t source) const override;
  void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
  void SetMasterGain(float gain) override;
  void SetPaused(bool paused) override;

 private:
  OpenAlBackend(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
  void Use() const;

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  bool loopback_;
  void* render_ = nullptr;  // alcRenderSamplesSOFT, for a loopback device
  // ALC_EXT_thread_local_context, when OpenAL has it.
  char (*setThreadContext_)(ALCcontext_struct*) = nullptr;  // returns an ALCboolean
  ALCcontext_struct* (*getThreadContext_)() = nullptr;
  bool paused_ = false;
  std::vector<std::uint32_t> sources_;      // every live source, for the pause
  std::vector<std::uint32_t> heldByPause_;  // sources the pause stopped mid-play
};

}  // namespace App
