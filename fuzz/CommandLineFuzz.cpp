// Any argument list (the input split at NUL bytes). Parsing must never crash
// or throw; a refusal always says why, and an accepted line holds only what
// its flags allow.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> store;
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      store.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  store.push_back(current);
  const std::vector<std::string_view> args(store.begin(), store.end());

  const App::ParseResult result = App::CommandLine::Parse(args);
  if (!result.IsOk()) return 0;
  const App::LaunchOptions& o = result.options;
  if (o.frames && *o.frames < 0) std::abort();
  if (o.seconds && !(*o.seconds >= 0.0)) std::abort();
  if (o.validate && o.validateFiles.empty()) std::abort();
  if (o.screenshot && (o.headless || (!o.frames && !o.seconds))) std::abort();
  if (o.window && (o.window->first < 64 || o.window->second < 64)) std::abort();
  for (const auto* path : {&o.script, &o.report, &o.screenshot, &o.dataDir}) {
    if (*path && (*path)->empty()) std::abort();
  }
  return 0;
}
