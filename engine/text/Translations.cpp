#include "engine/text/Translations.h"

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
