#include "content/Languages.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/text/Translations.h"
#include "profile/PlayerSettings.h"

namespace Content {

namespace {

constexpr std::array<Language, 7> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"fr", "Français"},
    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},
    {"ja", "日本語"},
}};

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
  return out;
}

std::optional<Language> Languages::Find(std::string_view code) {
  for (const Language& language : kLanguages) {
    if (language.code == code) return language;
  }
  return std::nullopt;
}

std::optional<Language> Languages::FromLocale(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return std::nullopt;
  if (auto exact = Find(locale)) return exact;
  const std::string_view language = locale.substr(0, locale.find('_'));
  for (const Language& shipped : kLanguages) {
    if (shipped.code.substr(0, shipped.code.find('_')) == language) return shipped;
  }
  return std::nullopt;
}

Language Languages::FromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    return FromLocale(value).value_or(kLanguages[0]);
  }
  return kLanguages[0];
}

std::string_view Languages::Choose(const std::optional<std::string>& runOnly) {
  if (runOnly) {
    if (auto language = Find(*runOnly)) return language->code;
  }
  if (auto chosen = Find(Profile::PlayerSettings::Language())) return chosen->code;
  return FromEnvironment().code;
}

bool Languages::Apply(std::string_view code, const std::string& localeDir) {
  if (!Find(code)) {
    engine::Log::Error("Languages:: unknown language '" + std::string(code) + "'; texts stay English");
    engine::Translations::Use("en", {});
    return false;
  }
  if (code == "en") {
    engine::Translations::Use("en", {});
    return true;
  }
  const std::string path =
      (localeDir.empty() ? std::string(SPA_LOCALE_DIR) : localeDir) + "/" + std::string(code) + "/LC_MESSAGES/spa.mo";
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0);
    if (size < 0 || static_cast<std::size_t>(size) > kMaxCatalogueBytes) {
      engine::Log::Error("Languages:: " + path + ": too large for a catalogue; texts stay English");
      engine::Translations::Use("en", {});
      return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!in && bytes.empty()) {
    engine::Log::Error("Languages:: " + path + ": catalogue not found; texts stay English");
    engine::Translations::Use("en", {});
    return false;
  }
  std::string error;
  std::optional<engine::MessageCatalogue> catalogue = engine::MessageCatalogue::FromBytes(bytes, &error);
  if (!catalogue) {
    engine::Log::Error("Languages:: " + path + ": " + error + "; texts stay English");
    engine::Translations::Use("en", {});
    return false;
  }
  engine::Translations::Use(std::string(code), std::move(*catalogue));
  return true;
}

}  // namespace Content
