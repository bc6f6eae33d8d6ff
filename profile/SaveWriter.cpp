#include "profile/SaveWriter.h"

#include <pthread.h>
#include <signal.h>

#include <exception>
#include <system_error>
#include <utility>

namespace Profile {

SaveWriter::~SaveWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();  // the thread writes what waits before it ends
}

void SaveWriter::Submit(const std::string& path, std::span<const std::uint8_t> bytes) {
  {
    std::lock_guard lock(mutex_);
    path_.assign(path);
    waiting_.assign(bytes.begin(), bytes.end());
    if (!hasWaiting_) ++untaken_;  // otherwise it takes the place of the one waiting
    hasWaiting_ = true;
  }
  if (!thread_.joinable() && !StartThread()) {
    WriteWaiting();  // no thread to be had: written in the frame, as without one
    return;
  }
  wake_.notify_one();
}

bool SaveWriter::StartThread() {
  // A stop signal is the main thread's to take, as it was before this thread
  // existed: its handler and the calls it interrupts are there. The thread
  // is born with the stop signals blocked, so none can reach it.
  sigset_t stops;
  sigset_t before;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, &before);
  bool started = true;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    started = false;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return started;
}

void SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !hasWaiting_ && !writing_; });
}

void SaveWriter::TakeOutcomes(std::vector<std::string>& out) {
  std::lock_guard lock(mutex_);
  for (std::string& outcome : outcomes_) out.push_back(std::move(outcome));
  untaken_ -= outcomes_.size();
  outcomes_.clear();
}

bool SaveWriter::HasUntaken() {
  std::lock_guard lock(mutex_);
  return untaken_ > 0;
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasWaiting_ || stop_; });
    if (!hasWaiting_) return;  // stopped with nothing left
    lock.unlock();
    WriteWaiting();
    lock.lock();
  }
}

void SaveWriter::WriteWaiting() {
  {
    std::lock_guard lock(mutex_);
    std::swap(writingPath_, path_);
    std::swap(writingBytes_, waiting_);
    hasWaiting_ = false;
    writing_ = true;
  }
  std::string error;
  try {
    error = AtomicFile::Replace(writingPath_, writingBytes_, scratch_);
  } catch (const std::exception& e) {  // out of memory for a name: the save fails, the game goes on
    error = std::string("cannot write ") + writingPath_ + ": " + e.what();
  }
  std::lock_guard lock(mutex_);
  outcomes_.push_back(std::move(error));
  writing_ = false;
  idle_.notify_all();
}

}  // namespace Profile
