#pragma once
// The languages the game ships, how the first start picks one from the
// system's locale, and loading a language's catalogue (the .mo files CMake
// builds from content/po/ into share/locale/<code>/LC_MESSAGES/spa.mo, beside
// the content's share/spa).

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Content {

struct Language {
  std::string_view code;        // as in po/<code>.po and --lang
  std::string_view nativeName;  // shown on the settings panel's language row
};

class Languages {
 public:
  Languages() = delete;

  // Every shipped language, English (the source texts) first. The
  // pseudo-locale "qps" (content/po/qps.po) is found by Find and --lang but
  // is not offered on the settings panel.
  static std::span<const Language> All();

  // "en de es fr pt_BR ru ja, or qps for the pseudo-locale": for the
  // message of an unknown --lang.
  static std::string Codes();

  // The shipped language (or the pseudo-locale) `code` names exactly, or nullopt.
  static std::optional<Language> Find(std::string_view code);

  // The language of a POSIX locale name ("de_DE.UTF-8", "pt_BR", "ja_JP.eucJP@x"):
  // the full "ll_CC" first, then "ll" alone (so "pt_PT" reads as Brazilian
  // Portuguese rather than English); nullopt for "C", "POSIX" and languages
  // not shipped. A browser's tag ("pt-BR", "de-AT") reads the same way.
  static std::optional<Language> FromLocale(std::string_view locale);

  // The system's language as gettext reads it (LC_ALL, then LC_MESSAGES,
  // then LANG; the first one set decides), English when none is shipped.
  static Language FromEnvironment();

  // The language a run shows: `runOnly` (--lang) when given, else the one
  // the player chose in the settings (when it is still shipped), else the
  // system's: `platformLocale` when the front end has one (the browser's
  // language), else the environment's. Read the settings file
  // (Profile::PlayerSettings::Load) first.
  static std::string_view Choose(const std::optional<std::string>& runOnly,
                                 const std::optional<std::string>& platformLocale = std::nullopt);

  // Makes `code` the current world's language, its catalogue read from
  // `localeDir` (LocaleDirectory() when empty). A missing or damaged catalogue
  // is logged and the texts stay English; false then.
  static bool Apply(std::string_view code, const std::string& localeDir = {});

  // share/locale beside the content directory (share/spa), taken from its
  // path as written: in a build tree share/spa is a link to the sources.
  static std::string LocaleDirectory();

  // Apply while the game runs: the texts already on screen change too
  // (engine::Translations::Switch).
  static bool Switch(std::string_view code, const std::string& localeDir = {});
};

}  // namespace Content
