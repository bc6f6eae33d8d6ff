// The log's line format and its captures.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Gives the log a context object with a known name, which is the text expected after "context:" in
// the line.
class Named : public engine::Object {
 public:
  explicit Named(std::string name) : name_(std::move(name)) {}
  std::string_view GetName() const override { return name_; }

 private:
  std::string name_;
};

// Lets a table of cases pick the level as data, since the log has a separate function for each
// level.
void LogAt(LogLevel level, std::string_view message, const engine::Object* context) {
  switch (level) {
    case LogLevel::Info: Log::Info(message, context); break;
    case LogLevel::Warning: Log::Warning(message, context); break;
    case LogLevel::Error: Log::Error(message, context); break;
  }
}

}  // namespace

TEST(Log, WritesOneLineWithPrefixMessageAndContextToStderr) {
  Named seat("Seat 3");
  struct Case {
    LogLevel level;
    const engine::Object* context;
    const char* expected;
  } cases[] = {
      {LogLevel::Info, nullptr, "[info] Loaded\n"},
      {LogLevel::Warning, &seat, "[warning] Loaded (context: Seat 3)\n"},
      {LogLevel::Error, &seat, "[error] Loaded (context: Seat 3)\n"},
  };
  for (const Case& c : cases) {
    // Passing false keeps stderr output on while recording; a default capture silences it, and the
    // comparison below would then see an empty string.
    LogCapture loud(false);
    // Has to start before the message is logged and be closed by GetCapturedStderr before the next
    // one starts, because gtest allows one stderr capture at a time.
    testing::internal::CaptureStderr();
    LogAt(c.level, "Loaded", c.context);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

TEST(Log, QuietCaptureOrSetQuietSilencesStderrButStillRecords) {
  {
    LogCapture quiet;
    testing::internal::CaptureStderr();
    Log::Error("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(quiet.Count(LogLevel::Error), 1u);
  }
  Log::SetQuiet(true);
  LogCapture loud(false);
  testing::internal::CaptureStderr();
  Log::Warning("also hidden");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(loud.Contains(LogLevel::Warning, "also"));
  // The quiet flag is global and outlives the test, so it must be put back. The last message also
  // proves that output returns while the loud capture is still alive.
  Log::SetQuiet(false);
  testing::internal::CaptureStderr();
  Log::Info("shown");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] shown\n");
}

TEST(LogCapture, RecordsEntriesInOrderWithLevelMessageAndContextName) {
  Named table("Table A");
  LogCapture capture;
  Log::Info("one");
  Log::Warning("two", &table);
  Log::Error("three");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Entries()[1].message, "two");
  EXPECT_EQ(capture.Entries()[1].context, "Table A");
  EXPECT_EQ(capture.Entries()[2].context, "");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
  // Any part of the message is enough for a match, here the middle of "three".
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "hre"));
  EXPECT_FALSE(capture.Contains(LogLevel::Info, "two"));      // right text, wrong level
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Table"));   // the context, as the line shows it
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Table"));
}

// A message goes to all live captures, not just the innermost. The outer one ends with 2 warnings:
// "both", logged while the inner one existed, and "outer only", logged after it was destroyed.
TEST(LogCapture, NestedCapturesEachRecordAndADeadOneRecordsNothingMore) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Warning("both");
    EXPECT_EQ(inner.Count(LogLevel::Warning), 1u);
  }
  Log::Warning("outer only");
  EXPECT_EQ(outer.Count(LogLevel::Warning), 2u);
}
