#pragma once
// Opens URLs with the desktop's opener program (`xdg-open` by default): the
// program is started directly with the URL as its one argument (never
// through a shell, so nothing in a URL is ever interpreted), and the game
// does not wait for it. Finished openers are reaped at the next open and when
// this object goes.
//
// A URL that the opener could mistake for an option (a leading '-') or that
// holds control characters is refused; a program that cannot be started is
// reported. Either way the caller logs and goes on.

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace App {

class UrlOpener {
 public:
  explicit UrlOpener(std::string program = "xdg-open");
  ~UrlOpener();
  UrlOpener(const UrlOpener&) = delete;
  UrlOpener& operator=(const UrlOpener&) = delete;

  // Starts the program for `url`; false with the reason in `error`.
  bool Open(std::string_view url, std::string& error);

  // Waits for every opener still running (tests, and the end of the game).
  void WaitAll();

  // Openers started and not yet reaped.
  std::size_t Running() const { return children_.size(); }

 private:
  void Reap(bool wait);

  std::string program_;          // looked up on PATH
  std::vector<pid_t> children_;  // started, not yet reaped
};

}  // namespace App
