#pragma once
// One language's translations, read from a GNU gettext .mo file (the form
// msgfmt writes from the .po sources).
//
// A .mo file comes from outside, so every count, length and offset is checked
// against the bytes before use; a file that fails a check is refused whole
// with a message naming what is wrong. A message missing from the catalogue
// (or translated as empty) reads as its source text, as gettext does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/PluralRule.h"

namespace engine {

class MessageCatalogue {
 public:
  // An empty catalogue: every text reads as its source.
  MessageCatalogue() = default;

  // Reads the bytes of a .mo file (either byte order). nullopt, with `error`
  // set, for a file that is not a well-formed catalogue.
  static std::optional<MessageCatalogue> FromBytes(std::string_view bytes, std::string* error = nullptr);

  // The translation of `source`, or `source` itself.
  std::string_view Translate(std::string_view source) const;

  // The form of a counted message for `n`: the catalogue's plural rule picks
  // among the translated forms; without a translation English's rule picks
  // `singular` or `plural`.
  std::string_view TranslatePlural(std::string_view singular, std::string_view plural, std::uint64_t n) const;

  // A header field of the catalogue ("Language", "Plural-Forms"), or empty.
  std::string_view Header(std::string_view field) const;

  // Every translated form, concatenated (the header excluded).
  std::string AllTranslations() const;

  // Calls `visit(source, translation)` for each message's first form.
  template <class F>
  void ForEachMessage(F&& visit) const {
    for (const auto& [source, entry] : _messages) {
      if (!entry.forms.empty() && !entry.forms[0].empty()) visit(source, entry.forms[0]);
    }
  }

  std::size_t Size() const { return _messages.size(); }

 private:
  struct Entry {
    std::vector<std::string> forms;  // one, or one per plural form
  };

  std::unordered_map<std::string, Entry> _messages;  // by msgid (a plural's by its singular)
  std::string _header;                               // the translation of ""
  PluralRule _plural;
};

}  // namespace engine
