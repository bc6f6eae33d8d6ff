#pragma once
// The sound of the game scene: the auto pooler and its audio object
// template, the listener following the camera, the music player with its
// settings and the cues that play the authored events. The events come from
// the shipped sound-events.json; its problems are logged with their places
// and the game goes on without the broken events.

#include <string>

namespace engine {
class SceneObject;
class UIButton;
}
namespace Audio {
class GameSoundCues;
}
namespace Flow {
class FinishButton;
}

namespace Content {

struct SoundEvents;

class SoundAssembly {
 public:
  // Builds under `parent`; the listener follows `camera`; the audio object
  // template goes under `templates`. `eventsPath` empty: the shipped file.
  // Returns the cues, for the sounds of widgets built elsewhere.
  static Audio::GameSoundCues* Build(engine::SceneObject* parent, engine::SceneObject* camera,
                                     engine::SceneObject* templates, const std::string& eventsPath = {});
  // The same with events already read (tests).
  static Audio::GameSoundCues* Build(engine::SceneObject* parent, engine::SceneObject* camera,
                                     engine::SceneObject* templates, const SoundEvents& events);
  // A press of `button` plays the cue `name` (a child of the cues).
  static void AttachClick(Audio::GameSoundCues* cues, engine::UIButton* button, const char* name = "click");
  // Every button under `root` (shown or not) clicks when pressed.
  static void AttachClicks(Audio::GameSoundCues* cues, engine::SceneObject* root);
  // The fanfare sounds when the finish button has finished its level.
  static void AttachFinish(Audio::GameSoundCues* cues, Flow::FinishButton* finish);
};

}  // namespace Content
