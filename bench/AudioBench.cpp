// 32 pooled sound objects playing at once through the real OpenAL Soft (a
// loopback device, so the mixing, which a real device does on its own
// thread, is left out): the cost of the frame's sound work — the update
// pass stepping every object (volume, pitch, playing state on its source)
// and the late sync of master gain and listener — against the floor, a
// hand-written loop over the same 32 values doing the same arithmetic and
// writing every result out, measured in the same run the same way.
// Counters: `frame_fraction` (of a 60 Hz frame; goal <= 0.02), `x_floor`,
// `allocs_per_frame` (goal 0 once the pools are warm). The churn case also
// plays one new one-shot per frame and collects the finished ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "app/audio/OpenAlBackend.h"
#include "audio/AudioEventExt.h"
#include "audio/AudioObject.h"
#include "audio/events/SimpleAudioEvent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/runtime/Time.h"
#include "pooling/AutoPooler.h"
#include "support/AllocCounter.h"
#include "support/BestPass.h"
#include "update/UpdateSystem.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr double kFrameNanos = 1e9 / 60.0;
constexpr std::size_t kSounds = 32;

std::shared_ptr<const engine::AudioClip> Tone(float seconds) {
  const int rate = 22050;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / rate));
  return std::make_shared<const engine::AudioClip>("tone", 1, rate, std::move(samples));
}

// The scene: an auto pooler with an audio object template, a looping event
// and a one-shot one, the loopback device as the world's sound.
struct SoundScene {
  SoundScene() {
    std::string error;
    auto backend = App::OpenAlBackend::OpenLoopback(22050, error);
    ok = backend != nullptr;
    engine::Audio::Install(std::move(backend));
    UpdateSys::UpdateSystem::Init();
    engine::Scene& scene = engine::Scene::Current();
    pooler = scene.CreateObject("Pools")->AddComponent<Pooling::AutoPooler>();
    engine::SceneObject* holder = scene.CreateObject("Templates");
    holder->SetActive(false);
    engine::SceneObject* tmpl = scene.CreateObject("Audio Object", holder);
    tmpl->AddComponent<engine::AudioSource>();
    tmpl->AddComponent<Audio::AudioObject>();
    pooler->AudioObjectTemplate = tmpl;
    loop.Name = "loop";
    loop.Clips = {Tone(1.0f)};
    loop._isLooping = true;
    loop.Pitch = {0.9f, 1.1f, 0.0f, 2.0f};
    shot.Name = "shot";
    shot.Clips = {Tone(0.05f)};
    for (std::size_t i = 0; i < kSounds; ++i) playing.push_back(Audio::AudioEventExt::PoolPlay(&loop));
    Frame();
  }
  ~SoundScene() {
    engine::Scene::Current().Clear();
    engine::Audio::Install(nullptr);
  }
  // One frame's sound work: the clock, the update pass, the late sync.
  static void Frame() {
    engine::Time::BeginFrame(kDelta);
    engine::Dispatcher::Run(engine::DispatchPhase::Frame);
    engine::Audio::Sync();
  }

  bool ok = false;
  Pooling::AutoPooler* pooler = nullptr;
  Audio::Events::SimpleAudioEvent loop;
  Audio::Events::SimpleAudioEvent shot;
  std::vector<Audio::AudioObject*> playing;
};

struct FloorValue {
  float initialVolume;
  float modifier;
  float pitch;
  float volumeOut;
  float pitchOut;
};

// The floor: the per-sound arithmetic of a frame done by hand on 32 values,
// every result stored; out of line so it cannot be folded into the caller.
[[gnu::noinline]] void FloorPass(std::array<FloorValue, kSounds>& values, float timeScale) {
  engine::Time::BeginFrame(kDelta);
  for (FloorValue& v : values) {
    v.volumeOut = v.initialVolume * v.modifier;
    v.pitchOut = v.pitch * timeScale;
  }
  benchmark::DoNotOptimize(values.data());
}

using bench::BestNanosPerPass;

void Report(benchmark::State& state, double soundNanos, double floorNanos, std::uint64_t allocs) {
  state.counters["ns_per_frame"] = soundNanos;
  state.counters["frame_fraction"] = soundNanos / kFrameNanos;
  state.counters["floor_ns"] = floorNanos;
  state.counters["x_floor"] = soundNanos / floorNanos;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}

void BM_PlayingSounds(benchmark::State& state) {
  SoundScene scene;
  if (!scene.ok) {
    state.SkipWithError("no OpenAL loopback device");
    return;
  }
  std::array<FloorValue, kSounds> floor{};
  for (std::size_t i = 0; i < kSounds; ++i) floor[i] = {0.9f, 1.0f, 1.0f + 0.001f * static_cast<float>(i), 0.0f, 0.0f};
  const double floorNanos = BestNanosPerPass([&] { FloorPass(floor, Audio::AudioObject::TimeScale()); });
  const double soundNanos = BestNanosPerPass(SoundScene::Frame);
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) SoundScene::Frame();
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;
  Report(state, soundNanos, floorNanos, allocs);
  for (Audio::AudioObject* ao : scene.playing) {
    if (!ao->UpdateRunning() || !ao->MimicSource()->isPlaying()) state.SkipWithError("a sound stopped playing");
  }
}
BENCHMARK(BM_PlayingSounds);

// The same 32 loops, and each frame one one-shot taken from the pool and
// played; every 10 frames the auto pooler's check gives the finished back.
void BM_SoundChurn(benchmark::State& state) {
  SoundScene scene;
  if (!scene.ok) {
    state.SkipWithError("no OpenAL loopback device");
    return;
  }
  int frame = 0;
  auto churn = [&] {
    Audio::AudioObject* ao = Audio::AudioEventExt::PoolPlay(&scene.shot);
    ao->Stop();  // the loopback never mixes, so end it as its clip would
    SoundScene::Frame();
    if (++frame % 10 == 0) scene.pooler->CheckForFinishedElements();
  };
  for (int warm = 0; warm < 100; ++warm) churn();
  const std::size_t warmPool = static_cast<std::size_t>(scene.pooler->GetTotalObjectCount(
      scene.pooler->AudioObjectTemplate.Get()));
  const std::uint64_t allocs0 = bench::AllocationCount();
  for (auto _ : state) churn();
  const std::uint64_t allocs = bench::AllocationCount() - allocs0;
  const double soundNanos = BestNanosPerPass(churn);
  std::array<FloorValue, kSounds> floor{};
  const double floorNanos = BestNanosPerPass([&] { FloorPass(floor, 1.0f); });
  Report(state, soundNanos, floorNanos, allocs);
  state.counters["pool_objects"] = static_cast<double>(scene.pooler->GetTotalObjectCount(
      scene.pooler->AudioObjectTemplate.Get()));
  if (static_cast<std::size_t>(state.counters["pool_objects"]) > warmPool) state.SkipWithError("the pool grew");
}
BENCHMARK(BM_SoundChurn);

}  // namespace
