/*
 * Steps through the shipped languages on button presses. Next works out the following entry,
 * switches to it, saves it and refreshes the label through ShowCurrent.
 */
#include "content/LanguageRow.h"

#include <string>

#include "content/Languages.h"
#include "engine/log/Log.h"
#include "engine/text/Translations.h"
#include "profile/PlayerSettings.h"

namespace Content {

void LanguageRow::OnCreate() {
  ShowCurrent();
  if (_button) _button->AddListener([this] { Next(); });
}

void LanguageRow::Next() {
  const auto all = Languages::All();
  const std::string current = engine::Translations::Language();
  std::size_t at = 0;
  while (at < all.size() && all[at].code != current) ++at;
  // The remainder wraps the list: from index 6 of seven, (6 + 1) % 7 is 0, English again.
  const Language next = all[(at + 1) % all.size()];
  Languages::Switch(next.code);
  Profile::PlayerSettings::SetLanguage(std::string(next.code));
  if (const std::string error = Profile::PlayerSettings::Save(); !error.empty()) {
    engine::Log::Warning("LanguageRow:: the language choice could not be kept: " + error, this);
  }
  // ShowCurrent reads Translations again, so after a failed Switch the old name stays.
  ShowCurrent();
}

void LanguageRow::ShowCurrent() {
  if (!_valueText) return;
  const auto language = Languages::Find(engine::Translations::Language());
  _valueText->text = std::string(language ? language->nativeName : Languages::All()[0].nativeName);
}

}  // namespace Content
