/*
 * Turns a run into replay text and back, and computes the checksums and state dumps by which two
 * runs are compared. Format writes the header, then events and checks merged by frame, then the
 * end line. Load reads a file and hands its text to Parse, which clears its output, works line by
 * line and stops at the first error. GameStateChecksum chains Fnv1a64 over the pieces of the
 * current world's state, and ShortChecksum folds such a value to 16 bits. Format and Parse must
 * change together, since Parse insists on the word order and digit widths that Format writes.
 */
#include "debug/Replay.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "debug/DebugOptions.h"
#include "debug/ScriptFile.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicPlace.h"
#include "spa/BasicVisitor.h"

namespace Debug {
namespace {

constexpr std::size_t kMaxReplayBytes = 64u * 1024u * 1024u;
// Counts decoded bytes; the hex text of a save may be twice as long.
constexpr std::size_t kMaxSaveBytes = 1024u * 1024u;
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
// Far longer than any run anyone replays.
constexpr int kMaxDays = 366;
constexpr float kMaxSeconds = kMaxDays * 86400.0f;
// 366 days of 86400 seconds at 60 frames each, 1,897,344,000 frames. The cast comes first so that
// the product is worked out in 64 bits.
constexpr std::int64_t kMaxFrames = static_cast<std::int64_t>(kMaxDays) * 86400 * 60;

std::string Hex64(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// Succeeds only when the whole word is one number that fits T: from_chars reports overflow, and
// comparing ptr with the end refuses leftovers such as "12x". It skips no spaces, takes no plus
// sign, and takes a minus sign only for signed types.
template <class T>
bool ParseInteger(const std::string& word, T& out, int base = 10) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out, base);
  return ec == std::errc() && ptr == end && !word.empty();
}

bool ParseFloat(const std::string& word, float& out) {
  std::istringstream in(word);
  in >> out;
  // fail() has to be asked before peek(), because peeking at the end of the stream sets the fail
  // flag itself. The peek refuses trailing text.
  return !in.fail() && in.peek() == std::char_traits<char>::eof() && std::isfinite(out);
}

// Two digits make one byte, high digit first: "0a10" gives 10 and 16. After a bad digit `out`
// holds the bytes read so far, so callers use it only on true.
bool ParseHexBytes(const std::string& text, std::vector<std::uint8_t>& out) {
  if (text.size() % 2 != 0) return false;
  out.clear();
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    std::uint8_t byte = 0;
    if (!ParseInteger(text.substr(i, 2), byte, 16)) return false;
    out.push_back(byte);
  }
  return true;
}

std::string FloatText(float v) {
  char text[32];
  // Nine significant digits are enough for a float to read back as exactly the same value.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// Game seconds at the end of the frame before `frame`: the time a tap script
// line needs so that its tap is handed out in `frame`.
std::string SecondsBefore(std::int64_t frame) {
  // Frame 30 gives 29 / 60, written as 0.4833. The rounding does not matter to Parse, because
  // Format writes the exact frame number on the same line and that number wins.
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(frame - 1) / 60.0);
  return text;
}

}  // namespace

// Passing an earlier result as `hash` continues it: hashing two pieces in turn equals hashing them
// joined. The multiplication is meant to wrap at 64 bits.
std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
  for (std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::uint64_t GameStateChecksum() {
  const std::vector<std::uint8_t> record = Profile::PlayerProfile::RecordBytes();
  std::uint64_t hash = Fnv1a64(record);
  // Splits each value into bytes by shifting, lowest first, so the result does not depend on the
  // machine's byte order.
  const auto mix = [&hash](std::uint64_t value) {
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    hash = Fnv1a64(bytes, hash);
  };
  mix(static_cast<std::uint64_t>(engine::Time::frameCount()));
  std::vector<Spa::BasicVisitor*> visitors;
  // The hash depends on the order of this list, so two runs match only if their visitors are found
  // in the same order.
  engine::Scene::Current().FindObjectsOfType(visitors);
  mix(visitors.size());
  for (const Spa::BasicVisitor* visitor : visitors) {
    const glm::vec3 p = visitor->sceneObject()->GetPosition();
    // Hashes the exact bits of each coordinate, so the smallest difference counts; even 0.0 and
    // -0.0 differ.
    for (int i = 0; i < 3; ++i) mix(std::bit_cast<std::uint32_t>(p[i]));
  }
  return hash;
}

std::string GameStateText() {
  std::string text;
  char line[512];
  std::snprintf(line, sizeof line, "frame %lld time %a random %016llx balance %lld\n",
                static_cast<long long>(engine::Time::frameCount()), engine::Time::time(),
                static_cast<unsigned long long>(engine::Random::StateDigest()),
                static_cast<long long>(Profile::PlayerProfile::SoftCurrency()));
  text += line;
  std::vector<Spa::BasicVisitor*> visitors;
  engine::Scene::Current().FindObjectsOfType(visitors);
  for (const Spa::BasicVisitor* visitor : visitors) {
    const engine::SceneObject* object = visitor->sceneObject();
    const glm::vec3 p = object->GetPosition();
    const glm::quat q = object->GetRotation();
    glm::vec3 destination(0.0f);
    float left = 0.0f;
    // A visitor without an agent still gets its line, with zeros for the destination and the path
    // left, and no corner lines.
    if (visitor->agent) {
      destination = visitor->agent->destination();
      left = visitor->agent->RemainingDistance();
    }
    std::snprintf(line, sizeof line,
                  "  %s at %a %a %a facing %a %a to %a %a %a left %a reward %lld preference %d place %s\n",
                  object->name().c_str(), p.x, p.y, p.z, q.w, q.y, destination.x, destination.y, destination.z, left,
                  static_cast<long long>(visitor->reward), static_cast<int>(visitor->preference),
                  visitor->place ? visitor->place->sceneObject()->name().c_str() : "-");
    text += line;
    if (visitor->agent) {
      for (const glm::vec3& corner : visitor->agent->CornersAhead()) {
        std::snprintf(line, sizeof line, "    corner %a %a %a\n", corner.x, corner.y, corner.z);
        text += line;
      }
    }
  }
  return text;
}

// XORs the four 16-bit quarters, so each bit of the checksum affects the result:
// 0x0001000200030004 gives 1 ^ 2 ^ 3 ^ 4 = 0x0004. Different states can share a value, so a match
// here is weaker evidence than a full checksum.
std::uint16_t ShortChecksum(std::uint64_t checksum) {
  return static_cast<std::uint16_t>(checksum ^ (checksum >> 16) ^ (checksum >> 32) ^ (checksum >> 48));
}

std::string Replay::Format() const {
  std::string text;
  text += "# spa replay " + std::to_string(formatVersion) + "\n";
  text += "# game " + gameVersion + "\n";
  text += "# seed " + std::to_string(seed) + "\n";
  text += "# levels " + Hex64(levelsChecksum) + "\n";
  text += "# unix-time " + std::to_string(unixTime) + "\n";
  for (const auto& [key, bytes] : {std::pair{"start-save", &startSave}, std::pair{"start-settings", &startSettings}}) {
    text += std::string("# ") + key + " ";
    // Tests whether the optional holds a value, not whether the vector has bytes; "none" stands
    // for an absent file.
    if (*bytes) {
      static constexpr char kDigits[] = "0123456789abcdef";
      for (std::uint8_t b : **bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
      }
    } else {
      text += "none";
    }
    text += "\n";
  }
  // Events and checks merged by frame; at one frame the check (taken after
  // the frame) comes after what happened in it.
  std::size_t e = 0;
  std::size_t c = 0;
  // A plain two-list merge, which relies on both lists being in frame order already. Out of order
  // input would produce text that Parse refuses.
  while (e < events.size() || c < checks.size()) {
    if (e < events.size() && (c >= checks.size() || events[e].frame <= checks[c].frame)) {
      const ReplayEvent& ev = events[e++];
      if (ev.isTap) {
        text += SecondsBefore(ev.frame) + " tap " + FloatText(ev.topLeftPixels.x) + " " +
                FloatText(ev.topLeftPixels.y) + " frame " + std::to_string(ev.frame) + "\n";
      } else {
        text += SecondsBefore(ev.frame) + " debug " + ev.action + " frame " + std::to_string(ev.frame) +
                (ev.beforeFrame ? " before" : " in") + "\n";
      }
    } else {
      const ReplayCheck& check = checks[c++];
      text += "# check " + std::to_string(check.frame) + " " + Hex64(check.checksum);
      // Without frame checksums the line ends after the state checksum, a form Parse accepts too.
      if (!check.frames.empty()) {
        text += ' ';
        for (std::uint16_t f : check.frames) {
          char digits[5];
          // The zero padding is needed: the values are written without separators and Parse cuts
          // them apart every four digits.
          std::snprintf(digits, sizeof digits, "%04x", static_cast<unsigned>(f));
          text += digits;
        }
      }
      text += "\n";
    }
  }
  // Only the frame and checksum are written; an end line has no room for frame checksums.
  if (end) text += "# end " + std::to_string(end->frame) + " " + Hex64(end->checksum) + "\n";
  return text;
}

bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
  // A replay is a file on disk: a pipe or a device would leave the run
  // waiting for a writer, and would not be there to compare with later.
  std::string text;
  if (!ReadScriptFile(path, {"replay", "a replay", true, kMaxReplayBytes}, text, error)) return false;
  return Parse(path, text, out, error);
}

bool Replay::Parse(const std::string& path, const std::string& text, Replay& out, std::string& error) {
  // Starts from defaults, so nothing of an earlier replay survives. On failure `out` keeps what
  // was read before the bad line.
  out = Replay{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool sawMagic = false;
  bool sawSeed = false;
  // Shared by events, checks and the end line, so the order is enforced across all of them and not
  // just within each list.
  std::int64_t lastFrame = 0;
  // Returns false so that a caller can report and leave in one statement; `number` is captured by
  // reference and is the line being read.
  auto fail = [&](const std::string& what) {
    error = path + ":" + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // getline removes only the newline, so files with Windows line endings still carry this
    // character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A note after a tap or an action, as tap scripts allow.
    if (const auto first = line.find_first_not_of(" \t"); first != std::string::npos && line[first] != '#') {
      if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (number == 1) {
      if (w.size() != 4 || w[0] != "#" || w[1] != "spa" || w[2] != "replay")
        return fail("not a replay: the first line must be \"# spa replay <version>\"");
      if (!ParseInteger(w[3], out.formatVersion) || out.formatVersion < 1)
        return fail("\"" + w[3] + "\" is not a replay format version");
      // Older formats pass this test, so raising kFormatVersion means the code below must still
      // read them.
      if (out.formatVersion > kFormatVersion)
        return fail("replay format " + w[3] + " is newer than this game reads (" + std::to_string(kFormatVersion) +
                    ")");
      sawMagic = true;
      continue;
    }
    if (w.empty()) continue;
    // A header line needs "#" as a word of its own: "#seed 5" is a comment, "# seed 5" sets the
    // seed. Unknown keys are ignored, but a comment whose first word is a known key, such as "#
    // end of part one", is parsed as that key and may be refused.
    if (w[0] == "#" || w[0][0] == '#') {
      if (w[0] != "#" || w.size() < 2) continue;  // a comment
      const std::string& key = w[1];
      if (key == "game") {
        out.gameVersion = w.size() >= 3 ? w[2] : "";
      } else if (key == "seed") {
        if (w.size() != 3 || !ParseInteger(w[2], out.seed)) return fail("expected \"# seed <number>\"");
        sawSeed = true;
      } else if (key == "levels") {
        if (w.size() != 3 || !ParseInteger(w[2], out.levelsChecksum, 16))
          return fail("expected \"# levels <16 hex digits>\"");
      } else if (key == "unix-time") {
        if (w.size() != 3 || !ParseInteger(w[2], out.unixTime)) return fail("expected \"# unix-time <seconds>\"");
      } else if (key == "start-save" || key == "start-settings") {
        auto& target = key == "start-save" ? out.startSave : out.startSettings;
        const std::string what = key == "start-save" ? "start save" : "start settings";
        if (w.size() != 3) return fail("expected \"# " + key + " none\" or \"# " + key + " <hex bytes>\"");
        if (w[2] == "none") {
          target.reset();
        } else {
          // Two digits a byte, so up to 2,097,152 digits pass. Checked before decoding, so an
          // oversized save is never unpacked.
          if (w[2].size() > 2 * kMaxSaveBytes) return fail("the " + what + " is larger than 1 MiB");
          std::vector<std::uint8_t> bytes;
          if (!ParseHexBytes(w[2], bytes)) return fail("the " + what + " is not an even number of hex digits");
          target = std::move(bytes);
        }
      } else if (key == "check" || key == "end") {
        ReplayCheck check;
        const std::size_t words = key == "check" ? 5 : 4;
        if ((w.size() != 4 && w.size() != words) || !ParseInteger(w[2], check.frame) || check.frame < 0 ||
            !ParseInteger(w[3], check.checksum, 16))
          return fail("expected \"# " + key + " <frame> <16 hex digits>" +
                      (key == "check" ? " [<4 hex digits a frame>]" : "") + "\"");
        if (w.size() == 5) {
          const std::string& shorts = w[4];
          // "# check 60" with 240 digits gives 60 values, for frames 1 to 60. The count may not
          // exceed the frame number, since frames count from 1 and none exists before that.
          const std::size_t count = shorts.size() / 4;
          if (shorts.size() % 4 != 0 || count > static_cast<std::size_t>(kCheckEveryFrames) ||
              static_cast<std::int64_t>(count) > check.frame)
            return fail("the frame checksums must be 4 hex digits for each of at most 60 frames");
          for (std::size_t i = 0; i < count; ++i) {
            std::uint16_t f = 0;
            if (!ParseInteger(shorts.substr(4 * i, 4), f, 16)) return fail("the frame checksums must be hex digits");
            check.frames.push_back(f);
          }
        }
        if (out.end) return fail("nothing may follow the end line");
        // Equal frames are allowed: an event and the check of the same frame share a number.
        if (check.frame < lastFrame) return fail("frames must not go backwards");
        lastFrame = check.frame;
        if (key == "check") {
          out.checks.push_back(check);
        } else {
          out.end = check;
        }
      }
      continue;
    }
    if (out.end) return fail("nothing may follow the end line");
    // "<seconds> tap <x> <y> [frame N]" or "<seconds> debug <action> [frame N in|before]"
    float seconds = 0.0f;
    if (!ParseFloat(w[0], seconds) || seconds < 0.0f) return fail("\"" + w[0] + "\" is not a time in seconds");
    // Its frame is worked out from it below, which must not overflow.
    if (seconds > kMaxSeconds) return fail("\"" + w[0] + "\" is beyond a replay's " + std::to_string(kMaxDays) + " days");
    ReplayEvent ev;
    std::size_t next = 0;
    if (w.size() >= 3 && w[1] == "tap") {
      ev.isTap = true;
      if (w.size() < 4 || !ParseFloat(w[2], ev.topLeftPixels.x) || !ParseFloat(w[3], ev.topLeftPixels.y))
        return fail("tap coordinates must be numbers (a replay holds no taps by name)");
      if (ev.topLeftPixels.x < 0 || ev.topLeftPixels.x > kReferenceWidth || ev.topLeftPixels.y < 0 ||
          ev.topLeftPixels.y > kReferenceHeight)
        return fail("tap point is outside the 1080 x 1920 screen");
      next = 4;
    } else if (w.size() >= 3 && w[1] == "debug") {
      ev.isTap = false;
      // Unknown actions are refused while reading, so a misspelt name shows up here and not in the
      // middle of a playback.
      if (DebugOptions::Find(w[2]) == nullptr)
        return fail("\"" + w[2] + "\" is not a debug action (one of " + DebugOptions::Names() + ")");
      ev.action = w[2];
      next = 3;
    } else {
      return fail("expected \"<seconds> tap <x> <y> frame <N>\" or \"<seconds> debug <action> frame <N> in\"");
    }
    // `next` is the first word not yet used. Without a frame, the time decides: 0.5 s gives
    // ceil(29.9999) + 1 = 31, the frame that begins at 0.5 s. The small margin absorbs float
    // error: 0.1 read as a float times 60 is slightly above 6, and would otherwise land one frame
    // late.
    if (next < w.size()) {
      if (w[next] != "frame" || next + 1 >= w.size() || !ParseInteger(w[next + 1], ev.frame) || ev.frame < 1 ||
          ev.frame > kMaxFrames)
        return fail("expected \"frame <N>\" (N from 1 to " + std::to_string(kMaxFrames) + ") after the " +
                    std::string(ev.isTap ? "tap" : "action"));
      next += 2;
    } else {
      // Written by hand without a frame: where a tap script would put it.
      ev.frame = static_cast<std::int64_t>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-4)) + 1;
    }
    // Reached with words left only after an explicit frame, so "in" or "before" needs one. Without
    // either word the action counts as run inside its frame.
    if (!ev.isTap && next < w.size()) {
      if (w[next] != "in" && w[next] != "before") return fail("a debug action runs \"in\" or \"before\" its frame");
      ev.beforeFrame = w[next] == "before";
      ++next;
    }
    // Catches whatever is left over, including "in" or "before" after a tap.
    if (next != w.size()) return fail("unexpected \"" + w[next] + "\" at the end of the line");
    if (ev.frame < lastFrame) return fail("frames must not go backwards");
    lastFrame = ev.frame;
    out.events.push_back(std::move(ev));
  }
  // A bad first line has already returned, so this means that no line was read at all; the number
  // is set to 1 for the message.
  if (!sawMagic) {
    number = 1;
    return fail("not a replay: the file is empty");
  }
  // The seed is the only header entry required after the first line; the others keep their
  // defaults when absent, and a missing end line is no error.
  if (!sawSeed) {
    number = 1;
    return fail("the header names no seed (\"# seed <number>\")");
  }
  return true;
}

}  // namespace Debug
