#pragma once
// A file size limit makes the kernel cut writes short exactly as a full disk
// does, for this process and the children it starts while the limit holds
// (they inherit both the limit and the ignored signal). Lifted again on the
// way out, so a test that stops early at an ASSERT leaves no limit behind.

#include <sys/resource.h>

#include <csignal>

namespace spa_test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) return;
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write is cut short instead
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    holds_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!holds_) std::signal(SIGXFSZ, oldHandler_);
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  // Whether the limit was set; a test asserts it before it relies on it.
  bool Holds() const { return holds_; }
  // The old limit and signal handler back; later calls do nothing.
  void Lift() {
    if (!holds_) return;
    holds_ = false;
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit before_{};
  void (*oldHandler_)(int) = SIG_DFL;
  bool holds_ = false;
};

}  // namespace spa_test
