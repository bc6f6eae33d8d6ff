#include "app/GameSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>
#include <vector>

#include "content/GameBoot.h"
#include "content/level/LevelFiles.h"
#include "debug/Autoplay.h"
#include "debug/DebugOptions.h"
#include "debug/Replay.h"
#include "debug/RunReport.h"
#include "debug/TapScript.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/UniqueFd.h"
#include "engine/random/Random.h"
#include "engine/runtime/Dispatcher.h"
#include "engine/frame/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "profile/AtomicFile.h"
#include "profile/PlayerProfile.h"

namespace App {
namespace {

// What the session remembers between the front end's calls, in the world it
// drives.
struct SessionState {
  bool minimised = false;     // last minimise state sent to the game
  bool quitNotified = false;  // the quit pause notice went out
  bool quitWroteAll = true;   // the quit's save and report were written
  std::optional<Debug::TapScript> script;  // taps to play, read before boot
  bool autoplay = false;
  Debug::AutoplayStrategy strategy = Debug::AutoplayStrategy::Attentive;
  std::optional<std::string> reportPath;
  std::string levelsDirectory;  // empty: the shipped levels
  std::optional<std::int32_t> startLayout;  // --level, counted from 1

  // A replay being recorded: where it goes, and what it holds so far.
  std::optional<std::string> recordPath;
  Debug::Replay recording;
  // A replay being played: the file's name, its content, and how far it got.
  std::optional<std::string> replayPath;
  std::optional<Debug::Replay> playing;
  std::size_t nextEvent = 0;  // the first event not yet fed
  std::size_t nextCheck = 0;  // the first check not yet compared
  std::optional<std::int64_t> partedAt;  // the first frame whose check disagreed
  bool replayDiffered = false;
  bool insideFrame = false;  // RunFrame is running the runtime's frame
  std::vector<std::uint16_t> pendingFrames;  // recorded frames since the last check
  std::uint64_t lastChecksum = 0;             // the state after the last frame
};

SessionState& S() { return engine::World::Current().Get<SessionState>(); }

constexpr float kReferenceHeight = 1920.0f;

// Debug actions a replay runs inside their frame, from the frame phase,
// where tap scripts run them.
engine::MicroRoutine FeedReplayActions() {
  for (;;) {
    SessionState& s = S();
    const Debug::Replay& replay = *s.playing;
    const std::int64_t frame = engine::Time::frameCount();
    while (s.nextEvent < replay.events.size() && replay.events[s.nextEvent].frame == frame &&
           !replay.events[s.nextEvent].isTap && !replay.events[s.nextEvent].beforeFrame) {
      if (const Debug::DebugAction* action = Debug::DebugOptions::Find(replay.events[s.nextEvent].action))
        Debug::DebugOptions::Run(*action);
      ++s.nextEvent;
    }
    co_await engine::NextPhase{};
  }
}

// What a replay records of the run, from the moment the scene stands.
void StartRecording() {
  engine::Input::SetTapObserver([](const glm::vec2& point) {
    Debug::ReplayEvent tap;
    tap.frame = engine::Time::frameCount();
    tap.topLeftPixels = {point.x, kReferenceHeight - point.y};
    S().recording.events.push_back(tap);
  });
  Debug::DebugOptions::SetRunObserver([](std::string_view name) {
    SessionState& s = S();
    Debug::ReplayEvent action;
    action.isTap = false;
    action.action = std::string(name);
    // The console runs actions between frames: they belong before the next.
    action.beforeFrame = !s.insideFrame;
    action.frame = engine::Time::frameCount() + (s.insideFrame ? 0 : 1);
    s.recording.events.push_back(std::move(action));
  });
}

// Whether `path` may be written as a replay: absent, or a regular file.
std::string CheckReplayTarget(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {};
    return path + ": cannot examine the replay file: " + std::strerror(errno);
  }
  if (!S_ISREG(info.st_mode)) return path + ": is not a regular file; a replay is written only to one";
  return {};
}

std::optional<std::vector<std::uint8_t>> ReadSave(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// After every frame: the recording notes the state (in full once a second,
// in short every frame), the playback compares it with what was noted.
void CheckFrame() {
  SessionState& s = S();
  const std::int64_t frame = engine::Time::frameCount();
  const std::uint64_t checksum = Debug::GameStateChecksum();
  s.lastChecksum = checksum;
  if (s.recordPath) {
    s.pendingFrames.push_back(Debug::ShortChecksum(checksum));
    if (frame % Debug::Replay::kCheckEveryFrames == 0) {
      s.recording.checks.push_back({frame, checksum, std::move(s.pendingFrames)});
      s.pendingFrames.clear();
    }
  }
  if (!s.playing || s.partedAt) return;
  const auto& checks = s.playing->checks;
  while (s.nextCheck < checks.size() && checks[s.nextCheck].frame < frame) ++s.nextCheck;
  if (s.nextCheck >= checks.size()) return;
  const Debug::ReplayCheck& check = checks[s.nextCheck];
  const std::int64_t back = check.frame - frame;  // 0 at the check's own frame
  if (back < static_cast<std::int64_t>(check.frames.size()) &&
      check.frames[check.frames.size() - 1 - static_cast<std::size_t>(back)] != Debug::ShortChecksum(checksum)) {
    s.partedAt = frame;
  } else if (back == 0 && check.checksum != checksum) {
    s.partedAt = frame;
  }
}

}  // namespace

void GameSession::Configure(const std::filesystem::path& dataDir, std::uint64_t seed) {
  engine::Application::SetPersistentDataPath(dataDir.string());
  engine::Random::Seed(seed);
  S().recording.seed = seed;
}

void GameSession::SetScreenMetrics(const engine::Screen::Metrics& metrics) { engine::Screen::SetCurrent(metrics); }

bool GameSession::Boot(std::string& error) {
  Content::GameBoot::BeforeSceneLoad();
  // Before the scene is built, so the lobby and the level manager meet the
  // jumped-to counter as if it had been saved.
  if (S().startLayout) Profile::PlayerProfile::SetCurrentLevel(*S().startLayout - 1);
  Content::BootOptions boot;
  boot.levelsDirectory = S().levelsDirectory;
  if (!Content::GameBoot::LoadScene(boot, error)) return false;
  // Taps queued by the front end are handed out from the next frame on.
  engine::Input::Install();
  if (S().reportPath) Debug::RunReport::Start();
  if (S().script) S().script->Start();
  if (S().playing) engine::Dispatcher::Start(engine::DispatchPhase::Frame, FeedReplayActions());
  if (S().autoplay) Debug::Autoplay::Start(S().strategy);
  if (S().recordPath) StartRecording();
  return true;
}

bool GameSession::PrepareExtras(const LaunchOptions& options, std::string& error) {
  if (options.script) {
    Debug::TapScript script;
    if (!Debug::TapScript::Load(*options.script, script, error)) return false;
    S().script = std::move(script);
  }
  if (options.levels) {
    // Refused before the window opens: a directory with nothing to play is a
    // wrong command line, not broken content.
    if (Content::ListLevelFiles(*options.levels).empty()) {
      error = "--levels " + *options.levels + ": no level files (*.json) in that directory";
      return false;
    }
    S().levelsDirectory = *options.levels;
  }
  if (options.level) {
    const std::string dir =
        options.levels ? *options.levels : engine::Application::ContentDirectory() + "levels";
    const std::size_t layouts = Content::ListLevelFiles(dir).size();
    // Without any level file the content fails to load, with its own message.
    if (layouts > 0 && static_cast<std::size_t>(*options.level) > layouts) {
      const std::string n = std::to_string(*options.level);
      error = "--level " + n + ": no layout " + n + "; the layouts of " + dir + " are 1 to " + std::to_string(layouts);
      return false;
    }
    S().startLayout = options.level;
  }
  S().autoplay = options.autoplay;
  if (options.strategy) {
    if (!options.autoplay) {
      error = "--strategy says how --autoplay plays: give --autoplay too";
      return false;
    }
    S().strategy = *Debug::Autoplay::StrategyNamed(*options.strategy);
  }
  S().reportPath = options.report;
  if (options.record) {
    if (options.replay && *options.record == *options.replay) {
      error = *options.record + ": a replay cannot be recorded over the one being played";
      return false;
    }
    if (error = CheckReplayTarget(*options.record); !error.empty()) return false;
    S().recordPath = options.record;
  }
  if (options.replay) {
    if (options.script || options.autoplay || options.seed) {
      error = "--replay plays the recorded taps with the recorded seed: it takes no --script, --autoplay or --seed";
      return false;
    }
    Debug::Replay replay;
    if (!Debug::Replay::Load(*options.replay, replay, error)) return false;
    S().playing = std::move(replay);
    S().replayPath = options.replay;
  }
  return true;
}

bool GameSession::PrepareReplay(const std::filesystem::path& saveFile, const std::filesystem::path& settingsFile,
                                bool ownDirectory, std::uint64_t levelsChecksum, const std::string& gameVersion,
                                std::string& error) {
  SessionState& s = S();
  std::int64_t start = engine::Application::UnixTimeNow();
  if (s.playing) {
    const Debug::Replay& replay = *s.playing;
    if (replay.gameVersion != gameVersion) {
      std::fprintf(stderr, "spa: warning: %s was recorded by spa %s and this is spa %s; it may not play back the same\n",
                   s.replayPath->c_str(), replay.gameVersion.c_str(), gameVersion.c_str());
    }
    if (replay.levelsChecksum != levelsChecksum) {
      std::fprintf(stderr, "spa: warning: %s was recorded with other level files than these; it may not play back the same\n",
                   s.replayPath->c_str());
    }
    // The run starts from the save and the settings (relaxed patience is
    // one) it started from then.
    for (const auto& [file, bytes, what] :
         {std::tuple{&saveFile, &replay.startSave, "save"}, std::tuple{&settingsFile, &replay.startSettings, "settings"}}) {
      if (const auto present = ReadSave(*file); present && !ownDirectory && present != *bytes) {
        error = file->string() + " holds " + (std::string(what) == "save" ? "a save" : "settings") +
                " of its own, which a replay would replace: play it in an empty --data-dir (or none, for the "
                "replay's own)";
        return false;
      }
    }
    for (const auto& [file, bytes, what] :
         {std::tuple{&saveFile, &replay.startSave, "save"}, std::tuple{&settingsFile, &replay.startSettings, "settings"}}) {
      std::error_code ec;
      if (*bytes) {
        std::filesystem::create_directories(file->parent_path(), ec);
        if (std::string failed = Profile::AtomicFile::Replace(file->string(), **bytes); !failed.empty()) {
          error = file->string() + ": cannot put the replay's starting " + what + " in place: " + failed;
          return false;
        }
      } else if (std::filesystem::remove(*file, ec); ec) {
        error = file->string() + ": cannot remove the " + what + " for a replay that started without: " + ec.message();
        return false;
      }
    }
    start = replay.unixTime;
  }
  if (s.recordPath) {
    s.recording.gameVersion = gameVersion;
    s.recording.levelsChecksum = levelsChecksum;
    s.recording.unixTime = start;
    s.recording.startSave = ReadSave(saveFile);
    s.recording.startSettings = ReadSave(settingsFile);
  }
  if (s.playing || s.recordPath) {
    engine::Application::SetUnixTimeSource(
        [start] { return start + static_cast<std::int64_t>(engine::Time::time()); });
  }
  return true;
}

std::optional<std::uint64_t> GameSession::ReplaySeed() {
  if (!S().playing) return std::nullopt;
  return S().playing->seed;
}

std::optional<std::int64_t> GameSession::ReplayFrames() {
  if (!S().playing) return std::nullopt;
  const Debug::Replay& replay = *S().playing;
  if (replay.end) return replay.end->frame;
  std::int64_t last = 0;
  if (!replay.events.empty()) last = replay.events.back().frame;
  if (!replay.checks.empty()) last = std::max(last, replay.checks.back().frame);
  return last;
}

std::optional<float> GameSession::FixedFrameDelta() {
  if (S().playing || S().recordPath) return Debug::Replay::kFrameDelta;
  return std::nullopt;
}

bool GameSession::ReplayDiffered() { return S().replayDiffered; }

void GameSession::RunFrame(float dt) {
  SessionState& s = S();
  if (s.playing) {
    // What happened before this frame and in its input step, in the order
    // it was recorded.
    const std::int64_t frame = engine::Time::frameCount() + 1;
    const auto& events = s.playing->events;
    while (s.nextEvent < events.size() && events[s.nextEvent].frame < frame) ++s.nextEvent;
    for (std::size_t i = s.nextEvent; i < events.size() && events[i].frame == frame; ++i) {
      const Debug::ReplayEvent& ev = events[i];
      if (ev.isTap) {
        engine::Input::QueueTap({ev.topLeftPixels.x, kReferenceHeight - ev.topLeftPixels.y});
      } else if (ev.beforeFrame) {
        if (const Debug::DebugAction* action = Debug::DebugOptions::Find(ev.action)) Debug::DebugOptions::Run(*action);
      }
    }
    // Taps and "before" actions are done with; the frame phase runs the rest.
    while (s.nextEvent < events.size() && events[s.nextEvent].frame == frame &&
           (events[s.nextEvent].isTap || events[s.nextEvent].beforeFrame))
      ++s.nextEvent;
  }
  s.insideFrame = true;
  engine::Runtime::Get().RunFrame(dt);
  s.insideFrame = false;
  if (s.playing || s.recordPath) CheckFrame();
}

void GameSession::NotifyFocus(bool hasFocus) {
  engine::Application::FocusChanged().OnNext(hasFocus);
}

void GameSession::QueueTap(float x, float y) {
  if (S().playing) return;
  engine::FocusNavigator::HideRing();
  engine::Input::QueueTap({x, y});
}

void GameSession::QueueFocus(engine::FocusAction action) {
  if (S().playing) return;
  engine::FocusNavigator::Queue(action);
}

void GameSession::NotifyMinimised(bool minimised) {
  // SDL also reports "restored" after un-maximising; only a real change from
  // minimised is a resume.
  if (minimised == S().minimised) return;
  S().minimised = minimised;
  engine::Application::PauseChanged().OnNext(minimised);
}

bool GameSession::NotifyQuit() {
  if (S().quitNotified) return S().quitWroteAll;
  S().quitNotified = true;
  engine::Application::PauseChanged().OnNext(true);
  if (const std::string error = Profile::PlayerProfile::FinalSave(); !error.empty()) {
    std::fprintf(stderr, "spa: the game could not be saved: %s\n", error.c_str());
    S().quitWroteAll = false;
  }
  if (S().reportPath) {
    std::string error;
    if (!Debug::RunReport::Write(*S().reportPath, error)) {
      std::fprintf(stderr, "spa: %s\n", error.c_str());
      S().quitWroteAll = false;
    }
  }
  if (S().recordPath || S().playing) {
    const std::vector<std::uint8_t> finalSave = Profile::PlayerProfile::RecordBytes();
    const Debug::ReplayCheck end{engine::Time::frameCount(), Debug::Fnv1a64(finalSave), {}};
    if (S().recordPath) {
      // The last part of a second still gets its frames checked, as they
      // were after the last frame (the quit has changed things since).
      if (!S().pendingFrames.empty())
        S().recording.checks.push_back({end.frame, S().lastChecksum, std::move(S().pendingFrames)});
      S().recording.end = end;
      std::string why;
      if (!engine::WriteRegularFile(*S().recordPath, S().recording.Format(), why)) {
        std::fprintf(stderr, "spa: %s: the replay could not be written: %s\n", S().recordPath->c_str(), why.c_str());
        S().quitWroteAll = false;
      }
    }
    if (S().playing) JudgeReplay(end);
  }
  return S().quitWroteAll;
}

void GameSession::JudgeReplay(const Debug::ReplayCheck& end) {
  SessionState& s = S();
  const Debug::Replay& replay = *s.playing;
  const auto seconds = [](std::int64_t frame) { return static_cast<double>(frame) / 60.0; };
  if (s.partedAt) {
    std::printf("replay: differs from frame %lld (%.2f s): the game state there is not the recorded one\n",
                static_cast<long long>(*s.partedAt), seconds(*s.partedAt));
    s.replayDiffered = true;
  } else if (!replay.end) {
    std::printf("replay: %s has no end line (its recording was cut short); the %zu checks that ran agree\n",
                s.replayPath->c_str(), s.nextCheck);
  } else if (end.frame != replay.end->frame) {
    std::printf("replay: stopped at frame %lld of %lld, before the end\n", static_cast<long long>(end.frame),
                static_cast<long long>(replay.end->frame));
    s.replayDiffered = true;
  } else if (end.checksum != replay.end->checksum) {
    // Every frame agreed: what parted them came with the quit.
    std::printf("replay: differs at the end (frame %lld, %.2f s): the final save is not the recorded one\n",
                static_cast<long long>(end.frame), seconds(end.frame));
    s.replayDiffered = true;
  } else {
    std::printf("replay: identical\n");
  }
  std::fflush(stdout);
}

}  // namespace App
