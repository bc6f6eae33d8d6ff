/*
 * Starts one opener process per accepted URL and keeps its pid until the process has been
 * collected. Open first reaps what has finished, then validates the URL and spawns; Reap does the
 * collecting for Open, WaitAll and the destructor, and blocks only for WaitAll.
 */
#include "app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "engine/log/Log.h"

extern char** environ;

namespace App {

UrlOpener::UrlOpener(std::string program) : program_(std::move(program)) {}

UrlOpener::~UrlOpener() { Reap(false); }

bool UrlOpener::Open(std::string_view url, std::string& error) {
  Reap(false);
  if (url.empty()) {
    error = "an empty URL";
    return false;
  }
  if (url.front() == '-') {
    error = "a URL that starts with '-' would be read as an option";
    return false;
  }
  // The cast keeps UTF-8 bytes from 0x80 up out of the range test; as signed chars they would be
  // negative and count as control characters.
  if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; })) {
    error = "a URL with control characters";
    return false;
  }
  std::string program = program_;
  // argv needs writable, null-terminated strings, which a string_view does not promise.
  std::string argument(url);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value; errno is not used.
  const int status = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (status != 0) {
    error = "cannot start " + program_ + ": " + std::strerror(status);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void UrlOpener::WaitAll() { Reap(true); }

void UrlOpener::Reap(bool wait) {
  auto finished = [this, wait](pid_t pid) {
    int status = 0;
    pid_t r = 0;
    do {
      // With WNOHANG a child still running gives 0 and stays in the list.
      r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      engine::Log::Warning("UrlOpener:: " + program_ + " exited with status " + std::to_string(WEXITSTATUS(status)));
    }
    return r != 0;  // reaped, or not ours any more
  };
  children_.erase(std::remove_if(children_.begin(), children_.end(), finished), children_.end());
}

}  // namespace App
