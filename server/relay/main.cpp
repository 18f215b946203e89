// dashra-relay: see RelayOptions::Usage() and README.md.

#include <signal.h>

#include <csignal>
#include <iostream>

#include "Relay.hpp"
#include "ServerLog.hpp"

using namespace dashra::relay;
using dashra::score::ServerLog;

namespace {

// The handlers only store to these flags, since little else is allowed inside a signal handler;
// the loop in main acts on them.
volatile std::sig_atomic_t stopSignal = 0;
volatile std::sig_atomic_t metricsWanted = 0;

void OnStop(int signal) {
  stopSignal = signal;
}
void OnMetrics(int) {
  metricsWanted = 1;
}

// The relay's one thread notices a signal within this.
constexpr std::chrono::milliseconds signalLatency(50);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> errors;
  auto options = RelayOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), errors);
  if (!options) {
    for (const std::string& error : errors) std::cerr << "dashra-relay: " << error << "\n";
    std::cerr << "Run dashra-relay --help for the options.\n";
    return 2;
  }
  if (options->help) {
    std::cout << RelayOptions::Usage();
    return 0;
  }
  // The handlers are installed before Bind, so a stop signal during start-up is kept in its flag
  // and the loop below ends before its first Serve.
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  action.sa_handler = OnMetrics;
  sigaction(SIGUSR1, &action, nullptr);

  Relay relay(*options);
  std::string error;
  if (!relay.Bind(error)) {
    std::cerr << "dashra-relay: " << error << "\n";
    return 1;
  }
  // With port 0 the system picks the port, so the number comes from the relay and not from the
  // options.
  const std::string where = options->host + ":" + std::to_string(relay.Port());
  // The flush of std::endl lets a program that reads this through a pipe see the line at once.
  std::cout << "listening on " << where << std::endl;
  ServerLog::Event("listening on " + where + " (UDP), game version " + options->gameVersion + ", at most " +
                   std::to_string(options->maxPeers) + " peers");

  while (!stopSignal) {
    relay.Serve(signalLatency);
    if (metricsWanted) {
      // Cleared before the rendering, so that a SIGUSR1 arriving meanwhile sets it again and gets
      // its own output on the next turn.
      metricsWanted = 0;
      // One write, so that the block never interleaves with log lines.
      std::string metrics = relay.Metrics();
      std::cerr << metrics << std::flush;
    }
  }
  ServerLog::Event(std::string("stopping on ") + (stopSignal == SIGINT ? "SIGINT" : "SIGTERM") +
                   ": telling the peers");
  relay.Stop(std::chrono::milliseconds(1000));
  ServerLog::Event("stopped");
  return 0;
}
