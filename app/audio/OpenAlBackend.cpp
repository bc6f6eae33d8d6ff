/*
 * Plays the engine's sounds through OpenAL, on a real device or on a loopback one that mixes into
 * memory. The two factories hand the constructor a device with a working context, and the object
 * owns both until it is destroyed. Sources and buffers travel as plain ids, which are looked up in
 * the current context, so Use has to come before any check or command. The pause is shared state:
 * SetPaused, Play, Stop, SetBuffer and DestroySource together keep the list of held sources right.
 */
#include "app/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace App {
namespace {

ALuint Id(std::uint32_t id) { return static_cast<ALuint>(id); }

// Zero is what CreateSource returns on failure, so it never counts as a source. The lookup happens
// in the current context, so callers run Use first.
bool IsSource(std::uint32_t source) { return source != 0 && alIsSource(Id(source)) == AL_TRUE; }

}  // namespace

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
  if (loopback) render_ = alcGetProcAddress(device, "alcRenderSamplesSOFT");
  if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context") == ALC_TRUE) {
    setThreadContext_ = reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    getThreadContext_ = reinterpret_cast<PFNALCGETTHREADCONTEXTPROC>(alcGetProcAddress(nullptr, "alcGetThreadContext"));
    // Both functions or neither: Use and the destructor test only the getter before they call the
    // setter.
    if (setThreadContext_ == nullptr || getThreadContext_ == nullptr) {
      setThreadContext_ = nullptr;
      getThreadContext_ = nullptr;
    }
  }
  // Positional sounds fade with distance as in a room of a few metres.
  Use();
  // The model belongs to the context, hence Use before it. With OpenAL's default reference
  // distance and rolloff of 1, a source 4 units away plays at 1/4 of its gain.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

OpenAlBackend::~OpenAlBackend() {
  // The thread's context and the process-wide one are separate settings, so each is released if it
  // is ours; another backend's context stays current. The context goes before the device, because
  // a device cannot close while it still has one.
  if (getThreadContext_ != nullptr && getThreadContext_() == context_) setThreadContext_(nullptr);
  if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    error = "no audio device opened";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "the audio device refused a context";
    // A context may exist even though it could not be made current, so it is destroyed before its
    // device is closed.
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, false));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int rate, std::string& error) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
    error = "OpenAL has no loopback devices";
    return nullptr;
  }
  // This is an extension function, so its address is fetched at run time; if it is absent, the
  // null device below reports the failure.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
  if (device == nullptr) {
    error = "no loopback device opened";
    return nullptr;
  }
  // Pairs of key and value, ended by the zero. The format fixes what Render writes: two floats, 8
  // bytes, per frame.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, rate, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    error = "the loopback device refused float stereo at " + std::to_string(rate) + " Hz";
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, true));
}

// Switches only when another context is current. With the thread functions it returns before the
// process-wide call, so other threads keep their own contexts.
void OpenAlBackend::Use() const {
  if (getThreadContext_ != nullptr) {
    if (getThreadContext_() != context_) setThreadContext_(context_);
    return;
  }
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlBackend::Render(float* out, int frames) {
  // On a real device, or for no frames, `out` is left untouched.
  if (!loopback_ || frames <= 0) return;
  Use();
  const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(render_);
  if (render != nullptr) render(device_, out, frames);
}

std::uint32_t OpenAlBackend::CreateBuffer(const engine::AudioClip& clip) {
  Use();
  // OpenAL keeps an error until it is read, so an old one is cleared here; otherwise it would look
  // like a failure of the call below.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: 1000 samples of 16 bits make 2000. OpenAL copies the data, so the clip
  // need not outlive the buffer.
  alBufferData(buffer, format, clip.samples().data(),
               static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)), clip.sampleRate());
  if (alGetError() != AL_NO_ERROR) {
    // The buffer's name already exists when the upload fails, so it is given back before reporting
    // 0.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  return buffer;
}

void OpenAlBackend::DestroyBuffer(std::uint32_t buffer) {
  Use();
  ALuint b = Id(buffer);
  // OpenAL refuses to delete a buffer still attached to a source, so detach it there first.
  if (alIsBuffer(b) == AL_TRUE) alDeleteBuffers(1, &b);
}

std::uint32_t OpenAlBackend::CreateSource() {
  Use();
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return 0;
  sources_.push_back(source);
  return source;
}

void OpenAlBackend::DestroySource(std::uint32_t source) {
  Use();
  if (!IsSource(source)) return;
  // Both lists forget the id before it is deleted, since OpenAL may give the same number to a
  // later source.
  std::erase(heldByPause_, source);
  std::erase(sources_, source);
  ALuint s = Id(source);
  alSourceStop(s);
  alDeleteSources(1, &s);
}

void OpenAlBackend::SetBuffer(std::uint32_t source, std::uint32_t buffer) {
  Use();
  if (!IsSource(source)) return;
  // OpenAL rejects a new buffer on a playing or paused source, so it is stopped first. It also
  // leaves the held list, or the resume would start the new sound unasked. Buffer 0 detaches the
  // old one.
  alSourceStop(Id(source));
  std::erase(heldByPause_, source);
  alSourcei(Id(source), AL_BUFFER, static_cast<ALint>(buffer));
}

void OpenAlBackend::SetLooping(std::uint32_t source, bool looping) {
  Use();
  if (IsSource(source)) alSourcei(Id(source), AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::SetPitch(std::uint32_t source, float pitch) {
  Use();
  // A negative pitch is an OpenAL error that would leave the old value in place, so it becomes
  // zero.
  if (IsSource(source)) alSourcef(Id(source), AL_PITCH, std::max(pitch, 0.0f));
}

void OpenAlBackend::SetGain(std::uint32_t source, float gain) {
  Use();
  if (IsSource(source)) alSourcef(Id(source), AL_GAIN, std::max(gain, 0.0f));
}

void OpenAlBackend::SetPosition(std::uint32_t source, const glm::vec3& position, bool relative) {
  Use();
  if (!IsSource(source)) return;
  // When relative, the position is an offset from the listener, so (0, 0, 0) is at the ear
  // wherever the listener moves.
  alSourcei(Id(source), AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
  alSource3f(Id(source), AL_POSITION, position.x, position.y, position.z);
}

void OpenAlBackend::SetSampleOffset(std::uint32_t source, std::int64_t sample) {
  Use();
  if (IsSource(source)) alSourcei(Id(source), AL_SAMPLE_OFFSET, static_cast<ALint>(std::max<std::int64_t>(sample, 0)));
}

void OpenAlBackend::Play(std::uint32_t source) {
  Use();
  if (!IsSource(source)) return;
  if (paused_) {
    // Started while held: it waits with the others and starts on resume.
    alSourcePlay(Id(source));
    // Playing and then pausing puts the source in the paused state, so IsPlaying already answers
    // true for it.
    alSourcePause(Id(source));
    // An id listed twice would be played twice on resume, and the second call would restart the
    // sound from its beginning.
    if (std::find(heldByPause_.begin(), heldByPause_.end(), source) == heldByPause_.end())
      heldByPause_.push_back(source);
    return;
  }
  alSourcePlay(Id(source));
}

void OpenAlBackend::Stop(std::uint32_t source) {
  Use();
  if (!IsSource(source)) return;
  // Without this, a sound stopped during the pause would start again on resume.
  std::erase(heldByPause_, source);
  alSourceStop(Id(source));
}

bool OpenAlBackend::IsPlaying(std::uint32_t source) const {
  Use();
  if (!IsSource(source)) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(Id(source), AL_SOURCE_STATE, &state);
  // A paused source still counts as playing, so a held sound is not mistaken for a finished one.
  return state == AL_PLAYING || state == AL_PAUSED;
}

void OpenAlBackend::SetListener(const glm::vec3& position, const glm::quat& rotation) {
  Use();
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  // The game's objects face +z; OpenAL's listener looks down its "at" vector.
  const glm::vec3 at = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  const ALfloat orientation[] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetMasterGain(float gain) {
  Use();
  alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
}

void OpenAlBackend::SetPaused(bool paused) {
  Use();
  // A second pause in a row must not reach the code below: it would clear the held list, find
  // nothing playing, and leave the resume with nothing to start.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Only the sources playing now are held, so a stopped one stays stopped.
    heldByPause_.clear();
    for (std::uint32_t s : sources_) {
      ALint state = AL_STOPPED;
      alGetSourcei(Id(s), AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(Id(s));
        heldByPause_.push_back(s);
      }
    }
  } else {
    // Playing a paused source continues from where it was held, not from the start.
    for (std::uint32_t s : heldByPause_) alSourcePlay(Id(s));
    heldByPause_.clear();
  }
}

}  // namespace App
