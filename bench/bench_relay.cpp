// dashra-relay on loopback, started as its tests start it, spoken to by the game's own realtime
// client:
// - RPC round trip: one player sends an RPC to the other, who answers at once; the median and
//   99th percentile of send-to-answer (bar: median under 150 us).
// - Races: 500 rooms of two players (1000 peers on the relay's one thread), each player
//   streaming a view frame the size of a small JPEG ten times a second to the other; the age of
//   every delivered frame, the share of frames delivered and the relay's CPU use (bar: no frame
//   older than 200 ms). The load clients are polled by a few threads of this process, as many
//   games would poll them.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RaceLoad.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::bench {
namespace {

using testing::ScoreServerProcess;
using Clock = std::chrono::steady_clock;

constexpr double roundTripBarUs = 150;
constexpr double frameAgeBarMs = 200;
constexpr int races = 500;
constexpr auto measured = std::chrono::seconds(10);

bool Races(const std::string& address, pid_t relayPid) {
  const RaceFigures f = RunRaces(address, relayPid, races, measured);
  if (!f.started) return false;
  std::printf(
      "%d races (%d peers), %zu-byte frames 10/s each: %.0f frames/s delivered (%.1f %% of %.0f/s "
      "sent), age p50 %.2f ms, p99 %.2f ms, oldest %.2f ms; relay CPU %.0f %% of one core%s\n",
      races, 2 * races, raceFrameBytes, static_cast<double>(f.delivered) / f.seconds,
      100 * f.DeliveredShare(), static_cast<double>(f.sent) / f.seconds, f.p50Ms, f.p99Ms, f.oldestMs, 100 * f.relayCpu,
      f.oldestMs < frameAgeBarMs && f.delivered > 0 ? "  meets the bar" : "  BELOW THE BAR");
  return true;
}

bool RoundTrip(const std::string& address) {
  std::vector<std::unique_ptr<EnetRealtimeClient>> clients;
  for (int i = 0; i < 2; ++i) clients.push_back(std::make_unique<EnetRealtimeClient>());
  if (!Pair(clients, address)) return false;
  EnetRealtimeClient& asker = *clients[0];
  EnetRealtimeClient& answerer = *clients[1];
  answerer.callbacks.onRpc = [&](const RealtimeClient::Rpc& rpc) {
    answerer.SendRpc(1, "Answer", RealtimeClient::Target::others, rpc.arguments);
  };
  std::int32_t answered = -1;
  asker.callbacks.onRpc = [&](const RealtimeClient::Rpc& rpc) {
    answered = std::get<std::int32_t>(rpc.arguments.at(0));
  };
  std::vector<double> microseconds;
  constexpr int warmUp = 200;
  constexpr int rounds = 3000;
  for (std::int32_t n = 0; n < warmUp + rounds; ++n) {
    const auto start = Clock::now();
    asker.SendRpc(1, "Ask", RealtimeClient::Target::others, {n, std::string("SendJoinRoom")});
    asker.Poll();  // sends it
    while (answered != n) {
      answerer.Poll();
      asker.Poll();
      if (Clock::now() - start > std::chrono::seconds(5)) return false;
    }
    if (n >= warmUp)
      microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double median = Percentile(microseconds, 0.5);
  std::printf(
      "RPC round trip (player -> relay -> player -> relay -> player), %d rounds: median %.1f us, "
      "p99 %.1f us%s\n",
      rounds, median, Percentile(microseconds, 0.99),
      median < roundTripBarUs ? "  meets the bar" : "  BELOW THE BAR");
  return true;
}

}  // namespace
}  // namespace dashra::bench

int main() {
  using namespace dashra::bench;
  std::printf(
      "dashra-relay on loopback; bars: RPC round trip median under %.0f us, %d races with no frame "
      "older than %.0f ms\n",
      roundTripBarUs, races, frameAgeBarMs);
  ScoreServerProcess relay(DASHRA_RELAY);
  std::string error;
  // The round trip asks thousands of times a second, far over a player's message rate.
  if (!relay.Start({"--listen", "127.0.0.1:0", "--peer-rate", "1000000", "--peer-burst", "1000000"}, error)) {
    std::fprintf(stderr, "relay: %s\n", error.c_str());
    return 1;
  }
  const std::string address = "127.0.0.1:" + std::to_string(relay.Port());
  if (!RoundTrip(address)) {
    std::fprintf(stderr, "the round trip did not complete; the relay's log:\n%s\n", relay.Log().c_str());
    return 1;
  }
  if (!Races(address, relay.Pid())) {
    std::fprintf(stderr, "the races did not start; the relay's log:\n%s\n", relay.Log().c_str());
    return 1;
  }
  return relay.Stop() == 0 ? 0 : 1;
}
