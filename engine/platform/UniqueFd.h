#pragma once
// Files the game opens itself (saves, logs, reports, locks) are opened with
// POSIX calls, to say exactly what may block and what is followed. These are
// the two pieces every such reader and writer needs.

#include <string>
#include <string_view>

namespace engine {

// An open file descriptor, closed on every way out. Move-only.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Hands the descriptor over; this object then holds none.
  int Release();

 private:
  int fd_ = -1;
};

// Opens `path` with `flags` (O_CREAT takes `mode`) and keeps it only when it
// is a regular file. O_NONBLOCK is always added: a FIFO is refused rather
// than waited on, for readers and writers alike (a FIFO without a reader
// refuses a writer at once). On failure the result is not open, errno tells
// the open's failure (EINVAL for the wrong kind of file), and `why` says it
// in words.
UniqueFd OpenRegularFile(const std::string& path, int flags, unsigned mode, std::string& why);

// Replaces the content of the regular file `path` (created 0644 if absent)
// with `text`, through OpenRegularFile; false with the reason in `why`. Not
// atomic: for reports and replays, which a crash may leave cut, not saves.
bool WriteRegularFile(const std::string& path, std::string_view text, std::string& why);

}  // namespace engine
