#pragma once
// The stand-in when no device opened: it keeps what the game sets so the game
// behaves as with sound, but plays nothing. A one-shot source counts as ended
// the moment it is played, so sound objects are collected as usual; a
// looping one plays until it is stopped.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  bool IsAudible() const override { return false; }
  std::uint32_t CreateBuffer(const AudioClip& clip) override;
  void DestroyBuffer(std::uint32_t) override {}
  std::uint32_t CreateSource() override;
  void DestroySource(std::uint32_t source) override;
  void SetBuffer(std::uint32_t source, std::uint32_t buffer) override;
  void SetLooping(std::uint32_t source, bool looping) override;
  void SetPitch(std::uint32_t, float) override {}
  void SetGain(std::uint32_t, float) override {}
  void SetPosition(std::uint32_t, const glm::vec3&, bool) override {}
  void SetSampleOffset(std::uint32_t, std::int64_t) override {}
  void Play(std::uint32_t source) override;
  void Stop(std::uint32_t source) override;
  bool IsPlaying(std::uint32_t source) const override;
  void SetListener(const glm::vec3&, const glm::quat&) override {}
  void SetMasterGain(float) override {}
  void SetPaused(bool) override {}

 private:
  struct Source {
    bool live = false;
    bool looping = false;
    bool playing = false;
  };
  Source* Find(std::uint32_t source);
  const Source* Find(std::uint32_t source) const;

  std::vector<Source> sources_;     // index + 1 is the id
  std::uint32_t nextBuffer_ = 1;
};

}  // namespace engine
