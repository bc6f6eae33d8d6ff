/*
 * Steps the text size through its three values and shows the current one. The size itself lives in
 * PlayerSettings; the label is rebuilt from there at the start, after each press and at a language
 * change.
 */
#include "content/TextSizeRow.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Translations.h"
#include "profile/PlayerSettings.h"

namespace Content {

void TextSizeRow::OnCreate() {
  ShowCurrent();
  if (_button) _button->AddListener([this] { Next(); });
  _subscriptions.Add(engine::Translations::Changed.Subscribe([this] { ShowCurrent(); }));
}

void TextSizeRow::Next() {
  const int now = Profile::PlayerSettings::TextSize();
  // 100 gives 125, 125 gives 150, and 150 wraps to 100.
  Profile::PlayerSettings::SetTextSize(now >= 150 ? 100 : now + 25);
  if (const std::string error = Profile::PlayerSettings::Save(); !error.empty()) {
    engine::Log::Warning("TextSizeRow:: the text size could not be kept: " + error, this);
  }
  ShowCurrent();
}

void TextSizeRow::ShowCurrent() {
  if (!_valueText) return;
  std::string shown = engine::Tr("{0}%");
  const std::size_t at = shown.find("{0}");
  // 3 is the length of "{0}"; a translation without it is shown unchanged.
  if (at != std::string::npos) shown.replace(at, 3, engine::NumberFormat::Shown(Profile::PlayerSettings::TextSize()));
  _valueText->text = shown;
}

}  // namespace Content
