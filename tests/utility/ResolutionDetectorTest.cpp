// Screen metrics: a snapshot of what the front end reported, taken at Init.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "utility/ResolutionDetector.h"

using engine::Screen;
using Utility::ResolutionDetector;

TEST(ResolutionDetector, IsZeroUntilInitThenHoldsTheHeadlessScreen) {
  // The zeros are read before Init, since values left by an earlier Init would fail these checks.
  EXPECT_EQ(ResolutionDetector::ScreenWidth(), 0);
  EXPECT_EQ(ResolutionDetector::ScreenHeight(), 0);
  EXPECT_EQ(ResolutionDetector::SafeRect(), Screen::Rect{});
  ResolutionDetector::Init();
  EXPECT_EQ(ResolutionDetector::ScreenWidth(), 1080);
  EXPECT_EQ(ResolutionDetector::ScreenHeight(), 1920);
  EXPECT_EQ(ResolutionDetector::SafeRect(), (Screen::Rect{0, 0, 1080, 1920}));
}

TEST(ResolutionDetector, ReadsWhatTheFrontEndReportedOnceAndKeepsIt) {
  // The report must come before Init, which copies it. The safe rect differs from the full screen,
  // so one derived from width and height alone would fail.
  Screen::SetCurrent({2560, 1440, Screen::Rect{0, 40, 2560, 1360}});
  ResolutionDetector::Init();
  EXPECT_EQ(ResolutionDetector::ScreenWidth(), 2560);
  EXPECT_EQ(ResolutionDetector::ScreenHeight(), 1440);
  EXPECT_EQ(ResolutionDetector::SafeRect(), (Screen::Rect{0, 40, 2560, 1360}));
  // Init is not called again, so the detector must still answer with the earlier 2560.
  Screen::SetCurrent({800, 600, Screen::Rect{0, 0, 800, 600}});
  EXPECT_EQ(ResolutionDetector::ScreenWidth(), 2560) << "a snapshot: later changes are not seen";
  // The setters overwrite the stored values one by one, so the width and the safe rect need not
  // agree.
  ResolutionDetector::SetScreenWidth(7);
  ResolutionDetector::SetSafeRect({1, 2, 3, 4});
  EXPECT_EQ(ResolutionDetector::ScreenWidth(), 7);
  EXPECT_EQ(ResolutionDetector::SafeRect(), (Screen::Rect{1, 2, 3, 4}));
}

TEST(Screen, NegativeSizesCountAsZero) {
  // Both negative sizes become 0 in what Current returns, so readers never see -5 or -1 here.
  Screen::SetCurrent({-5, -1, Screen::Rect{}});
  EXPECT_EQ(Screen::Current().width, 0);
  EXPECT_EQ(Screen::Current().height, 0);
}
