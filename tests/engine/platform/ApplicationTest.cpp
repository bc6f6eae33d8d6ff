// Application services: data directory, notices, switches, URLs and assets.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"

using engine::Application;

namespace {

// The process id keeps parallel test runs apart. The directory is emptied away but not created
// again, so a test that later finds it there knows the application made it.
std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("spa-app-test-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  return dir;
}

// Two types with the same members, so a lookup that tells them apart must go by the type and not
// by its layout.
struct Asset {
  int id;
};
struct OtherAsset {
  int id;
};

}  // namespace

TEST(Application, DataPathFollowsXdgDataHomeThenHomeAndIsCreated) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copies the values, because setenv may invalidate what getenv returned. The old pointers are
  // used later only to tell whether a variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  auto xdg = TempDir("xdg");
  auto home = TempDir("home");

  ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  // Called after the variable is changed, so that the path is worked out from the new environment.
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::PersistentDataPath(), (xdg / "SpaStudio" / "spa").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(xdg / "SpaStudio" / "spa"));

  ::setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored, as the platform does
  ::setenv("HOME", home.c_str(), 1);
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::PersistentDataPath(), (home / ".local" / "share" / "SpaStudio" / "spa").string() + "/");

  Application::SetPersistentDataPath("/tmp/override");
  // The override gets the closing slash too, so callers can append a file name directly.
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/override/");

  // A variable that was unset is unset again; setting it to an empty text would not be the same
  // state.
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1); else ::unsetenv("XDG_DATA_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
  // The parent is the per-process directory, which holds both the xdg and the home directory.
  std::filesystem::remove_all(xdg.parent_path());
}

TEST(Application, TheDefaultDataDirectoryFollowsTheXdgRulesAndRefusesAHomeThatIsNoAbsolutePath) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  // Null and empty are separate inputs: null removes the variable, while empty sets it to nothing.
  // For example, a relative XDG_DATA_HOME with HOME unset is refused, because the first is ignored
  // and no fallback is left.
  struct Case {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    const char* expected;  // nullptr: refused
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/SpaStudio/spa"},
      {"", "/home/p", "/home/p/.local/share/SpaStudio/spa"},  // empty: as if unset, not the root
      {"rel", "/home/p", "/home/p/.local/share/SpaStudio/spa"},
      {nullptr, "/home/p", "/home/p/.local/share/SpaStudio/spa"},
      {nullptr, "", nullptr},
      {"", "", nullptr},
      {nullptr, "somewhere", nullptr},
      {"rel", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
    c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    std::string error;
    const auto dir = Application::DefaultDataDirectory(error);
    if (c.expected) {
      // On a refusal, value_or puts the reason into the compared text, so the failure message
      // shows it and an empty optional is not dereferenced.
      EXPECT_EQ(dir.value_or("(refused: " + error + ")"), c.expected);
    } else {
      // The streamed *dir is evaluated only when the check fails, and then dir does hold a value.
      EXPECT_FALSE(dir.has_value()) << *dir;
      EXPECT_NE(error.find("HOME"), std::string::npos) << error;
    }
  }
  oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(Application, NoticesDeliverTheirPayload) {
  std::vector<std::string> seen;
  // The notices belong to the application and outlive this test. The handles are declared after
  // `seen`, so they are destroyed first and no listener is left with a dangling reference to it.
  auto focus = Application::FocusChanged().Subscribe([&](bool f) { seen.push_back(f ? "focus" : "blur"); });
  auto pause = Application::PauseChanged().Subscribe([&](bool p) { seen.push_back(p ? "pause" : "resume"); });
  auto loaded = Application::SceneLoaded().Subscribe([&] { seen.push_back("loaded"); });
  Application::FocusChanged().OnNext(false);
  Application::PauseChanged().OnNext(true);
  Application::SceneLoaded().OnNext();
  EXPECT_EQ(seen, (std::vector<std::string>{"blur", "pause", "loaded"}));
}

TEST(Application, MasterVolumeIsClampedToTheUnitRange) {
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    Application::SetMasterVolume(c.in);
    EXPECT_EQ(Application::MasterVolume(), c.out) << c.in;
  }
}

TEST(Application, OpenUrlRecordsLogsAndHandsTheTextVerbatimToTheOpener) {
  engine::LogCapture log;
  const std::string url = "market://details?id=com.spastudio.spa; rm -rf ~ $(id)";
  std::vector<std::string> opened;
  // Without an opener the request is still recorded, as it is again after the opener is removed.
  Application::OpenURL("first");
  Application::SetUrlOpener([&](std::string_view u) { opened.emplace_back(u); });
  Application::OpenURL(url);
  // The opener refers to the local `opened`, so it must be removed before the test ends.
  Application::SetUrlOpener(nullptr);
  Application::OpenURL("after");
  EXPECT_EQ(opened, std::vector<std::string>{url});
  // Compares the whole record, so nothing else may have opened a URL earlier in the same process.
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"first", url, "after"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, url));
}

TEST(Application, LoadAssetGivesTheRegisteredObjectOnlyForItsOwnType) {
  auto music = std::make_shared<Asset>(Asset{1});
  Application::RegisterAsset("MusicPlayer/MusicPlayerSettings", music);
  EXPECT_EQ(Application::LoadAsset<Asset>("MusicPlayer/MusicPlayerSettings"), music);
  EXPECT_EQ(Application::LoadAsset<OtherAsset>("MusicPlayer/MusicPlayerSettings"), nullptr);
  EXPECT_EQ(Application::LoadAsset<Asset>("MusicPlayer/Missing"), nullptr);
  // Registering a second object under the same path replaces the first, whatever its type: the new
  // type is found and the old type now gives null.
  auto replacement = std::make_shared<OtherAsset>(OtherAsset{2});
  Application::RegisterAsset("MusicPlayer/MusicPlayerSettings", replacement);
  EXPECT_EQ(Application::LoadAsset<OtherAsset>("MusicPlayer/MusicPlayerSettings")->id, 2);
  EXPECT_EQ(Application::LoadAsset<Asset>("MusicPlayer/MusicPlayerSettings"), nullptr);
}

TEST(Application, SwitchesAndIdentifierStartAtTheirDefaultsAndKeepWhatIsSet) {
  EXPECT_EQ(Application::Identifier(), "com.spastudio.spa");
  EXPECT_FALSE(Application::HapticsDisabled());
  EXPECT_FALSE(Application::SplashFinished());
  Application::SetIdentifier("com.example.other");
  Application::SetHapticsDisabled(true);
  Application::SetSplashFinished(true);
  EXPECT_EQ(Application::Identifier(), "com.example.other");
  EXPECT_TRUE(Application::HapticsDisabled());
  EXPECT_TRUE(Application::SplashFinished());
  // These values are shared by the whole process, so the defaults are put back for tests that run
  // later.
  Application::SetIdentifier("com.spastudio.spa");
  Application::SetHapticsDisabled(false);
  Application::SetSplashFinished(false);
}
