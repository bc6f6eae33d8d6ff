#pragma once
// The language the current world shows its texts in: the world's one message
// catalogue and the code of its language. Every text a player reads is passed
// through Tr (or TrN where a count is shown) at the point it is set; names
// the game keeps for itself (log texts, analytics and save keys) are not.
//
// Without a world, or before a catalogue is chosen, every text reads as its
// English source.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/MessageCatalogue.h"
#include "engine/reactive/WorldSubject.h"

namespace engine {

class Translations {
 public:
  Translations() = delete;

  // Makes `catalogue` the current world's, for the language `code` ("de",
  // "pt_BR"; "en" for the source texts). Texts set afterwards follow it.
  static void Use(std::string code, MessageCatalogue catalogue);

  // Every translated text of the current catalogue, one after the other:
  // what a font atlas must hold glyphs for.
  static std::string CatalogueText();

  // Use, while the game runs: every text on the current scene (inactive
  // ones too) that shows a translation of the old language is set to the
  // new language's, and Changed is raised for the texts a component builds
  // from a pattern ("Level {0}"), which their owners set again. A text that
  // is a number alone ("1,250", "+50") is regrouped for the new language.
  static void Switch(std::string code, MessageCatalogue catalogue);

  // Raised after Switch has put the new catalogue in place.
  static constexpr WorldSubject<void, struct LanguageChangedStream> Changed{};

  // The current world's language code; "en" until Use.
  static std::string Language();
};

// The current world's translation of `source`.
std::string Tr(std::string_view source);

// The current world's form of a counted message for `n`.
std::string TrN(std::string_view singular, std::string_view plural, std::uint64_t n);

}  // namespace engine

namespace engine {

// Marks a source text for the catalogue where it is written down (a table, a
// default pattern) when it is translated later, with Tr, where it is set.
constexpr const char* TrMark(const char* source) { return source; }

}  // namespace engine
