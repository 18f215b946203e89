/*
 * The handler only stores the signal's number, and the game polls Received between frames.
 */
#include "app/StopSignal.hpp"

#include <signal.h>

namespace dashra {

namespace {
// Zero means no signal yet; volatile makes each poll read the variable afresh.
volatile sig_atomic_t received = 0;

void Record(int signal) {
  received = signal;
}
}  // namespace

void StopSignal::Install() {
  struct sigaction action {};
  action.sa_handler = Record;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

const char* StopSignal::Received() {
  switch (received) {
    case SIGTERM:
      return "terminated";
    case SIGINT:
      return "interrupted";
    default:
      return nullptr;
  }
}

}  // namespace dashra
