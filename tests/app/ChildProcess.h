#pragma once
// Runs the real `spa` binary as a child process for the command-line and
// window tests: arguments are passed as a vector (no shell), stdout and
// stderr go to files in a scratch directory, and a child that outlives its
// time limit is killed so a hanging game fails the test instead of CI.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDir.h"

extern char** environ;

namespace spa_test {

// The built game, from SPA_BIN_DIR (ctest sets it); empty when unset.
inline std::filesystem::path SpaBinary() {
  const char* dir = std::getenv("SPA_BIN_DIR");
  if (dir == nullptr || *dir == '\0') return {};
  return std::filesystem::path(dir) / "spa";
}

struct ChildResult {
  bool exited = false;   // ended by exit(), not by a signal or the time limit
  int exitCode = -1;     // valid when exited
  bool timedOut = false; // killed by the time limit
  std::string out;
  std::string err;
};

class ChildProcess {
 public:
  // Starts `program` with `args`; names in `unsetEnv` are removed from the
  // inherited environment and "NAME=value" entries of `addEnv` are added.
  // started() says whether the spawn worked. A non-empty `workingDir` is the
  // child's working directory.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::vector<std::string>& unsetEnv = {}, const std::vector<std::string>& addEnv = {},
               const std::filesystem::path& workingDir = {}) {
    outFile_ = scratch_.path() / "stdout.txt";
    errFile_ = scratch_.path() / "stderr.txt";

    // The tests of an aarch64 build on an x86-64 machine run under
    // qemu-aarch64 (SPA_TEST_EMULATOR, set by scripts/cross-arm64.sh), and so
    // does every aarch64 program they start; the machine's own tools
    // (cmake, lintian) run as they are.
    std::vector<std::string> argStore;
    const char* emulator = std::getenv("SPA_TEST_EMULATOR");
    if (emulator != nullptr && *emulator != '\0' && IsArm64Elf(program)) argStore.push_back(emulator);
    argStore.push_back(program.string());
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
      std::string entry(*e);
      bool drop = false;
      for (const std::string& name : unsetEnv) drop |= entry.starts_with(name + "=");
      for (const std::string& added : addEnv) drop |= entry.starts_with(added.substr(0, added.find('=') + 1));
      if (!drop) envStore.push_back(entry);
    }
    envStore.insert(envStore.end(), addEnv.begin(), addEnv.end());
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
    started_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
  }

  // True when `program` is an ELF file for 64-bit Arm.
  static bool IsArm64Elf(const std::filesystem::path& program) {
    std::ifstream in(program, std::ios::binary);
    unsigned char header[20] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    if (header[0] != 0x7f || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') return false;
    const int machine = header[18] | header[19] << 8;  // e_machine, little-endian
    return machine == 183;                             // EM_AARCH64
  }

  ~ChildProcess() {
    if (started_ && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return started_; }
  // The process id (-1 when the spawn failed).
  pid_t pid() const { return pid_; }

  // True while the child runs (it has not been reaped).
  bool Running() {
    if (!started_ || reaped_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      status_ = status;
      return false;
    }
    return true;
  }

  // Polls the child's stdout until it contains `text`; false on time-out or
  // when the child ended first.
  bool WaitForOutput(const std::string& text, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      if (ReadWhole(outFile_).find(text) != std::string::npos) return true;
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        status_ = status;
        return ReadWhole(outFile_).find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // What the child has written to stdout, and to stderr, so far.
  std::string Output() const { return ReadWhole(outFile_); }
  std::string ErrorOutput() const { return ReadWhole(errFile_); }

  void Signal(int signalNumber) {
    if (started_ && !reaped_) kill(pid_, signalNumber);
  }

  // Waits for the end (killing the child after `limit`) and collects output.
  ChildResult Wait(std::chrono::seconds limit) {
    ChildResult result;
    if (!started_) return result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!reaped_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        status_ = status;
      } else if (std::chrono::steady_clock::now() >= deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
        result.timedOut = true;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    if (!result.timedOut && WIFEXITED(status_)) {
      result.exited = true;
      result.exitCode = WEXITSTATUS(status_);
    }
    result.out = ReadWhole(outFile_);
    result.err = ReadWhole(errFile_);
    return result;
  }

 private:
  ScratchDir scratch_;                // holds the output files
  std::filesystem::path outFile_;
  std::filesystem::path errFile_;
  pid_t pid_ = -1;
  bool started_ = false;
  bool reaped_ = false;
  int status_ = 0;                    // waitpid status once reaped
};

// Runs the game to its end with `args` and returns what it did.
inline ChildResult RunSpa(const std::vector<std::string>& args,
                          const std::vector<std::string>& unsetEnv = {},
                          std::chrono::seconds limit = std::chrono::seconds(60)) {
  ChildProcess child(SpaBinary(), args, unsetEnv);
  return child.Wait(limit);
}

}  // namespace spa_test
