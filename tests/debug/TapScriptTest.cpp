// Reading tap scripts: what a line may say, and what stops the run.
#include <gtest/gtest.h>

#include "data/Hub.h"
#include "debug/TapScript.h"
#include "engine/input/Input.h"
#include "engine/reactive/ReleaseList.h"
#include "support/SpaWorld.h"

// Hands script text to the parser and checks the instructions or the error text that come back,
// then plays one script against a running world. Parse fills the script and the error it is given
// and answers whether the text could be read. Parsing taps nothing by itself: Start has to be
// called, and the world's frames then carry out each tap when its time comes.
TEST(TapScript, ReadsNamedAndPointTapsAndSkipsCommentsAndBlankLines) {
  Debug::TapScript script;
  std::string error;
  ASSERT_TRUE(Debug::TapScript::Parse("s.txt",
                                      "# warm up\n\n1.5 tap @Seat 1   # the first seat\n2 tap 540 960\n"
                                      "2 tap @Table Unlock\n",
                                      script, error))
      << error;
  ASSERT_EQ(script.Instructions().size(), 3u);
  EXPECT_TRUE(script.Instructions()[0].byName);
  // The name may hold spaces, but the blanks before the trailing comment are not part of it.
  EXPECT_EQ(script.Instructions()[0].objectName, "Seat 1");
  EXPECT_FLOAT_EQ(script.Instructions()[0].time, 1.5f);
  EXPECT_EQ(script.Instructions()[0].line, 3);
  EXPECT_FALSE(script.Instructions()[1].byName);
  EXPECT_EQ(script.Instructions()[1].topLeftPixels, glm::vec2(540, 960));
  EXPECT_EQ(script.Instructions()[2].objectName, "Table Unlock");
}

TEST(TapScript, ALineThatCannotBeReadNamesTheFileLineAndProblem) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"soon tap @Seat 1\n", "s.txt:1: \"soon\" is not a time in seconds"},
      {"1 tap @Seat 1\n0.5 tap @Seat 1\n", "s.txt:2: times must not go backwards"},
      {"1 press @Seat 1\n", "s.txt:1: expected"},
      {"1 tap @\n", "s.txt:1: an object name must follow @"},
      {"1 tap 20 x\n", "s.txt:1: tap coordinates must be numbers"},
      {"1 tap 2000 10\n", "s.txt:1: tap point is outside the 1080 x 1920 screen"},
      {"-1 tap 2 3\n", "s.txt:1: \"-1\" is not a time"},
      {"1 tap 1 2 3\n", "s.txt:1: expected"},
      {"1 debug AddMillionSoftCurrency\n", "s.txt:1: \"AddMillionSoftCurrency\" is not a debug action"},
      {"1 debug\n", "s.txt:1: expected \"<seconds> debug <action>\""},
  };
  for (const Case& c : cases) {
    Debug::TapScript script;
    std::string error;
    EXPECT_FALSE(Debug::TapScript::Parse("s.txt", c.text, script, error)) << c.text;
    // Finding the text at position 0 means the message starts with it, so a case may give just the
    // opening words.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
  }
  std::string error;
  Debug::TapScript script;
  EXPECT_FALSE(Debug::TapScript::Load("/nonexistent/script.txt", script, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

// A named tap on a screen button lands in the button's middle and clicks it;
// a named tap on a spa object goes through the camera as before.
TEST(TapScript, ANamedTapPressesAScreenButton) {
  testing_support::SpaWorld world({testing_support::SmallLevelJson()}, 1, testing_support::StartIn::Lobby);
  int started = 0;
  engine::ReleaseList ltt;
  // Counting the game's own start event shows that the click took effect, not merely that a tap
  // was sent.
  ltt.Subscribe(Data::Hub::GameStarted, [&] { ++started; });
  Debug::TapScript script;
  std::string error;
  ASSERT_TRUE(Debug::TapScript::Parse("s.txt", "0.3 tap @Play\n", script, error)) << error;
  script.Start();
  // The tap is due at 0.3 s, which leaves 0.2 s of frames for the click to go through.
  world.RunSeconds(0.5f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(engine::Input::LastTapTarget(), world.Find("Play"));
}
