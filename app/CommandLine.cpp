/*
 * Turns the launch arguments into a LaunchOptions record, and prints the help text from the same
 * table that drives the parsing. Parse goes through the arguments once, from left to right, finds
 * each flag's row in kFlags and lets the row's handler store into the options. Handlers answer
 * with an empty string on success and with a complete message otherwise, and the first message
 * ends the parse. Rules that concern several flags together are checked only after the last
 * argument, so flags may come in any order. Apart from the options under construction no state is
 * kept.
 */
#include "app/CommandLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "app/ExitStatus.h"
#include "content/Languages.h"
#include "debug/Autoplay.h"

namespace App {
namespace {

// A value handler stores `value` in the options or returns why it cannot.
using ValueHandler = std::string (*)(LaunchOptions&, std::string_view value);
using SwitchHandler = void (*)(LaunchOptions&);

// Each row sets exactly one of the two handlers and leaves the other null. Parse looks at
// takeSwitch first and otherwise calls takeValue without a null test, so a row with neither would
// crash as soon as its flag is given.
struct FlagSpec {
  std::string_view name;       // with the leading dashes
  std::string_view valueName;  // empty for a switch
  std::string_view help;
  ValueHandler takeValue;      // set for flags with a value
  SwitchHandler takeSwitch;    // set for switches
};

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Whole numbers in [0, max]; from_chars alone would accept a prefix ("5x").
template <typename T>
std::optional<T> ParseCount(std::string_view text, T max) {
  // The emptiness test must come first, since front() on an empty view is undefined. Signs are
  // refused here because from_chars would read "-0" as a valid 0 for a signed type.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Three ways to fail: no digits or a number too large for T (ec), characters left over (end
  // stops early), or a value above the caller's limit. With a max of 16384, "20000" fits T and is
  // refused only by the last test.
  if (ec != std::errc{} || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// Fractions and exponents are accepted, so "1.5" gives 1.5 and "1e3" gives 1000. from_chars also
// reads "inf" and "nan" as doubles, which is why the result must be finite as well.
std::optional<double> ParseSeconds(std::string_view text) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Splits at the first 'x': in "540x960" it stands at index 3, which leaves "540" and "960". A
// second 'x' ends up in the height and fails there, as does a missing number on either side. The
// limit of 16384 also keeps the casts to int lossless.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto w = ParseCount<std::int64_t>(text.substr(0, x), 16384);
  auto h = ParseCount<std::int64_t>(text.substr(x + 1), 16384);
  if (!w || !h || *w < 64 || *h < 64) return std::nullopt;
  return std::make_pair(static_cast<int>(*w), static_cast<int>(*h));
}

// Only stores the name; the file is not opened or looked for here. An empty name can arrive
// through "--report=" or an empty argument. `flag` serves the message alone.
std::string TakePath(std::optional<std::string>& target, std::string_view flag, std::string_view v) {
  if (v.empty()) return std::string(flag) + ": the file name is empty";
  target = std::string(v);
  return {};
}

// Usage prints the rows in this order. The array size must equal the number of rows: a smaller one
// does not compile, and a larger one leaves blank rows at the end that Usage would print.
const std::array<FlagSpec, 28> kFlags{{
    {"--headless", "", "run without a window, at a fixed 1/60 s per frame, as fast as possible",
     nullptr, [](LaunchOptions& o) { o.headless = true; }},
    {"--frames", "N", "stop after N frames",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       // The limit is the type's own maximum, so it excludes nothing by itself; a longer number is
       // already refused by from_chars as out of range.
       auto n = ParseCount<std::int64_t>(v, std::numeric_limits<std::int64_t>::max());
       if (!n) return "--frames: " + Quoted(v) + " is not a whole number of frames (0 or more)";
       o.frames = *n;
       return {};
     },
     nullptr},
    {"--seconds", "S", "stop after S seconds of game time",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       auto s = ParseSeconds(v);
       if (!s) return "--seconds: " + Quoted(v) + " is not a number of seconds (0 or more)";
       o.seconds = *s;
       return {};
     },
     nullptr},
    {"--data-dir", "DIR", "keep the save file under DIR (created if missing)",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       if (v.empty()) return "--data-dir: the directory name is empty";
       o.dataDir = std::string(v);
       return {};
     },
     nullptr},
    {"--seed", "N", "seed the shared random source with N (0 or more): a reproducible run",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       // Parsed as unsigned 64-bit so that the full range named in the message is accepted; change
       // the type and the message together.
       auto n = ParseCount<std::uint64_t>(v, std::numeric_limits<std::uint64_t>::max());
       if (!n) return "--seed: " + Quoted(v) + " is not a whole number from 0 to 18446744073709551615";
       o.seed = *n;
       return {};
     },
     nullptr},
    {"--script", "FILE", "play the taps of FILE (lines \"<seconds> tap @<name>\" or \"<seconds> tap <x> <y>\")",
     [](LaunchOptions& o, std::string_view v) { return TakePath(o.script, "--script", v); }, nullptr},
    {"--autoplay", "", "let the game play itself through the same taps a player makes", nullptr,
     [](LaunchOptions& o) { o.autoplay = true; }},
    {"--strategy", "NAME", "how --autoplay plays: attentive (the default), careful or lazy",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       if (!Debug::Autoplay::StrategyNamed(v))
         return "--strategy: " + Quoted(v) + " is not a strategy (one of " + Debug::Autoplay::StrategyNames() + ")";
       o.strategy = std::string(v);
       return {};
     },
     nullptr},
    {"--report", "FILE", "write a JSON summary of the run to FILE at exit",
     [](LaunchOptions& o, std::string_view v) { return TakePath(o.report, "--report", v); }, nullptr},
    {"--levels", "DIR", "play the level files (*.json) of DIR instead of the shipped ones, with the same checks",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       if (v.empty()) return "--levels: the directory name is empty";
       o.levels = std::string(v);
       return {};
     },
     nullptr},
    {"--level", "N", "start at layout N (1 is the first; the level counter is set to N - 1 and saved)",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       // ParseCount lets 0 through, so the lower bound of 1 is checked separately.
       auto n = ParseCount<std::int32_t>(v, std::numeric_limits<std::int32_t>::max());
       if (!n || *n < 1) return "--level: " + Quoted(v) + " is not a layout number (1 or more)";
       o.level = *n;
       return {};
     },
     nullptr},
    {"--record", "FILE", "write a replay of the run to FILE: its seed, starting save and every tap, checked each second",
     [](LaunchOptions& o, std::string_view v) { return TakePath(o.record, "--record", v); }, nullptr},
    {"--replay", "FILE", "play a replay back and check it: prints \"replay: identical\" or the frame where it parts",
     [](LaunchOptions& o, std::string_view v) { return TakePath(o.replay, "--replay", v); }, nullptr},
    {"--validate", "FILE...", "check level files and exit (0: all good, 1: problems listed)", nullptr,
     [](LaunchOptions& o) { o.validate = true; }},
    {"--screenshot", "FILE", "write the last frame as a PNG (with a window, and --frames or --seconds)",
     [](LaunchOptions& o, std::string_view v) { return TakePath(o.screenshot, "--screenshot", v); }, nullptr},
    {"--screenshots", "DIR", "write every drawn frame as DIR/frame-NNNNN.png (with a window, and --frames or --seconds)",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       if (v.empty()) return "--screenshots: the directory name is empty";
       o.screenshots = std::string(v);
       return {};
     },
     nullptr},
    {"--window", "WxH", "window size in pixels (default 540x960)",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       auto size = ParseWindowSize(v);
       if (!size) return "--window: " + Quoted(v) + " is not a size like 540x960 (64 to 16384 each)";
       o.window = size;
       return {};
     },
     nullptr},
    {"--gles", "", "draw through an OpenGL ES 3.0 context instead of desktop OpenGL", nullptr,
     [](LaunchOptions& o) { o.gles = true; }},
    {"--mute", "", "play without sound for this run (the saved sound switch is left as it is)", nullptr,
     [](LaunchOptions& o) { o.mute = true; }},
    {"--lang", "CODE", "show the texts in language CODE for this run (the saved choice is left as it is)",
     [](LaunchOptions& o, std::string_view v) -> std::string {
       if (!Content::Languages::Find(v))
         return "--lang: " + Quoted(v) + " is not a language of the game (one of " + Content::Languages::Codes() + ")";
       o.lang = std::string(v);
       return {};
     },
     nullptr},
    {"--frame-stats", "", "print frame count, time to first frame and frame time percentiles at exit", nullptr,
     [](LaunchOptions& o) { o.frameStats = true; }},
    {"--run-in-background", "", "keep playing at full speed while the window is unfocused or minimised", nullptr,
     [](LaunchOptions& o) { o.runInBackground = true; }},
    {"--full-redraw", "", "draw the spa and the widgets anew every frame, without the caches of what keeps still", nullptr,
     [](LaunchOptions& o) { o.fullRedraw = true; }},
    {"--debug", "", "open the debug console from the start (F1 opens and closes it)", nullptr,
     [](LaunchOptions& o) { o.debug = true; }},
    {"--trace-focus", "", "print each stop the keys' and pads' focus ring moves to (\"spa: focus on NAME\")", nullptr,
     [](LaunchOptions& o) { o.traceFocus = true; }},
    {"--virtual-pad", "", "for tests: plug in a virtual game controller that plays through its buttons", nullptr,
     [](LaunchOptions& o) { o.virtualPad = true; }},
    {"--help", "", "print this text and exit", nullptr, [](LaunchOptions& o) { o.help = true; }},
    {"--version", "", "print the version and exit", nullptr,
     [](LaunchOptions& o) { o.version = true; }},
}};

// Names must match in full and in case: "--frame" finds neither "--frames" nor "--frame-stats".
// The returned pointer refers to the constant table and stays valid.
const FlagSpec* FindFlag(std::string_view name) {
  for (const FlagSpec& flag : kFlags) {
    if (flag.name == name) return &flag;
  }
  return nullptr;
}

}  // namespace

// `args` must not include the program name, which would be refused as an unexpected argument. When
// a flag with a value is repeated the last one wins: "--frames 10 --frames 20" leaves 20. After an
// error the options hold whatever was stored up to that point.
ParseResult CommandLine::Parse(std::span<const std::string_view> args) {
  ParseResult result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!arg.starts_with("--")) {
      // The switch takes no value itself; its files are the plain arguments that come after it.
      // Other flags may stand between them, as in "--validate a.json --mute b.json", but a file
      // placed before --validate is an error.
      if (result.options.validate) {
        result.options.validateFiles.emplace_back(arg);
        continue;
      }
      result.error = "unexpected argument " + Quoted(arg);
      return result;
    }
    std::string_view name = arg;
    // Optional, so that "--report=" (a value that is empty) differs from "--report" (no value yet,
    // take the next argument).
    std::optional<std::string_view> inlineValue;
    // Only the first '=' separates, so "--report=a=b.json" names the file "a=b.json".
    if (auto eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const FlagSpec* flag = FindFlag(name);
    if (flag == nullptr) {
      result.error = "unknown option " + Quoted(name);
      return result;
    }
    if (flag->takeSwitch != nullptr) {
      // Even "--mute=" is refused, because the value counts as given although it is empty.
      if (inlineValue) {
        result.error = std::string(name) + " takes no value";
        return result;
      }
      flag->takeSwitch(result.options);
      continue;
    }
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Advancing i keeps the loop from reading the value again as an argument of its own. The
      // value is taken whatever it begins with, so "--seconds -5" reaches ParseSeconds and gets
      // that flag's own message.
      value = args[++i];
    } else {
      result.error = std::string(name) + " needs a value (" + std::string(flag->valueName) + ")";
      return result;
    }
    result.error = flag->takeValue(result.options, value);
    if (!result.IsOk()) return result;
  }
  // One chain, so only the first broken rule is reported: --screenshot with --headless and no end
  // is told about the missing --frames or --seconds first, and about the window once that is
  // mended.
  if (result.options.validate && result.options.validateFiles.empty()) {
    result.error = "--validate needs at least one level file";
  } else if (result.options.screenshot && !result.options.frames && !result.options.seconds) {
    result.error = "--screenshot needs --frames N or --seconds S (which frame to write)";
  } else if (result.options.level && (result.options.record || result.options.replay)) {
    // A replay starts from the save file as it was read; a jump made after
    // reading it would be a start the replay does not have.
    result.error = "--level cannot go with --record or --replay: a replay starts from the save as it is";
  } else if (result.options.screenshot && result.options.headless) {
    result.error = "--screenshot needs a window: --headless draws no frame to write";
  } else if (result.options.screenshots && !result.options.frames && !result.options.seconds) {
    result.error = "--screenshots needs --frames N or --seconds S (where the frames end)";
  } else if (result.options.screenshots && result.options.headless) {
    result.error = "--screenshots needs a window: --headless draws no frame to write";
  } else if (result.options.virtualPad && result.options.headless) {
    result.error = "--virtual-pad needs a window: --headless reads no game controller";
  }
  return result;
}

std::string CommandLine::Usage() {
  std::string text = "usage: spa [options]\n\noptions:\n";
  for (const FlagSpec& flag : kFlags) {
    std::string left = "  " + std::string(flag.name);
    if (!flag.valueName.empty()) left += " " + std::string(flag.valueName);
    // Pads the left column to 20 characters: "  --headless" has 12 and gets 8 spaces. Entries of
    // 20 or more, such as "  --validate FILE..." with exactly 20, get two spaces instead, since
    // resize would cut the longer ones.
    if (left.size() < 20) left.resize(20, ' ');
    else left += "  ";
    text += left + std::string(flag.help) + "\n";
  }
  // The numbers come from the exit status constants, but the list is kept by hand: a new status
  // appears in the help only once it has a row here.
  const std::pair<int, const char*> statuses[] = {
      {kExitOk, "played and quit; the save file (and the report, if asked) written"},
      {kExitCannotStart, "no window could be opened, or the content could not be loaded"},
      {kExitUsage, "a bad command line, tap script, replay or data directory (or one another game is using)"},
      {kExitNotSaved, "played, but the final save, the --report or the --record file could not be written"},
      {kExitReplayDiffers, "a --replay played back otherwise than it was recorded"},
  };
  text += "\nexit status:\n";
  for (const auto& [status, meaning] : statuses) text += "  " + std::to_string(status) + "  " + meaning + "\n";
  return text;
}

}  // namespace App
