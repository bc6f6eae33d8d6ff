#pragma once
// Replaces the save file on a thread of its own, so that the frame hands the
// bytes over and goes on while the disk flushes them (AtomicFile: written,
// flushed, renamed, the folder flushed).
//
// Contract:
// - Writes land in the order they were handed over. One handed over while an
//   earlier one still waits its turn takes that one's place: the file only
//   ever holds whole records, and the newest is the one that counts.
// - The outcome of every write done (an empty string for a good one, else
//   what failed) comes back, oldest first, through TakeOutcomes.
// - The thread starts with the first write and ends with the writer, which
//   first waits for the writes handed over.
// - Hand over, wait and take from one thread (the world's); the writer
//   thread touches only the writer's own buffers and the disk.
// - Once its buffers have grown, handing over allocates nothing.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "profile/AtomicFile.h"

namespace Profile {

class SaveWriter {
 public:
  SaveWriter() = default;
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;
  ~SaveWriter();

  // Hands over a write of `bytes` to `path` (copied; the caller keeps its buffer).
  void Submit(const std::string& path, std::span<const std::uint8_t> bytes);
  // Returns once every write handed over so far is on the disk or has failed.
  void WaitIdle();
  // Appends the outcomes of the writes done since the last call to `out`.
  void TakeOutcomes(std::vector<std::string>& out);
  // Writes handed over whose outcome has not been taken yet.
  bool HasUntaken();

 private:
  void Run();
  // Starts the thread; false when the system has none to give.
  bool StartThread();
  // Takes the waiting write and makes it; on the thread, or in the caller
  // when no thread could be started.
  void WriteWaiting();

  std::mutex mutex_;
  std::condition_variable wake_;   // work for the thread, or its end
  std::condition_variable idle_;   // a write finished
  std::string path_;               // of the write waiting
  std::vector<std::uint8_t> waiting_;  // its bytes
  bool hasWaiting_ = false;
  bool writing_ = false;           // the thread is writing now
  bool stop_ = false;
  std::size_t untaken_ = 0;        // handed over and not yet taken (replaced ones are gone)
  std::vector<std::string> outcomes_;  // done and not yet taken
  // The thread's own: the write in hand and its names.
  std::string writingPath_;
  std::vector<std::uint8_t> writingBytes_;
  AtomicFile::Scratch scratch_;
  std::thread thread_;
};

}  // namespace Profile
