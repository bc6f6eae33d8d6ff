#include "engine/text/Translations.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/UIText.h"
#include "engine/world/World.h"

namespace engine {

namespace {

struct TranslationState {
  std::string code = "en";
  MessageCatalogue catalogue;
};

const TranslationState* StateOrNull() {
  World* world = World::TryCurrent();
  return world != nullptr ? world->Find<TranslationState>() : nullptr;
}

}  // namespace

void Translations::Use(std::string code, MessageCatalogue catalogue) {
  TranslationState& state = World::Current().Get<TranslationState>();
  state.code = std::move(code);
  state.catalogue = std::move(catalogue);
}

void Translations::Switch(std::string code, MessageCatalogue catalogue) {
  // What each shown text was translated from. A translation two sources share
  // ("No" for "Off" and for "No") cannot be traced back, so it is left alone.
  std::unordered_map<std::string, std::string> sourceOf;
  std::unordered_map<std::string, bool> ambiguous;
  const TranslationState* old = StateOrNull();
  const std::string oldCode = old != nullptr ? old->code : "en";
  if (old != nullptr) {
    old->catalogue.ForEachMessage([&](const std::string& source, const std::string& shown) {
      auto [it, inserted] = sourceOf.emplace(shown, source);
      if (!inserted && it->second != source) ambiguous[shown] = true;
    });
  }
  Use(std::move(code), std::move(catalogue));
  const TranslationState& now = World::Current().Get<TranslationState>();
  std::vector<UIText*> texts;
  Scene::Current().FindObjectsOfType<UIText>(texts, true);
  for (UIText* text : texts) {
    if (text->text.empty() || ambiguous.count(text->text) != 0) continue;
    auto it = sourceOf.find(text->text);
    // Not in the old catalogue: an English source text, or no text of ours (numbers).
    const std::string& source = it != sourceOf.end() ? it->second : text->text;
    const std::string_view shown = now.catalogue.Translate(source);
    if (it != sourceOf.end() || shown != source) {
      text->text = std::string(shown);
    } else {
      // A number shown on its own ("1,250", "+50") is grouped the new way.
      text->text = NumberFormat::Restyle(text->text, oldCode, now.code);
    }
  }
  Changed.OnNext();
}

std::string Translations::Language() {
  const TranslationState* state = StateOrNull();
  return state != nullptr ? state->code : "en";
}

std::string Translations::CatalogueText() {
  const TranslationState* state = StateOrNull();
  return state != nullptr ? state->catalogue.AllTranslations() : std::string{};
}

std::string Tr(std::string_view source) {
  const TranslationState* state = StateOrNull();
  return std::string(state != nullptr ? state->catalogue.Translate(source) : source);
}

std::string TrN(std::string_view singular, std::string_view plural, std::uint64_t n) {
  const TranslationState* state = StateOrNull();
  if (state != nullptr) return std::string(state->catalogue.TranslatePlural(singular, plural, n));
  return std::string(n == 1 ? singular : plural);
}

}  // namespace engine
