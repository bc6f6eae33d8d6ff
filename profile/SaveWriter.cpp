#include "profile/SaveWriter.h"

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
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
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
    std::swap(writingPath_, path_);
    std::swap(writingBytes_, waiting_);
    hasWaiting_ = false;
    writing_ = true;
    lock.unlock();
    std::string error = AtomicFile::Replace(writingPath_, writingBytes_, scratch_);
    lock.lock();
    outcomes_.push_back(std::move(error));
    writing_ = false;
    idle_.notify_all();
  }
}

}  // namespace Profile
