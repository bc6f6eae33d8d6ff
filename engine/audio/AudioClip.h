#pragma once
// A decoded sound: 16-bit PCM, interleaved when stereo, with its rate. Clips
// are authored data: made once when the content loads and shared, never
// changed, for the rest of the run. The audio device uploads a clip to the
// platform the first time a source plays it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

  // Decodes an OGG Vorbis file. Empty, with `error` saying why, when the file
  // is missing or is not Vorbis; never throws.
  static std::shared_ptr<const AudioClip> LoadOgg(const std::string& path, std::string& error);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames (one per channel group).
  std::int64_t sampleCount() const { return channels_ > 0 ? static_cast<std::int64_t>(samples_.size()) / channels_ : 0; }
  // Seconds at pitch 1.
  float length() const { return sampleRate_ > 0 ? static_cast<float>(sampleCount()) / static_cast<float>(sampleRate_) : 0.0f; }
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::string name_;                    // file stem, for messages
  int channels_;                        // 1 or 2
  int sampleRate_;                      // frames per second
  std::vector<std::int16_t> samples_;   // interleaved
};

}  // namespace engine
