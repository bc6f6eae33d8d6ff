/*
 * Prepares an audio source from a list of clips. Both Setup and PlayExact first apply the common
 * settings through SetupSource, which draws a new pitch each time, and then choose the clip. Setup
 * leaves starting the source to its caller, while PlayExact starts it at once. No volume is set on
 * the source here: SampleVolume only returns a draw.
 */
#include "audio/events/SimpleAudioEvent.h"

#include "audio/AudioObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "audio/AudioRandom.h"

namespace Audio::Events {

float SimpleAudioEvent::TotalLength() const {
  float total = 0.0f;
  for (const auto& clip : Clips) {
    if (clip) total += clip->length();
  }
  return total;
}

int SimpleAudioEvent::Setup(AudioObject& audioObject, int nonRepeatIndex) {
  engine::AudioSource* source = audioObject.MimicSource();
  return source != nullptr ? Setup(*source, nonRepeatIndex) : -1;
}

void SimpleAudioEvent::SetupSource(engine::AudioSource& source) {
  source.SetLoop(_isLooping);
  source.SetPriority(_priority);
  source.SetOutputGroup(_audioMixerGroup);
  source.SetSpatialBlend(_spatialBlend);
  source.SetPitch(AudioRandom::Range(Pitch.MinValue, Pitch.MaxValue));
}

int SimpleAudioEvent::Setup(engine::AudioSource& source, int nonRepeatIndex) {
  if (Clips.empty()) {
    source.SetClip(nullptr);
    return -1;
  }
  SetupSource(source);
  int index = 0;
  // Stays -1 for a lone clip, which is still set on the source, so -1 does not by itself mean that
  // there is nothing to play.
  int result = -1;
  if (Clips.size() > 1) {
    // With three clips and nonRepeatIndex 1 the candidates are 0 and 2; with -1 they are all
    // three. At least one candidate remains, because there are two or more clips here.
    _nonRepeatingBuffer.clear();
    for (int i = 0; i < static_cast<int>(Clips.size()); ++i) {
      if (i != nonRepeatIndex) _nonRepeatingBuffer.push_back(i);
    }
    index = _nonRepeatingBuffer[static_cast<std::size_t>(
        AudioRandom::Range(0, static_cast<int>(_nonRepeatingBuffer.size())))];
    result = index;
  }
  const auto& clip = Clips[static_cast<std::size_t>(index)];
  source.SetClip(clip);
  if (_randomSampleTime && clip && clip->sampleCount() > 0) {
    const auto count = clip->sampleCount();
    // The remainder keeps the position below count: a product that reaches count would lie one
    // past the last sample, and wraps to 0.
    source.SetTimeSamples(static_cast<std::int64_t>(AudioRandom::Value() * static_cast<float>(count)) % count);
  } else {
    source.SetTimeSamples(0);
  }
  return result;
}

void SimpleAudioEvent::PlayExact(engine::AudioSource& source, int index) {
  if (Clips.empty() || index < -1) {
    engine::Log::Warning("SimpleAudioEvent:: " + Name + ": no clip " + std::to_string(index) + " of " +
                         std::to_string(Clips.size()) + " to play");
    return;
  }
  SetupSource(source);
  const int used = (index != -1 && index < static_cast<int>(Clips.size())) ? index : 0;
  source.SetClip(Clips[static_cast<std::size_t>(used)]);
  source.SetTimeSamples(0);
  source.Play();
}

void SimpleAudioEvent::Stop(engine::AudioSource& source) { source.Stop(); }

float SimpleAudioEvent::SampleVolume() { return AudioRandom::Range(Volume.MinValue, Volume.MaxValue); }

}  // namespace Audio::Events
