/*
 * Keeps the player's choices in one struct per world and carries them to and from a small text
 * file. Load resets that struct to its defaults and then overlays the lines it accepts; Save turns
 * the struct back into text and replaces the file. Getters and setters work on memory alone, so a
 * change reaches the disk only once Save is called. Values are checked on both ways in, from the
 * file and through the setters.
 */
#include "profile/PlayerSettings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/world/World.h"
#include "profile/AtomicFile.h"
#include "profile/PlayerProfile.h"

namespace Profile {

namespace {

constexpr std::size_t kMaxBytes = 64 * 1024;  // a settings file is a few dozen bytes
constexpr std::size_t kMaxLanguageCode = 16;

// The initialisers are the defaults: Load assigns a fresh instance before it reads anything, so a
// key absent from the file ends up with the value given here.
struct SettingsState {
  std::string language;
  bool relaxedPatience = false;
  int textSize = 100;
  int reducedMotion = -1;  // -1: not chosen, the system's preference holds
  bool systemReducedMotion = false;
};

bool IsTextSize(int percent) { return percent == 100 || percent == 125 || percent == 150; }

SettingsState& S() { return engine::World::Current().Get<SettingsState>(); }

// Accepts 1 to 16 ASCII letters or underscores: "pt_BR" passes, "pt-BR" and an empty value do not.
// As '=' and line breaks are refused, an accepted code fits on its one line in the file and reads
// back unchanged.
bool IsCode(std::string_view value) {
  if (value.empty() || value.size() > kMaxLanguageCode) return false;
  for (char c : value) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')) return false;
  }
  return true;
}

}  // namespace

std::string PlayerSettings::Path() { return (std::filesystem::path(PlayerProfile::DirPath()) / "settings.txt").string(); }

void PlayerSettings::Load() {
  const bool system = S().systemReducedMotion;  // the platform's, not the file's
  S() = SettingsState{};
  S().systemReducedMotion = system;
  const std::string path = Path();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::string bytes;
  // One byte over the cap is asked for, so a file of exactly 65536 bytes is accepted while a
  // longer one fills 65537 and is refused.
  bytes.resize(kMaxBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxBytes) {
    engine::Log::Warning("PlayerSettings:: " + path + " is larger than a settings file; using the defaults");
    return;
  }
  std::string_view rest = bytes;
  int lineNumber = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    // The last line may lack its newline: `end` is then npos, `line` takes all that is left and
    // the emptied `rest` ends the loop.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    // Without a '=' the whole line becomes the key and the value stays empty, which no branch
    // below accepts, so the line is logged.
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : line.substr(eq + 1);
    // Key and value must both fit: "TextSize=110" falls through to the warning and leaves the size
    // as it was. When a key occurs twice, the later valid line wins.
    if (key == "Language" && IsCode(value)) {
      S().language = std::string(value);
    } else if (key == "RelaxedPatience" && (value == "0" || value == "1")) {
      S().relaxedPatience = value == "1";
    } else if (key == "TextSize" && (value == "100" || value == "125" || value == "150")) {
      S().textSize = std::stoi(std::string(value));
    } else if (key == "ReducedMotion" && (value == "0" || value == "1")) {
      S().reducedMotion = value == "1" ? 1 : 0;
    } else {
      // A key of a newer game is not an error; a broken line of ours is worth a note.
      engine::Log::Warning("PlayerSettings:: " + path + ":" + std::to_string(lineNumber) + ": line skipped");
    }
  }
}

std::string PlayerSettings::Save() {
  std::string text = "# The spa game's settings; the save file holds the progress.\n";
  // An unchosen language is left out, as is unchosen reduced motion below. Writing ReducedMotion=0
  // for -1 would come back from Load as a choice and override the system's preference.
  if (!S().language.empty()) text += "Language=" + S().language + "\n";
  text += std::string("RelaxedPatience=") + (S().relaxedPatience ? "1" : "0") + "\n";
  text += "TextSize=" + std::to_string(S().textSize) + "\n";
  if (S().reducedMotion >= 0) text += "ReducedMotion=" + std::to_string(S().reducedMotion) + "\n";
  std::error_code ec;
  std::filesystem::create_directories(PlayerProfile::DirPath(), ec);  // a first start has no save yet
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return AtomicFile::Replace(Path(), std::span<const std::uint8_t>(data, text.size()));
}

const std::string& PlayerSettings::Language() { return S().language; }

bool PlayerSettings::RelaxedPatience() { return S().relaxedPatience; }

void PlayerSettings::SetRelaxedPatience(bool on) { S().relaxedPatience = on; }

int PlayerSettings::TextSize() { return S().textSize; }

// Scales only the part above 100%: at 125 with share 0.5 the result is 1 + 0.25 * 0.5 = 1.125, and
// at 100 it is 1 for any share.
float PlayerSettings::TextGrowth(float share) {
  return 1.0f + (static_cast<float>(S().textSize) / 100.0f - 1.0f) * share;
}

void PlayerSettings::SetTextSize(int percent) {
  // Choosing the current size again returns here too, so subscribers are told of real changes
  // only. The new size is stored before the signal, so a handler that asks for TextSize gets the
  // new one.
  if (!IsTextSize(percent) || percent == S().textSize) return;
  S().textSize = percent;
  TextSizeChanged.OnNext();
}

bool PlayerSettings::ReducedMotion() {
  return S().reducedMotion >= 0 ? S().reducedMotion == 1 : S().systemReducedMotion;
}

void PlayerSettings::SetReducedMotion(bool on) { S().reducedMotion = on ? 1 : 0; }

void PlayerSettings::SetSystemReducedMotion(bool on) { S().systemReducedMotion = on; }

// A code that IsCode refuses clears the earlier choice, unlike SetTextSize, which keeps the old
// value.
void PlayerSettings::SetLanguage(std::string code) { S().language = IsCode(code) ? std::move(code) : std::string{}; }

}  // namespace Profile
