#pragma once
// SIGTERM and SIGINT ask the game to stop: the frame loop ends after the frame in progress, and the
// report and the recording are written as after any other end. A second signal of the same kind
// ends the process at once (the system's default), for a game that no longer stops.

namespace dashra {

class StopSignal {
 public:
  // Before anything else starts (the window library leaves handlers it finds in place).
  static void Install();
  // The report's end reason for the signal received, nullptr while none: "terminated" (SIGTERM) or
  // "interrupted" (SIGINT).
  static const char* Received();
};

}  // namespace dashra
