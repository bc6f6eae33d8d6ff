/*
 * Imitates a backend with bookkeeping alone: buffers are just rising numbers, and sources are
 * slots recording whether they are live, looping and playing. Calls that take a source id look it
 * up through Find, so an unknown or destroyed id is ignored.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

std::uint32_t SilentAudioBackend::CreateBuffer(const AudioClip&) { return nextBuffer_++; }

std::uint32_t SilentAudioBackend::CreateSource() {
  // Freed slots are reused first: with ids 1 to 3 made and 2 destroyed, the next source is 2
  // again, and the list grows only when all slots are live.
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    if (!sources_[i].live) {
      sources_[i] = Source{true, false, false};
      return static_cast<std::uint32_t>(i + 1);
    }
  }
  sources_.push_back(Source{true, false, false});
  return static_cast<std::uint32_t>(sources_.size());
}

SilentAudioBackend::Source* SilentAudioBackend::Find(std::uint32_t source) {
  // Zero is tested first because subtracting 1 from it would wrap around.
  if (source == 0 || source > sources_.size() || !sources_[source - 1].live) return nullptr;
  return &sources_[source - 1];
}
const SilentAudioBackend::Source* SilentAudioBackend::Find(std::uint32_t source) const {
  if (source == 0 || source > sources_.size() || !sources_[source - 1].live) return nullptr;
  return &sources_[source - 1];
}

void SilentAudioBackend::DestroySource(std::uint32_t source) {
  if (Source* s = Find(source)) *s = Source{};
}
void SilentAudioBackend::SetBuffer(std::uint32_t source, std::uint32_t) {
  if (Source* s = Find(source)) s->playing = false;
}
void SilentAudioBackend::SetLooping(std::uint32_t source, bool looping) {
  if (Source* s = Find(source)) s->looping = looping;
}
void SilentAudioBackend::Play(std::uint32_t source) {
  // Looping is read at this moment; changing it later does not alter whether the source counts as
  // playing.
  if (Source* s = Find(source)) s->playing = s->looping;
}
void SilentAudioBackend::Stop(std::uint32_t source) {
  if (Source* s = Find(source)) s->playing = false;
}
bool SilentAudioBackend::IsPlaying(std::uint32_t source) const {
  const Source* s = Find(source);
  return s != nullptr && s->playing;
}

}  // namespace engine
