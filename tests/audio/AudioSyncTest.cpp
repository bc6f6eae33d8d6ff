// The listener follows its target, and a PlaySound attached to the sync's
// target finds it whatever order the three were made in.
#include <gtest/gtest.h>

#include "audio/AudioObject.h"
#include "audio/AudioSync.h"
#include "audio/AudioSyncTarget.h"
#include "audio/PlaySound.h"
#include "audio/events/SimpleAudioEvent.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "support/AudioRig.h"

using audiotest::AudioRig;

// Each order gets its own world and rig, in which the sync, the target and the sound are created
// in turn. One frame is mixed before the sound plays and one after it, then the played object's
// parent and the listener's position are compared with the camera.
TEST(AudioSyncTest, APlaySoundFindsTheSyncsTargetWhateverTheOrderOfCreation) {
  enum Made { Sync, Target, Sound };
  const std::vector<std::vector<Made>> orders = {
      {Sync, Target, Sound}, {Target, Sync, Sound}, {Sound, Sync, Target}, {Sound, Target, Sync}};
  for (const auto& order : orders) {
    engine::World world;
    // The new world must be current before the rig and the scene are used, since Scene::Current is
    // looked up after it. Locals are destroyed in reverse, so the rig goes while this world is
    // still current.
    engine::World::Scope current(world);
    AudioRig rig;
    rig.Pooler();
    engine::Scene& scene = engine::Scene::Current();
    engine::SceneObject* camera = nullptr;
    Audio::PlaySound* sound = nullptr;
    for (Made m : order) {
      if (m == Sync) scene.CreateObject("Sync")->AddComponent<Audio::AudioSync>();
      if (m == Target) (camera = scene.CreateObject("Camera"))->AddComponent<Audio::AudioSyncTarget>();
      if (m == Sound) {
        sound = scene.CreateObject("Cue")->AddComponent<Audio::PlaySound>();
        sound->_useAudioSyncTrm = true;
        sound->SetAudioEvent(AudioRig::Event({AudioRig::Tone(0.2f, 440.0f)}));
      }
    }
    // Away from the origin, so a listener that never moved from its default place would fail the
    // position check below.
    camera->localPosition = {3.0f, 1.0f, -4.0f};
    rig.Frame();
    Audio::AudioObject* ao = sound->Play();
    ASSERT_NE(ao, nullptr) << "order " << order[0] << order[1] << order[2];
    EXPECT_EQ(ao->sceneObject()->GetParent(), camera) << "order " << order[0] << order[1] << order[2];

    // The listener is compared only after another frame, which gives the sync an update in which
    // to follow the camera.
    rig.Frame();
    engine::AudioListener* listener = engine::Audio::Listener();
    ASSERT_NE(listener, nullptr) << "the sync adds a listener when the scene has none";
    EXPECT_EQ(listener->sceneObject()->GetPosition(), camera->GetPosition()) << "it follows its target";
  }
}
