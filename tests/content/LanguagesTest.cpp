// The shipped languages: every catalogue the build compiles translates every
// text the code marks, a run picks its language from --lang, the player's
// choice or the system, and the scene's texts come up in that language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "content/Languages.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIText.h"
#include "profile/PlayerSettings.h"
#include "profile/support/ProfileFixture.h"
#include "support/SpaWorld.h"

namespace {

using Content::Languages;

// The msgids of the template xgettext writes from the code.
std::vector<std::string> TemplateTexts() {
  // A file that cannot be opened gives no lines and so an empty list, which the caller's size
  // check catches.
  std::ifstream in(std::string(SPA_TEST_SOURCE_DIR) + "/content/po/spa.pot");
  std::vector<std::string> ids;
  std::string line;
  while (std::getline(in, line)) {
    // Only lines that begin with msgid and a quote count, which leaves out msgid_plural lines; the
    // template's header entry has an empty msgid and is skipped.
    if (line.rfind("msgid \"", 0) != 0 || line == "msgid \"\"") continue;
    // Cuts the seven characters before the text and the closing quote after it: the 12-character
    // line for Play gives substr(7, 4). Escapes stay as the template writes them.
    ids.push_back(line.substr(7, line.size() - 8));
  }
  return ids;
}

TEST(Languages, EveryShippedCatalogueTranslatesEveryMarkedTextAndKeepsItsPlaceholder) {
  const std::vector<std::string> ids = TemplateTexts();
  ASSERT_GE(ids.size(), 20u) << "content/po/spa.pot not read";
  for (const Content::Language& language : Languages::All()) {
    if (language.code == "en") continue;
    SCOPED_TRACE(std::string(language.code));
    ASSERT_TRUE(Languages::Apply(language.code));
    EXPECT_EQ(engine::Translations::Language(), language.code);
    std::set<std::string> distinct;
    for (const std::string& id : ids) {
      const std::string shown = engine::Tr(id);
      distinct.insert(shown);
      // Both sides are yes-or-no, so a translation that drops the placeholder fails, and so does
      // one that adds it to a text without one.
      EXPECT_EQ(shown.find("{0}") != std::string::npos, id.find("{0}") != std::string::npos) << id << " -> " << shown;
    }
    // Nearly every text differs from English (a few, "Lobby" or "VIP", may not).
    std::size_t same = 0;
    for (const std::string& id : ids) same += engine::Tr(id) == id ? 1 : 0;
    EXPECT_LE(same, 3u) << "texts left in English";
  }
}

TEST(Languages, AMissingOrDamagedCatalogueLeavesTheTextsEnglish) {
  const auto dir = std::filesystem::temp_directory_path() / ("spa-locale-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "de" / "LC_MESSAGES");
  // Only de gets a file, and it is not in catalogue format; fr has no directory at all, so the
  // loop meets both ways to fail.
  std::ofstream(dir / "de" / "LC_MESSAGES" / "spa.mo") << "not a catalogue";
  for (const char* code : {"de", "fr"}) {  // damaged; missing
    EXPECT_FALSE(Languages::Apply(code, dir.string())) << code;
    EXPECT_EQ(engine::Translations::Language(), "en");
    EXPECT_EQ(engine::Tr("Play"), "Play");
  }
  std::filesystem::remove_all(dir);
}

TEST(Languages, ASystemLocaleNamesItsLanguageOrNone) {
  struct Case {
    const char* locale;
    const char* code;  // nullptr: none shipped
  } cases[] = {{"de_DE.UTF-8", "de"}, {"de", "de"},       {"pt_BR.UTF-8", "pt_BR"}, {"pt_PT", "pt_BR"},
               {"ja_JP.eucJP", "ja"}, {"ru_RU@x", "ru"},  {"fr_CA", "fr"},          {"es_MX.UTF-8", "es"},
               {"C", nullptr},        {"POSIX", nullptr}, {"C.UTF-8", nullptr},     {"nl_NL", nullptr},
               {"", nullptr},
               // A browser's tags (navigator.language).
               {"pt-BR", "pt_BR"},    {"de-AT", "de"},    {"en-US", "en"},          {"ko-KR", nullptr}};
  for (const Case& c : cases) {
    // The cases show the region giving way to the language: pt_PT finds pt_BR and de-AT finds de.
    // Codeset and modifier are ignored, and a hyphen works like an underscore.
    const auto language = Languages::FromLocale(c.locale);
    if (c.code == nullptr) {
      EXPECT_FALSE(language) << c.locale;
    } else {
      ASSERT_TRUE(language) << c.locale;
      EXPECT_EQ(language->code, c.code) << c.locale;
    }
  }
}

// Sets the locale variables for one test and puts them back.
class LocaleScope {
 public:
  LocaleScope(const char* all, const char* messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* old = std::getenv(kNames[i]);
      // The value is copied because a later setenv may invalidate what getenv returned; nullopt
      // records a variable that was not set, which differs from one set to empty.
      old_[i] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    Set(0, all);
    Set(1, messages);
    Set(2, lang);
  }
  // Variables that were unset before are unset again, not left empty. This runs as the enclosing
  // block ends, also when an ASSERT returns early.
  ~LocaleScope() {
    for (int i = 0; i < 3; ++i) Set(i, old_[i] ? old_[i]->c_str() : nullptr);
  }

 private:
  static void Set(int i, const char* value) {
    if (value) ::setenv(kNames[i], value, 1);
    else ::unsetenv(kNames[i]);
  }
  // The constructor and Set use these by index, so the order must stay that of the constructor's
  // parameters.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> old_[3];
};

class LanguageChoice : public TestSupport::ProfileFixture {};

TEST_F(LanguageChoice, RunFlagThenPlayersChoiceThenSystemLocaleThenEnglish) {
  {
    LocaleScope locale(nullptr, "ru_RU.UTF-8", "de_DE.UTF-8");
    Profile::PlayerSettings::Load();
    EXPECT_EQ(Languages::Choose(std::nullopt), "ru");  // LC_MESSAGES before LANG
    EXPECT_EQ(Languages::Choose(std::string("fr")), "fr");
    Profile::PlayerSettings::SetLanguage("ja");
    ASSERT_EQ(Profile::PlayerSettings::Save(), "");
    // Reads the file back so that ja is known to come from what was saved and not from the call to
    // SetLanguage.
    Profile::PlayerSettings::Load();
    EXPECT_EQ(Languages::Choose(std::nullopt), "ja");
    EXPECT_EQ(Languages::Choose(std::string("es")), "es");
  }
  {
    LocaleScope locale("C", "ru_RU.UTF-8", "de_DE.UTF-8");  // LC_ALL decides, and names none
    // Clears the choice in memory only; the file still says ja, and a Load here would bring it
    // back ahead of the locale.
    Profile::PlayerSettings::SetLanguage("");
    EXPECT_EQ(Languages::Choose(std::nullopt), "en");
  }
  {
    LocaleScope locale(nullptr, nullptr, nullptr);
    EXPECT_EQ(Languages::Choose(std::nullopt), "en");
  }
}

TEST_F(LanguageChoice, TheBrowsersLanguageDecidesTheFirstStartInPlaceOfTheEnvironment) {
  LocaleScope locale(nullptr, nullptr, "C.UTF-8");  // what Emscripten's environment says
  Profile::PlayerSettings::Load();
  EXPECT_EQ(Languages::Choose(std::nullopt, std::string("pt-BR")), "pt_BR");
  EXPECT_EQ(Languages::Choose(std::nullopt, std::string("ko-KR")), "en") << "not shipped: English";
  EXPECT_EQ(Languages::Choose(std::string("fr"), std::string("pt-BR")), "fr") << "--lang first";
  Profile::PlayerSettings::SetLanguage("ja");
  EXPECT_EQ(Languages::Choose(std::nullopt, std::string("pt-BR")), "ja") << "then the player's choice";
}

TEST_F(LanguageChoice, TheSettingsFileKeepsTheChoiceAndSkipsWhatItCannotRead) {
  Profile::PlayerSettings::SetLanguage("pt_BR");
  ASSERT_EQ(Profile::PlayerSettings::Save(), "");
  Profile::PlayerSettings::SetLanguage("");
  Profile::PlayerSettings::Load();
  EXPECT_EQ(Profile::PlayerSettings::Language(), "pt_BR");

  const std::string path = Profile::PlayerSettings::Path();
  // Good and bad lines are mixed: a line without a key, a path for a language, an unknown key, a
  // word for a flag and a number too large for 64 bits. None of these stops the reading or
  // displaces a good value, so de (without its carriage return), 1 and 150 remain.
  std::ofstream(path, std::ios::trunc)
      << "garbage\nLanguage=../../etc\nLanguage=de\r\nFuture=1\nRelaxedPatience=yes\nRelaxedPatience=1\n"
      << "TextSize=175\nTextSize=150\nTextSize=99999999999999999999\n";
  Profile::PlayerSettings::Load();
  EXPECT_EQ(Profile::PlayerSettings::Language(), "de");
  EXPECT_TRUE(Profile::PlayerSettings::RelaxedPatience());
  EXPECT_EQ(Profile::PlayerSettings::TextSize(), 150);

  std::ofstream(path, std::ios::trunc) << "Language=fr\n" << std::string(100000, '#');
  Profile::PlayerSettings::Load();
  // Language=fr stands at the very start, yet is ignored. Nor do the de and the relaxed patience
  // of the Load before survive: the two settings are back to empty and false.
  EXPECT_EQ(Profile::PlayerSettings::Language(), "") << "an oversized file is not read";
  EXPECT_FALSE(Profile::PlayerSettings::RelaxedPatience());
}

TEST(Languages, TheScenesTextsComeUpInTheChosenLanguage) {
  // Applied before the world is built, so the labels are tested as they first come up, without a
  // switch of language on a running scene.
  ASSERT_TRUE(Languages::Apply("de"));
  testing_support::SpaWorld world({testing_support::SmallLevelJson()});
  auto label = [&](const char* object) -> std::string {
    engine::SceneObject* o = world.Find(object);
    if (o == nullptr) return "<no " + std::string(object) + ">";
    auto* text = o->GetComponentInChildren<engine::UIText>(true);
    return text ? text->text : "<no text>";
  };
  EXPECT_EQ(label("Play"), "Spielen");
  EXPECT_EQ(label("Continue"), "Weiter");
  EXPECT_EQ(label("Retry"), "Nochmal");
  EXPECT_EQ(label("Settings Panel"), "Einstellungen");
  EXPECT_EQ(label("Level Label"), "Level 1");
}

}  // namespace
