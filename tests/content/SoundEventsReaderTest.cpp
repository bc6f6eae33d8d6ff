// The sound events file: the shipped one reads clean and decodes every clip;
// a broken event is named by file, line and column and left out while the
// others play; a file that is not JSON says where it stops.
#include "content/audio/SoundEventsReader.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "audio/events/SimpleAudioEvent.h"
#include "audio/music/MusicSettings.h"
#include "engine/audio/AudioClip.h"

using Content::LevelProblem;
using Content::SoundEvents;
using Content::SoundEventsReader;

namespace {

// The shipped clips serve the made-up events too, so coin.ogg and pop.ogg must stay in this folder
// for the broken-event cases to fail for their intended reason.
std::string ClipDir() { return std::string(SPA_CONTENT_DIR) + "/audio"; }

// Puts one problem on each line, both to explain a failed check and to search every message at
// once when its position in the list is not fixed.
std::string Joined(const std::vector<LevelProblem>& problems) {
  std::string text;
  for (const LevelProblem& p : problems) text += p.ToString() + "\n";
  return text;
}

}  // namespace

TEST(SoundEventsReader, TheShippedEventsReadCleanWithEveryClipDecoded) {
  SoundEvents events;
  std::vector<LevelProblem> problems;
  // A true result alone does not mean a clean file, because a broken event leaves it true; the
  // empty problem list is what proves it.
  ASSERT_TRUE(SoundEventsReader::ReadFile(SoundEventsReader::DefaultPath(), events, problems));
  EXPECT_TRUE(problems.empty()) << Joined(problems);
  for (const char* name : {"coin", "pop", "whoosh", "purchase", "click", "fanfare", "spa-music", "lobby-music"}) {
    auto ae = events.Find(name);
    ASSERT_NE(ae, nullptr) << name;
    ASSERT_EQ(ae->Clips.size(), 1u) << name;
    // The lower bound catches a clip that was opened but decoded to nothing or next to nothing.
    EXPECT_GT(ae->Clips[0]->length(), 0.02f) << name;
    EXPECT_LT(ae->Clips[0]->length(), 5.0f) << name << ": clips stay small";
  }
  EXPECT_TRUE(events.Find("spa-music")->IsLooping());
  // These compare pointers: the music settings must hand out the very event that Find returns, not
  // an equal copy.
  EXPECT_EQ(events.music->GetAudioForCurrentScene("Spa"), events.Find("spa-music"));
  EXPECT_EQ(events.music->GetAudioForCurrentScene("Lobby"), events.Find("lobby-music"));
  EXPECT_EQ(events.music->TrackFadeoutTime, 1.0f);
}

TEST(SoundEventsReader, ABrokenEventIsNamedWhereItIsAndLeftOutWhileTheOthersStay) {
  // The expected text is matched as a beginning, so it may stop short, as the missing clip's does
  // at the "/" where a path begins.
  struct Case {
    const char* event;      // the one bad event's body
    const char* expected;   // the message, from file to what is wrong
  } cases[] = {
      {R"({"clips": ["coin.ogg"], "volume": [0.9, 0.2]})", "t.json:3:46: events.bad.volume: must be [min, max]"},
      {R"({"clips": ["nothing.ogg"]})", "t.json:3:23: events.bad.clips[0]: /"},
      {R"({"clips": ["../coin.ogg"]})", "t.json:3:23: events.bad.clips[0]: a clip is a file name"},
      {R"({"clips": ["coin.ogg"], "lop": true})", "t.json:3:43: events.bad.lop: unknown field (did you mean \"loop\"?)"},
      {R"({"clips": ["coin.ogg"], "priority": 300})", "t.json:3:48: events.bad.priority: 300 is above 256"},
      {R"({"clips": ["coin.ogg"], "type": "Noise"})", "t.json:3:44: events.bad.type: \"Noise\" is not one of"},
      {R"({"clips": []})", "t.json:3:22: events.bad.clips: needs at least one name"},
      // A range past its bounds, however far, is told as a range.
      {R"({"clips": ["coin.ogg"], "volume": [0, 20000]})",
       "t.json:3:46: events.bad.volume: must be [min, max] with 0.0 <= min <= max <= 1.0"},
      {R"({"clips": ["coin.ogg"], "pitch": [1]})",
       "t.json:3:45: events.bad.pitch: expected [min, max], two numbers with 0.0 <= min <= max <= 2.0"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("{\n  \"events\": {\n    \"bad\": ") + c.event +
                             ",\n    \"good\": {\"clips\": [\"pop.ogg\"]}\n  },\n"
                             "  \"music\": {\"scenes\": [{\"scene\": \"Spa\", \"track\": \"bad\"}]}\n}\n";
    SoundEvents events;
    std::vector<LevelProblem> problems;
    // One broken event does not fail the read; the caller learns of it from the problem list.
    ASSERT_TRUE(SoundEventsReader::ReadText("t.json", text, ClipDir(), events, problems)) << c.event;
    ASSERT_FALSE(problems.empty()) << c.event;
    // The event's own problem must come first, ahead of the complaint about the music track that
    // names it.
    EXPECT_EQ(problems[0].ToString().rfind(c.expected, 0), 0u) << problems[0].ToString() << "\n for " << c.event;
    EXPECT_EQ(events.Find("bad"), nullptr) << c.event << ": silent where it would have played";
    EXPECT_NE(events.Find("good"), nullptr) << c.event;
    // The scene points at the bad event on purpose: dropping an event must also clear the tracks
    // that use it, and that is reported as a second problem.
    EXPECT_EQ(events.music->GetAudioForCurrentScene("Spa"), nullptr) << "a scene whose track is out has no music";
    EXPECT_NE(Joined(problems).find("music.scenes[0].track: no playable event \"bad\""), std::string::npos)
        << Joined(problems);
  }
}

TEST(SoundEventsReader, AFileThatIsNotJsonSaysWhereItStopsAndHoldsNoEvents) {
  SoundEvents events;
  std::vector<LevelProblem> problems;
  // The stray comma is the 14th character of the second line, after two spaces, "events", a colon,
  // a space and the brace; hence 2:14 below.
  EXPECT_FALSE(SoundEventsReader::ReadText("t.json", "{\n  \"events\": {,\n}", ClipDir(), events, problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].ToString().rfind("t.json:2:14: ", 0), 0u) << problems[0].ToString();
  EXPECT_TRUE(events.events.empty());
  // The music settings exist even after a failed read, so a caller can ask them for a track
  // without a null check.
  ASSERT_NE(events.music, nullptr);

  // The list is used again, so it is emptied to let the count of one below speak for the second
  // read alone.
  problems.clear();
  EXPECT_FALSE(SoundEventsReader::ReadFile("/nonexistent/sound-events.json", events, problems));
  ASSERT_EQ(problems.size(), 1u);
  // Nothing was read, so the message has no line or column.
  EXPECT_EQ(problems[0].ToString(), "/nonexistent/sound-events.json: cannot be read");
}

TEST(SoundEventsReader, AClipAtASampleRateThatCannotBePlayedSaysSo) {
  std::ifstream in(ClipDir() + "/coin.ogg", std::ios::binary);
  std::vector<char> ogg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The rate field of the first page's identification header: 27 bytes of
  // page header, one lacing byte, then type, "vorbis", version, channels.
  constexpr std::size_t kRateAt = 28 + 1 + 6 + 4 + 1;
  ASSERT_GT(ogg.size(), kRateAt + 4);
  // Offset 29 lies just past the type byte. Finding "vorbis" there proves the header is laid out
  // as assumed before its bytes are overwritten.
  ASSERT_EQ(std::memcmp(ogg.data() + 29, "vorbis", 6), 0);
  std::string pattern = (std::filesystem::temp_directory_path() / "spa-ogg-rate-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in the string itself, so the path must be taken
  // from the pattern after this call.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  // As signed 32-bit numbers these would be negative, the second being -1. The message must give
  // them unsigned, as 2147483648 and 4294967295.
  for (const std::uint32_t rate : {0x80000000u, 0xFFFFFFFFu}) {
    std::memcpy(ogg.data() + kRateAt, &rate, 4);
    // The stream is a temporary and closes at the end of the statement, so the whole clip is on
    // disk before the reader opens it.
    std::ofstream(dir / "fast.ogg", std::ios::binary).write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
    SoundEvents events;
    std::vector<LevelProblem> problems;
    ASSERT_TRUE(SoundEventsReader::ReadText("t.json", R"({"events": {"fast": {"clips": ["fast.ogg"]}}})",
                                            dir.string(), events, problems));
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].message.find("a sample rate of " + std::to_string(rate) + " Hz cannot be played"),
              std::string::npos)
        << problems[0].ToString();
    EXPECT_EQ(events.Find("fast"), nullptr);
  }
  std::filesystem::remove_all(dir);
}
