#include "app/StopSignals.h"

#include <csignal>

namespace App {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void OnStopSignal(int) { gStopRequested = 1; }

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read that blocks during start-up (a pipe nobody writes
  // to) must return so that the signal can end the program.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::IsStopRequested() { return gStopRequested != 0; }

}  // namespace App
