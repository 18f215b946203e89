// dashra-relay on loopback, started as its tests start it, spoken to by the game's own realtime
// client:
// - RPC round trip: one player sends an RPC to the other, who answers at once; the median and
//   99th percentile of send-to-answer (bar: median under 150 us).
// - Races: 500 rooms of two players (1000 peers on the relay's one thread), each player
//   streaming a view frame the size of a small JPEG ten times a second to the other; the age of
//   every delivered frame, the share of frames delivered and the relay's CPU use (bar: no frame
//   older than 200 ms). The load clients are polled by a few threads of this process, as many
//   games would poll them.

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/EnetRealtimeClient.hpp"
#include "support/ScoreServerProcess.hpp"

namespace dashra::bench {
namespace {

using testing::ScoreServerProcess;
using Clock = std::chrono::steady_clock;
using Bytes = RealtimeClient::Bytes;

constexpr double roundTripBarUs = 150;
constexpr double frameAgeBarMs = 200;
constexpr int races = 500;
constexpr std::size_t frameBytes = 2500;
constexpr int loadThreads = 3;
constexpr auto measured = std::chrono::seconds(10);

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// Polls the clients until `done` holds; false after 60 s.
bool PollUntil(std::vector<std::unique_ptr<EnetRealtimeClient>>& clients, const std::function<bool()>& done) {
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < until) {
    for (auto& client : clients) client->Poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// The relay's user and system CPU time so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t at = text.rfind(')');
  if (at == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::size_t start = at + 2;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Fields 14 and 15 of the file (utime, stime) are 11 and 12 after the name.
  if (fields.size() < 13) return 0;
  return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Connects the clients and puts each pair in a room of its own; false when that fails.
bool Pair(std::vector<std::unique_ptr<EnetRealtimeClient>>& clients, const std::string& address) {
  for (auto& client : clients) {
    if (!client->Connect(address, "v1.0")) return false;
  }
  auto all = [&](auto predicate) {
    return std::all_of(clients.begin(), clients.end(), [&](auto& c) { return predicate(*c); });
  };
  if (!PollUntil(clients, [&] { return all([](auto& c) { return c.InsideLobby(); }); })) return false;
  for (std::size_t i = 0; i < clients.size(); i += 2) clients[i]->CreateRoom("race-" + std::to_string(i), 2);
  if (!PollUntil(clients, [&] {
        for (std::size_t i = 0; i < clients.size(); i += 2) {
          if (!clients[i]->InRoom()) return false;
        }
        return true;
      })) {
    return false;
  }
  for (std::size_t i = 1; i < clients.size(); i += 2) clients[i]->JoinRoom("race-" + std::to_string(i - 1));
  return PollUntil(clients, [&] {
    return all([](auto& c) { return c.InRoom() && c.CurrentRoom()->actors.size() == 2; });
  });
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

struct FrameAges {
  std::vector<double> ms;
  std::uint64_t delivered = 0;
};

std::uint64_t NowNanoseconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

bool Races(const std::string& address, pid_t relayPid) {
  std::vector<std::unique_ptr<EnetRealtimeClient>> clients;
  for (int i = 0; i < 2 * races; ++i) clients.push_back(std::make_unique<EnetRealtimeClient>());
  if (!Pair(clients, address)) return false;
  for (auto& client : clients)
    client->Instantiate(client->IsMasterClient() ? "PreSyncServer" : "PreSyncClient");

  std::atomic<bool> counting{false};
  std::atomic<bool> stop{false};
  std::vector<FrameAges> ages(loadThreads);
  std::vector<std::uint64_t> sent(loadThreads, 0);
  for (std::size_t i = 0; i < clients.size(); ++i) {
    const std::size_t thread = i % loadThreads;
    clients[i]->callbacks.onSerializeView = [&, thread](int) -> std::optional<Bytes> {
      Bytes frame(frameBytes, 0x5A);
      const std::uint64_t now = NowNanoseconds();
      std::memcpy(frame.data(), &now, sizeof now);
      if (counting) ++sent[thread];
      return frame;
    };
    clients[i]->callbacks.onViewFrame = [&, thread](const RealtimeClient::ViewFrame& frame) {
      if (!counting || frame.data.size() < sizeof(std::uint64_t)) return;
      std::uint64_t stamp = 0;
      std::memcpy(&stamp, frame.data.data(), sizeof stamp);
      ages[thread].ms.push_back(static_cast<double>(NowNanoseconds() - stamp) * 1e-6);
      ++ages[thread].delivered;
    };
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < loadThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!stop) {
        for (std::size_t i = static_cast<std::size_t>(t); i < clients.size(); i += loadThreads)
          clients[i]->Poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // every stream running
  const double cpuBefore = CpuSeconds(relayPid);
  counting = true;
  std::this_thread::sleep_for(measured);
  counting = false;
  const double cpu = CpuSeconds(relayPid) - cpuBefore;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // frames in flight are not counted
  stop = true;
  for (auto& thread : threads) thread.join();

  std::vector<double> all;
  std::uint64_t delivered = 0;
  std::uint64_t frames = 0;
  for (int t = 0; t < loadThreads; ++t) {
    all.insert(all.end(), ages[t].ms.begin(), ages[t].ms.end());
    delivered += ages[t].delivered;
    frames += sent[t];
  }
  const double oldest = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  const double seconds = std::chrono::duration<double>(measured).count();
  std::printf(
      "%d races (%d peers), %zu-byte frames 10/s each: %.0f frames/s delivered (%.1f %% of %.0f/s "
      "sent), age p50 %.2f ms, p99 %.2f ms, oldest %.2f ms; relay CPU %.0f %% of one core%s\n",
      races, 2 * races, frameBytes, static_cast<double>(delivered) / seconds,
      frames ? 100.0 * static_cast<double>(delivered) / static_cast<double>(frames) : 0.0,
      static_cast<double>(frames) / seconds, Percentile(all, 0.5), Percentile(all, 0.99), oldest,
      100 * cpu / seconds, oldest < frameAgeBarMs && delivered > 0 ? "  meets the bar" : "  BELOW THE BAR");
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
