/*
 * Decodes a whole OGG Vorbis file into memory and wraps the samples in a shared, constant clip.
 * Each refusal fills the error text and returns null, and every return frees the decoder's
 * malloc'd buffer.
 */
#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <filesystem>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

// Checks nothing itself: the channel and rate limits are enforced in LoadOgg.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::string& path, std::string& error) {
  int channels = 0;
  int rate = 0;
  short* data = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
  if (frames < 0 || data == nullptr) {
    error = std::filesystem::exists(path) ? path + ": not an OGG Vorbis file" : path + ": no such file";
    // May still be null here, which free accepts.
    std::free(data);
    return nullptr;
  }
  if (channels < 1 || channels > 2) {
    error = path + ": only mono and stereo clips are played (" + std::to_string(channels) + " channels)";
    std::free(data);
    return nullptr;
  }
  if (rate <= 0) {  // the file's rate is unsigned: 2^31 Hz and more read as negative here
    // Casting back undoes the negative reading: -2147483648 prints as 2147483648.
    error = path + ": a sample rate of " + std::to_string(static_cast<std::uint32_t>(rate)) +
            " Hz cannot be played";
    std::free(data);
    return nullptr;
  }
  // Frames count per channel, so 1000 stereo frames copy 2000 values.
  std::vector<std::int16_t> samples(data, data + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  std::free(data);
  // "sounds/door.ogg" is named "door".
  return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(), channels, rate,
                                           std::move(samples));
}

}  // namespace engine
