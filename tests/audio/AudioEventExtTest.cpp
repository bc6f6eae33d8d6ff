// Every way of playing an event on a pooled sound object: where the object
// ends up (parent, world position and rotation), whether it plays, which
// looping limit it carries and that the clip to avoid is avoided; and what a
// missing parent or source does (nothing taken, nothing played).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "audio/AudioEventExt.h"
#include "audio/AudioObject.h"
#include "audio/events/SimpleAudioEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "pooling/AutoPooler.h"
#include "support/AudioRig.h"

using Audio::AudioEvent;
using Audio::AudioEventExt;
using Audio::AudioObject;
using audiotest::AudioRig;

namespace {

// A turn about the vertical axis as a unit quaternion; angleAxis takes radians, hence the
// conversion. 90 degrees gives about w = 0.707 and y = 0.707.
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Members are constructed in the order they are declared and destroyed in reverse, so rig exists
// before the clips and scene objects are made and outlives the event that holds the clips.
struct AudioEventExtTest : ::testing::Test {
  AudioRig rig;
  // Two clips, so that avoiding clip 0 must choose clip 1.
  std::shared_ptr<Audio::Events::SimpleAudioEvent> chime =
      AudioRig::Event({AudioRig::Tone(0.2f, 440.0f), AudioRig::Tone(0.2f, 660.0f)}, "chime");
  engine::SceneObject* speaker = engine::Scene::Current().CreateObject("Speaker");
  engine::SceneObject* fountainObject = engine::Scene::Current().CreateObject("Fountain");
  // Null until SetUp adds the component to the fountain's object.
  engine::AudioSource* fountain = nullptr;

  // The asked position and rotation differ from those of both the speaker and the fountain, so an
  // object placed from the wrong one of the three fails the comparison.
  const glm::vec3 asked{1.0f, 2.0f, 3.0f};
  const glm::quat askedRotation = Yaw(30.0f);

  void SetUp() override {
    rig.Pooler();
    speaker->SetPosition(glm::vec3(-4.0f, 0.0f, 2.0f));
    // The parent is turned as well as moved, so a world position mistaken for a local one ends up
    // somewhere else.
    speaker->SetRotation(Yaw(-60.0f));
    fountainObject->SetPosition(glm::vec3(5.0f, 0.5f, -1.0f));
    fountainObject->SetRotation(Yaw(90.0f));
    fountain = fountainObject->AddComponent<engine::AudioSource>();
  }
  int PoolSize() { return rig.Pooler()->GetTotalObjectCount(rig.Template()); }
};

// One row of the table: a call that takes an object, and what that object must show afterwards.
// The expectations are functions of the fixture, because the scene objects they refer to exist
// only once a test is running.
struct Way {
  const char* name;
  // The clip argument is an output: a way that plays stores the index of the chosen clip there,
  // and the others leave it alone.
  std::function<AudioObject*(AudioEventExtTest&, int& clip)> take;
  // What the object must show afterwards.
  std::function<engine::SceneObject*(AudioEventExtTest&)> parent;
  std::function<glm::vec3(AudioEventExtTest&)> position;
  std::function<glm::quat(AudioEventExtTest&)> rotation;  // empty: not set by this way
  bool plays;
  float loopLimit;  // after the call (3 where the way passes one)
};

// Not zero, so that a way that drops the limit it was given can be told from one that passes it
// on.
constexpr float kLimit = 3.0f;

// The rows run in this order on one reused object. The last two expect a limit of 0 straight after
// rows that set 3, so they also show that an earlier limit is not left behind.
std::vector<Way> Ways() {
  using T = AudioEventExtTest;
  auto none = [](T&) -> engine::SceneObject* { return nullptr; };
  auto speaker = [](T& t) { return t.speaker; };
  auto asked = [](T& t) { return t.asked; };
  auto askedRotation = [](T& t) { return t.askedRotation; };
  // Read from the scene object when the check runs, so the expected value follows whatever SetUp
  // gave the fountain.
  auto atFountain = [](T& t) { return t.fountainObject->GetPosition(); };
  auto fountainRotation = [](T& t) { return t.fountainObject->GetRotation(); };
  auto atSpeaker = [](T& t) { return t.speaker->GetPosition(); };
  return {
      {"AutoPoolAS(ae, position, parent)",
       [](T& t, int&) { return AudioEventExt::AutoPoolAS(t.chime.get(), t.asked, t.speaker); }, speaker, asked, {},
       false, 0.0f},
      {"AutoPoolAS(ae, position, rotation, parent)",
       [](T& t, int&) { return AudioEventExt::AutoPoolAS(t.chime.get(), t.asked, t.askedRotation, t.speaker); },
       speaker, asked, askedRotation, false, 0.0f},
      {"AutoPoolAS(source, parent)", [](T& t, int&) { return AudioEventExt::AutoPoolAS(t.fountain, t.speaker); },
       speaker, atFountain, fountainRotation, false, 0.0f},
      {"AutoPoolAS(source, position, rotation)",
       [](T& t, int&) { return AudioEventExt::AutoPoolAS(t.fountain, t.asked, t.askedRotation); }, none, asked,
       askedRotation, false, 0.0f},
      {"AutoPoolAS(source, position)", [](T& t, int&) { return AudioEventExt::AutoPoolAS(t.fountain, t.asked); },
       none, asked, {}, false, 0.0f},
      {"PoolPlay(ae, position, parent)",
       [](T& t, int& clip) {
         // The final 0 is the clip to avoid; of the two clips in chime only index 1 remains, which
         // makes the choice predictable.
         return AudioEventExt::PoolPlay(t.chime.get(), t.asked, clip, t.speaker, kLimit, false, 0.0f, 0);
       },
       speaker, asked, {}, true, kLimit},
      {"PoolPlay(ae, position, rotation, parent)",
       [](T& t, int& clip) {
         return AudioEventExt::PoolPlay(t.chime.get(), t.asked, t.askedRotation, clip, t.speaker, kLimit, false, 0.0f,
                                        0);
       },
       speaker, asked, askedRotation, true, kLimit},
      {"PoolPlay(ae, parent)",
       [](T& t, int& clip) { return AudioEventExt::PoolPlay(t.chime.get(), t.speaker, clip, kLimit, false, 0.0f, 0); },
       speaker, atSpeaker, {}, true, kLimit},
      {"PoolPlay(ae, source)",
       [](T& t, int& clip) { return AudioEventExt::PoolPlay(t.chime.get(), t.fountain, clip, kLimit, false, 0.0f, 0); },
       none, atFountain, fountainRotation, true, kLimit},
      {"PoolPlay(ae, source, position, rotation)",
       [](T& t, int& clip) {
         // The fountain has a position and rotation of its own, and the ones passed here must win
         // over them.
         return AudioEventExt::PoolPlay(t.chime.get(), t.fountain, t.asked, t.askedRotation, clip, kLimit, false, 0.0f,
                                        0);
       },
       none, asked, askedRotation, true, kLimit},
      {"PoolPlay(ae, source, parent)",
       [](T& t, int& clip) {
         // This overload takes no looping limit, so the row expects 0 and not kLimit.
         return AudioEventExt::PoolPlay(t.chime.get(), t.fountain, t.speaker, clip, false, 0.0f, 0);
       },
       speaker, atFountain, fountainRotation, true, 0.0f},
      {"PoolPlay(ae, source, position)",
       [](T& t, int& clip) { return AudioEventExt::PoolPlay(t.chime.get(), t.fountain, t.asked, clip, false, 0.0f, 0); },
       none, asked, {}, true, 0.0f},
  };
}

// For unit quaternions the dot product is the cosine of half the angle between them. Yaw(30)
// against Yaw(90) gives cos(30°) = 0.87 and fails; the tolerance lets through about half a degree.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "q and -q are the same rotation";
}

}  // namespace

TEST_F(AudioEventExtTest, EveryWayPlacesTheObjectAsItSaysAndOnlyPoolPlayPlaysIt) {
  for (const Way& way : Ways()) {
    SCOPED_TRACE(way.name);
    // A value that is neither a clip index nor -1, so an untouched argument cannot be mistaken for
    // a choice.
    int clip = -7;
    AudioObject* ao = way.take(*this, clip);
    ASSERT_NE(ao, nullptr);
    EXPECT_TRUE(ao->IsCommissioned());
    engine::SceneObject* object = ao->sceneObject();
    EXPECT_EQ(object->GetParent(), way.parent(*this));
    const glm::vec3 at = object->GetPosition(), expected = way.position(*this);
    EXPECT_NEAR(glm::distance(at, expected), 0.0f, 1e-4f) << at.x << " " << at.y << " " << at.z;
    // An empty function tests false: ways that take no rotation make no promise about it and are
    // not checked.
    if (way.rotation) ExpectSameRotation(object->GetRotation(), way.rotation(*this));
    EXPECT_EQ(ao->MimicSource()->isPlaying(), way.plays);
    EXPECT_EQ(ao->HasPlayed(), way.plays);
    EXPECT_EQ(ao->LoopingDurationTimeLimit, way.loopLimit);
    if (way.plays) {
      EXPECT_EQ(clip, 1) << "clip 0 was to be avoided";
      EXPECT_EQ(ao->GetAudioEvent(), chime.get());
      ao->Stop();
    } else {
      EXPECT_EQ(clip, -7) << "nothing chosen without a play";
    }
    // Handing the object back in each round is what lets the next way reuse it; without this the
    // pool would grow and the final count of 1 would fail.
    ao->Decommission();
  }
  EXPECT_EQ(PoolSize(), 1) << "each way handed back the one object";
}

TEST_F(AudioEventExtTest, AMissingParentOrSourceTakesNothingAndPlaysNothing) {
  // Each call lacks one thing it needs and has the rest in order, so the refusal can only be due
  // to that one. The casts give nullptr a type, because the overloads differ in whether they take
  // a source or a scene object there.
  const std::vector<std::pair<const char*, std::function<AudioObject*(int&)>>> refusals = {
      {"PoolPlay(ae, position, rotation, no parent)",
       [&](int& c) {
         return AudioEventExt::PoolPlay(chime.get(), asked, askedRotation, c, nullptr, 0.0f, false, 0.0f, -1);
       }},
      {"PoolPlay(ae, no source)",
       [&](int& c) {
         return AudioEventExt::PoolPlay(chime.get(), static_cast<engine::AudioSource*>(nullptr), c, 0.0f, false, 0.0f,
                                        -1);
       }},
      {"PoolPlay(ae, source, no parent)",
       [&](int& c) {
         return AudioEventExt::PoolPlay(chime.get(), fountain, static_cast<engine::SceneObject*>(nullptr), c, false,
                                        0.0f, -1);
       }},
      {"PoolPlay(ae, no source, parent)",
       [&](int& c) {
         return AudioEventExt::PoolPlay(chime.get(), static_cast<engine::AudioSource*>(nullptr), speaker, c, false,
                                        0.0f, -1);
       }},
      {"AutoPoolAS(no source, parent)",
       [&](int&) { return AudioEventExt::AutoPoolAS(static_cast<engine::AudioSource*>(nullptr), speaker); }},
      {"PoolPlay(no event, source, position)",
       [&](int& c) { return AudioEventExt::PoolPlay(nullptr, fountain, asked, c, false, 0.0f, -1); }},
  };
  const int before = PoolSize();
  for (const auto& [name, take] : refusals) {
    SCOPED_TRACE(name);
    // A new capture for each call keeps the count to that call's own messages.
    engine::LogCapture log;
    int clip = -7;
    EXPECT_EQ(take(clip), nullptr);
    // The two levels are summed because either will do, but there must be exactly one message:
    // silence fails, and so does reporting the same refusal twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(clip, -7);
  }
  EXPECT_EQ(PoolSize(), before) << "nothing was taken from the pool";
  rig.Seconds(0.1f);
  // The level is measured from time zero, so a sound started by any of the refused calls would be
  // in the range.
  EXPECT_LT(rig.Rms(0.0f, rig.Now()), 1e-4f) << "and nothing was heard";
}
