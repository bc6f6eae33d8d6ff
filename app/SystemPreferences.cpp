/*
 * Asks the browser page for its language and motion preference through inline JavaScript; builds
 * without Emscripten get nullopt and false.
 */
#include "app/SystemPreferences.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace App {

std::optional<std::string> SystemPreferences::Language() {
#ifdef __EMSCRIPTEN__
  // A BCP 47 tag ("pt-BR", "en-US"), written into our buffer, which bounds it.
  char tag[40] = {};
  // stringToUTF8 counts the terminator within the 40 bytes, so a longer tag is cut to at most 39.
  EM_ASM(
      {
        const tag = (typeof navigator !== 'undefined' && navigator.language) ? String(navigator.language) : '';
        stringToUTF8(tag, $0, $1);
      },
      tag, static_cast<int>(sizeof tag));
  if (tag[0] == '\0') return std::nullopt;
  return std::string(tag);
#else
  return std::nullopt;
#endif
}

bool SystemPreferences::ReducedMotion() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
    return (typeof window !== 'undefined' && window.matchMedia &&
            window.matchMedia('(prefers-reduced-motion: reduce)').matches) ? 1 : 0;
  }) != 0;
#else
  return false;
#endif
}

}  // namespace App
