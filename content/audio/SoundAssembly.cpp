/*
 * Puts the sound objects of a scene together under one "Sound" object and ties buttons and the
 * finish event to its cues. Build reads the events, makes the pooled template, listener, music and
 * cue objects, and returns the cues; the Attach methods then look a cue up by its object name. So
 * the names given in Build are also the keys the later calls depend on, and Build has to run
 * first.
 */
#include "content/audio/SoundAssembly.h"

#include <vector>

#include "audio/AudioObject.h"
#include "audio/AudioSync.h"
#include "audio/AudioSyncTarget.h"
#include "audio/GameSoundCues.h"
#include "audio/PlaySound.h"
#include "audio/events/SimpleAudioEvent.h"
#include "audio/music/MusicPlayer.h"
#include "audio/music/MusicSceneCues.h"
#include "audio/music/MusicSettings.h"
#include "content/audio/SoundEventsReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/UIButton.h"
#include "flow/level/FinishButton.h"
#include "pooling/AutoPooler.h"
#include "pooling/PoolingExt.h"

namespace Content {
namespace {

using engine::SceneObject;

SceneObject* Child(SceneObject* parent, const char* name) { return engine::Scene::Current().CreateObject(name, parent); }

// The one name serves twice: as the name of the child object, which FindCue searches for, and as
// the key of the event. A name with no event still gets its object, with a null event set on it.
Audio::PlaySound* Cue(SceneObject* cues, const char* name, const SoundEvents& events) {
  auto* sound = Child(cues, name)->AddComponent<Audio::PlaySound>();
  sound->SetAudioEvent(events.Find(name));
  sound->_useAudioSyncTrm = true;
  return sound;
}

}  // namespace

Audio::GameSoundCues* SoundAssembly::Build(SceneObject* parent, SceneObject* camera, SceneObject* templates,
                                           const std::string& eventsPath) {
  SoundEvents events;
  std::vector<LevelProblem> problems;
  // The result can go unread: after a failure `events` is empty but still has its music settings,
  // and the reasons are in `problems`.
  SoundEventsReader::ReadFile(eventsPath.empty() ? SoundEventsReader::DefaultPath() : eventsPath, events, problems);
  for (const LevelProblem& p : problems) engine::Log::Warning(p.ToString());
  return Build(parent, camera, templates, events);
}

Audio::GameSoundCues* SoundAssembly::Build(SceneObject* parent, SceneObject* camera, SceneObject* templates,
                                           const SoundEvents& events) {
  SceneObject* root = Child(parent, "Sound");

  // One pooled sound: its own source and the object that plays on it.
  SceneObject* tmpl = Child(templates, "Audio Object");
  tmpl->AddComponent<engine::AudioSource>();
  tmpl->AddComponent<Audio::AudioObject>();

  // The scene may hold an auto pooler already (coins share it); else one of its own.
  Pooling::AutoPooler* pooler = Pooling::PoolingExt::AutoPooler();
  // Made only when the scene has none. Either way the template set below replaces the one the
  // pooler had.
  if (pooler == nullptr) pooler = Child(root, "Auto Pooler")->AddComponent<Pooling::AutoPooler>();
  pooler->AudioObjectTemplate = tmpl;

  Child(root, "Audio Sync")->AddComponent<Audio::AudioSync>();
  if (camera != nullptr) camera->AddComponent<Audio::AudioSyncTarget>();

  // Registered before the player is added below, under the path the player class itself names, so
  // the settings are in place by the time it exists.
  engine::Application::RegisterAsset(std::string(Audio::Music::MusicPlayer::MusicSettingsPath), events.music);
  Child(root, "Music Player")->AddComponent<Audio::Music::MusicPlayer>();
  Child(root, "Music Scene Cues")->AddComponent<Audio::Music::MusicSceneCues>();

  SceneObject* cueObject = Child(root, "Sound Cues");
  auto* cues = cueObject->AddComponent<Audio::GameSoundCues>();
  cues->Payment = Cue(cueObject, "coin", events);
  cues->Purchase = Cue(cueObject, "purchase", events);
  cues->LevelComplete = Cue(cueObject, "fanfare", events);
  cues->LevelFailed = Cue(cueObject, "whoosh", events);
  // A second child named "whoosh", playing the same event as LevelFailed's through a PlaySound of
  // its own.
  cues->LevelStart = Cue(cueObject, "whoosh", events);
  // Kept in no field: it is reached by its name alone, so renaming it silences the buttons.
  Cue(cueObject, "click", events);  // for the buttons (AttachClicks)
  cues->CoinLanded = Cue(cueObject, "pop", events);
  return cues;
}

namespace {

// Null cues, an unknown name and an object without a PlaySound all end in nullptr.
Audio::PlaySound* FindCue(Audio::GameSoundCues* cues, const char* name) {
  SceneObject* o = cues != nullptr ? cues->sceneObject()->FindDescendant(name) : nullptr;
  return o != nullptr ? o->GetComponent<Audio::PlaySound>() : nullptr;
}

}  // namespace

void SoundAssembly::AttachClick(Audio::GameSoundCues* cues, engine::UIButton* button, const char* name) {
  if (button == nullptr) return;
  // Looked up once, here, and caught as a handle rather than a raw pointer, since the button may
  // outlive the cue.
  engine::Handle<Audio::PlaySound> sound(FindCue(cues, name));
  button->AddListener([sound] { Audio::GameSoundCues::Cue(sound.Get()); });
}

void SoundAssembly::AttachClicks(Audio::GameSoundCues* cues, SceneObject* root) {
  if (root == nullptr) return;
  std::vector<engine::UIButton*> buttons;
  // Covers the buttons that exist at this moment; ones built later need their own call. A second
  // call over the same root adds a second listener to each button.
  root->GetComponentsInChildren<engine::UIButton>(buttons, true);
  for (engine::UIButton* button : buttons) AttachClick(cues, button);
}

void SoundAssembly::AttachFinish(Audio::GameSoundCues* cues, Flow::FinishButton* finish) {
  if (cues == nullptr || finish == nullptr) return;
  engine::Handle<Audio::PlaySound> fanfare(FindCue(cues, "fanfare"));
  // Finished is a static event that outlives the scene's objects, so the subscription is handed to
  // the cues to hold.
  cues->Hold(Flow::FinishButton::Finished.Subscribe(
      [fanfare](const Flow::FinishedLevel&) { Audio::GameSoundCues::Cue(fanfare.Get()); }));
}

}  // namespace Content
