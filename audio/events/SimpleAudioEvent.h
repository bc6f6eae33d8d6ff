#pragma once
// The event every sound uses: one of its clips, chosen at random without
// repeating the one named, at a volume and pitch drawn from their ranges.

#include <memory>
#include <vector>

#include "audio/AudioEvent.h"
#include "audio/RangedFloat.h"

namespace engine {
class AudioClip;
}

namespace Audio::Events {

class SimpleAudioEvent : public AudioEvent {
 public:
  std::vector<std::shared_ptr<const engine::AudioClip>> Clips;  // the alternatives
  Utility::RangedFloat Volume{0.95f, 1.0f, 0.0f, 1.0f};
  Utility::RangedFloat Pitch{1.0f, 1.0f, 0.0f, 2.0f};

  float TotalLength() const override;
  int Setup(AudioObject& audioObject, int nonRepeatIndex) override;
  // No clips: the source is left without one and -1 returned, nothing else set.
  int Setup(engine::AudioSource& source, int nonRepeatIndex) override;
  // An index of -1 or past the clips plays the first; below -1, or with no
  // clips at all, nothing plays and a warning says why.
  void PlayExact(engine::AudioSource& source, int index) override;
  void Stop(engine::AudioSource& source) override;
  float SampleVolume() override;
  // Loop, priority, group, spatial blend and a drawn pitch.
  void SetupSource(engine::AudioSource& source);

 private:
  std::vector<int> _nonRepeatingBuffer;  // candidate indices, reused
};

}  // namespace Audio::Events
