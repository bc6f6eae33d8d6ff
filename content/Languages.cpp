/*
 * Picks the language a run shows and loads its catalogue. Choose settles on a code from the
 * command line, the saved setting or a locale, with Find and FromLocale matching against one fixed
 * table. Apply and Switch both read the catalogue through Load and hand it to
 * engine::Translations, but differ on failure: Apply falls back to English, Switch changes
 * nothing.
 */
#include "content/Languages.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/text/Translations.h"
#include "profile/PlayerSettings.h"

namespace Content {

namespace {

// English must stay first: kLanguages[0] is the fallback for locales that match nothing.
constexpr std::array<Language, 7> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"ja", "日本語"},
}};

// Not offered to players: every text longer and accented, for layout checks.
constexpr Language kPseudo{"qps", "Pseudo"};

// Our catalogues are a few kilobytes; anything far larger is not one of them.
constexpr std::size_t kMaxCatalogueBytes = 4u << 20;

}  // namespace

std::span<const Language> Languages::All() { return kLanguages; }

std::string Languages::Codes() {
  std::string out;
  for (const Language& language : kLanguages) {
    if (!out.empty()) out += ' ';
    out += language.code;
  }
  return out + ", or " + std::string(kPseudo.code) + " for the pseudo-locale";
}

std::optional<Language> Languages::Find(std::string_view code) {
  for (const Language& language : kLanguages) {
    if (language.code == code) return language;
  }
  if (code == kPseudo.code) return kPseudo;
  return std::nullopt;
}

// Cuts the encoding and modifier, turns '-' into '_', then tries the whole name before the
// language part. "de-AT" becomes "de_AT", has no exact entry, and matches "de".
std::optional<Language> Languages::FromLocale(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX" || tag.size() > 32) return std::nullopt;
  // A browser writes "pt-BR" where POSIX writes "pt_BR".
  std::string name(tag);
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  const std::string_view locale = name;
  if (auto exact = Find(locale)) return exact;
  const std::string_view language = locale.substr(0, locale.find('_'));
  for (const Language& shipped : kLanguages) {
    // Both sides are cut at '_', so "pt_PT" gives "pt" and meets the "pt" of "pt_BR".
    if (shipped.code.substr(0, shipped.code.find('_')) == language) return shipped;
  }
  return std::nullopt;
}

Language Languages::FromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset and the next one is tried.
    if (value == nullptr || *value == '\0') continue;
    // A set variable ends the search even when its language is not shipped; LANG is not asked
    // after an unmatched LC_ALL.
    return FromLocale(value).value_or(kLanguages[0]);
  }
  return kLanguages[0];
}

// The returned view points into the static table's string literals, so it outlives the local
// optionals. An unknown runOnly code falls through to the saved choice.
std::string_view Languages::Choose(const std::optional<std::string>& runOnly,
                                   const std::optional<std::string>& platformLocale) {
  if (runOnly) {
    if (auto language = Find(*runOnly)) return language->code;
  }
  if (auto chosen = Find(Profile::PlayerSettings::Language())) return chosen->code;
  if (platformLocale) return FromLocale(*platformLocale).value_or(kLanguages[0]).code;
  return FromEnvironment().code;
}

namespace {

// The catalogue of `code`, or nullopt with the reason logged (texts then stay English).
std::optional<engine::MessageCatalogue> Load(std::string_view code, const std::string& localeDir) {
  // Checked before the code becomes part of a path, so only codes from the table reach the file
  // system.
  if (!Languages::Find(code)) {
    engine::Log::Error("Languages:: unknown language '" + std::string(code) + "'; texts stay English");
    return std::nullopt;
  }
  // The source texts are English, so an empty catalogue is a success and no file is read.
  if (code == "en") return engine::MessageCatalogue{};
  const std::string path =
      (localeDir.empty() ? Languages::LocaleDirectory() : localeDir) + "/" + std::string(code) + "/LC_MESSAGES/spa.mo";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Error("Languages:: " + path + ": catalogue not found; texts stay English");
    return std::nullopt;
  }
  // Read at most one byte past the cap, whatever size the file claims.
  std::string bytes;
  char chunk[4096];
  // Stops once the total passes 4194304 bytes; a file of exactly that size is still accepted.
  while (bytes.size() <= kMaxCatalogueBytes) {
    in.read(chunk, sizeof chunk);
    if (in.gcount() <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (bytes.size() > kMaxCatalogueBytes) {
    engine::Log::Error("Languages:: " + path + ": too large for a catalogue; texts stay English");
    return std::nullopt;
  }
  std::string error;
  std::optional<engine::MessageCatalogue> catalogue = engine::MessageCatalogue::FromBytes(bytes, &error);
  if (!catalogue) engine::Log::Error("Languages:: " + path + ": " + error + "; texts stay English");
  return catalogue;
}

}  // namespace

std::string Languages::LocaleDirectory() {
  // Lexically: the link's own parent, not the parent of the folder it points to.
  std::filesystem::path content = std::filesystem::path(engine::Application::ContentDirectory()).lexically_normal();
  // "/a/share/spa/" has no filename, and its parent_path is "/a/share/spa"; without this step the
  // result would be "/a/share/spa/locale" instead of "/a/share/locale".
  if (!content.has_filename()) content = content.parent_path();  // the trailing '/'
  return (content.parent_path() / "locale").string();
}

bool Languages::Apply(std::string_view code, const std::string& localeDir) {
  std::optional<engine::MessageCatalogue> catalogue = Load(code, localeDir);
  engine::Translations::Use(catalogue ? std::string(code) : "en", catalogue ? std::move(*catalogue) : engine::MessageCatalogue{});
  // Moving the catalogue out leaves the optional engaged, so has_value still reports whether Load
  // succeeded.
  return catalogue.has_value();
}

bool Languages::Switch(std::string_view code, const std::string& localeDir) {
  std::optional<engine::MessageCatalogue> catalogue = Load(code, localeDir);
  if (!catalogue) return false;  // the game keeps the language it shows
  engine::Translations::Switch(std::string(code), std::move(*catalogue));
  return true;
}

}  // namespace Content
