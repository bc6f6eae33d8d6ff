/*
 * Reads a compiled gettext catalogue from memory and answers lookups of its translated texts.
 * FromBytes checks the magic number first, because that settles the byte order in which Reader
 * decodes every later word. It then walks the two parallel tables of originals and translations,
 * copying the texts into a map keyed by the source text. The entry with an empty source is kept
 * apart as the header, whose Plural-Forms field supplies the rule that TranslatePlural uses to
 * choose a form. Lookups fall back to the caller's own text.
 */
#include "engine/text/MessageCatalogue.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint32_t kMagic = 0x950412deu;
constexpr std::uint32_t kMagicSwapped = 0xde120495u;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}

  bool ReadOrder() {
    std::uint32_t magic = 0;
    if (!Raw(0, magic)) return false;
    if (magic == kMagic) return true;
    if (magic != kMagicSwapped) return false;
    _swap = true;
    return true;
  }
  bool Word(std::size_t at, std::uint32_t& out) const {
    if (!Raw(at, out)) return false;
    if (_swap) out = __builtin_bswap32(out);
    return true;
  }
  // The string of a table entry (length, offset): it and its terminating NUL
  // must lie inside the file.
  bool String(std::size_t entryAt, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    if (!Word(entryAt, length) || !Word(entryAt + 4, offset)) return false;
    // Subtracting only after the offset check keeps this from wrapping around. The >= leaves room
    // for the NUL: in a 100-byte file, offset 90 allows a length of 9 at most, with the NUL at
    // byte 99.
    if (offset > _bytes.size() || length >= _bytes.size() - offset) return false;
    if (_bytes[offset + length] != '\0') return false;
    out = _bytes.substr(offset, length);
    return true;
  }
  std::size_t Size() const { return _bytes.size(); }

 private:
  bool Raw(std::size_t at, std::uint32_t& out) const {
    if (at > _bytes.size() || _bytes.size() - at < 4) return false;
    std::memcpy(&out, _bytes.data() + at, 4);
    return true;
  }

  std::string_view _bytes;
  bool _swap = false;
};

// Keeps empty parts, so the result has at least one element: "a\0b" gives "a" and "b", and an
// empty text gives one empty string.
std::vector<std::string> SplitAtNul(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('\0', start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::FromBytes(std::string_view bytes, std::string* error) {
  auto fail = [&](std::string what) -> std::optional<MessageCatalogue> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  Reader reader(bytes);
  if (!reader.ReadOrder()) return fail("not a message catalogue (bad magic number)");
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  if (!reader.Word(4, revision) || !reader.Word(8, count) || !reader.Word(12, originals) ||
      !reader.Word(16, translations)) {
    return fail("header cut short");
  }
  // The upper 16 bits are the major revision: 0x00010001 passes as major 1, while 0x00020000 is
  // refused.
  if ((revision >> 16) > 1) return fail("unknown catalogue revision " + std::to_string(revision));
  // Each entry is 8 bytes in each table, so a count the file cannot hold is
  // refused before anything is reserved for it.
  if (count > reader.Size() / 16) return fail("message count " + std::to_string(count) + " larger than the file");

  MessageCatalogue catalogue;
  catalogue._messages.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view source, translation;
    // Widened before the arithmetic, so that a large table offset cannot wrap around in 32 bits
    // and pass the bounds check.
    if (!reader.String(std::size_t(originals) + std::size_t(i) * 8, source) ||
        !reader.String(std::size_t(translations) + std::size_t(i) * 8, translation)) {
      return fail("message " + std::to_string(i) + " lies outside the file");
    }
    if (source.empty()) {
      catalogue._header = std::string(translation);
      continue;
    }
    // A plural's msgid is "singular\0plural"; it is looked up by the singular.
    const std::string_view key = source.substr(0, source.find('\0'));
    // A repeated key replaces the earlier entry.
    catalogue._messages[std::string(key)] = Entry{SplitAtNul(translation)};
  }
  const std::string_view forms = catalogue.Header("Plural-Forms");
  if (!forms.empty()) {
    std::string why;
    std::optional<PluralRule> rule = PluralRule::Parse(forms, &why);
    if (!rule) return fail("Plural-Forms: " + why);
    catalogue._plural = std::move(*rule);
  }
  return catalogue;
}

// The view points into the catalogue or, when there is no translation or an empty one, at the
// caller's `source`, so it lives no longer than either.
std::string_view MessageCatalogue::Translate(std::string_view source) const {
  auto it = _messages.find(std::string(source));
  if (it == _messages.end() || it->second.forms.empty() || it->second.forms[0].empty()) return source;
  return it->second.forms[0];
}

std::string_view MessageCatalogue::TranslatePlural(std::string_view singular, std::string_view plural,
                                                   std::uint64_t n) const {
  auto it = _messages.find(std::string(singular));
  if (it != _messages.end()) {
    const std::size_t form = _plural.FormFor(n);
    // The rule may name a form this entry lacks, such as index 2 of two forms; the source texts
    // then serve, chosen by n == 1.
    if (form < it->second.forms.size() && !it->second.forms[form].empty()) return it->second.forms[form];
  }
  return n == 1 ? singular : plural;
}

std::string MessageCatalogue::AllTranslations() const {
  std::string out;
  for (const auto& [source, entry] : _messages) {
    for (const std::string& form : entry.forms) out += form;
  }
  return out;
}

std::string_view MessageCatalogue::Header(std::string_view field) const {
  std::string_view header = _header;
  while (!header.empty()) {
    const std::size_t end = header.find('\n');
    std::string_view line = header.substr(0, end);
    // The strict size comparison makes the index of the colon valid, and the colon keeps a field
    // from matching a longer name that starts with it.
    if (line.size() > field.size() && line.substr(0, field.size()) == field && line[field.size()] == ':') {
      line.remove_prefix(field.size() + 1);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      return line;
    }
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace engine
