/*
 * Wraps the SAX parse and handles the JSON pointers that tie values to their places in the text.
 * MemberPointer and ElementPointer build the keys used to look up positions, and ReadablePath
 * turns such a key into the form shown to authors.
 */
#include "content/level/JsonReader.h"

#include <exception>

#include "content/level/JsonSaxHandler.h"

namespace Content {

TextPosition JsonDocument::PositionOf(const std::string& pointer) const {
  const auto it = positions.find(pointer);
  return it == positions.end() ? TextPosition{} : it->second;
}

bool JsonReader::Parse(std::string_view text, JsonDocument& out, JsonError& error) {
  out.value = nullptr;
  out.positions.clear();
  error = JsonError{};
  JsonSaxHandler handler(text, out, error);
  try {
    // Finish receives the parser's verdict and gives the final result, so success is not judged by
    // sax_parse alone.
    return handler.Finish(nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &handler));
  } catch (const std::exception& ex) {  // allocation; the handler never throws on its own
    handler.Abandon(ex);
    return false;
  }
}

std::string JsonReader::MemberPointer(const std::string& parent, const std::string& key) {
  std::string pointer = parent;
  pointer += '/';
  // Escaping goes character by character, so the ~ of an added escape is never escaped again:
  // "a/b~c" becomes "a~1b~0c".
  for (const char c : key) {
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
  return pointer;
}

std::string JsonReader::ElementPointer(const std::string& parent, std::size_t index) {
  return parent + "/" + std::to_string(index);
}

std::string JsonReader::ReadablePath(const std::string& pointer) {
  std::string path;
  std::size_t at = 0;
  while (at < pointer.size()) {
    // Each segment starts after a '/'.
    std::size_t end = pointer.find('/', at + 1);
    if (end == std::string::npos) end = pointer.size();
    // Split first, unescape after, so an escaped slash does not cut a name. For "/events/coin",
    // at=0 and end=7 give "events", then at=7 and end=12 give "coin".
    std::string segment = pointer.substr(at + 1, end - at - 1);
    std::string unescaped;
    for (std::size_t i = 0; i < segment.size(); ++i) {
      if (segment[i] == '~' && i + 1 < segment.size()) {
        unescaped += segment[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        unescaped += segment[i];
      }
    }
    // Judged by digits alone, so an object member named "7" also prints as [7].
    const bool index = !unescaped.empty() &&
                       unescaped.find_first_not_of("0123456789") == std::string::npos;
    if (index) {
      path += "[" + unescaped + "]";
    } else {
      if (!path.empty()) path += '.';
      path += unescaped;
    }
    at = end;
  }
  return path;
}

}  // namespace Content
