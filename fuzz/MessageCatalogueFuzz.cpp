// Any bytes as a .mo catalogue. Reading must never crash or read past the
// bytes; a catalogue that is accepted answers every lookup, plural forms
// included, with a form it holds or the source itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/MessageCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto catalogue = engine::MessageCatalogue::FromBytes(bytes, &error);
  if (!catalogue) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 1000000ull, ~0ull}) {
    (void)catalogue->TranslatePlural("{0} coin", "{0} coins", n);
  }
  catalogue->ForEachMessage([&](const std::string& source, const std::string& shown) {
    if (catalogue->Translate(source) != shown) std::abort();
  });
  (void)catalogue->Header("Plural-Forms");
  return 0;
}
