/*
 * Loads a relay with pairs of realtime clients and turns what they see into figures. RunRaces
 * connects and pairs the clients, installs callbacks that stamp outgoing frames and age incoming
 * ones, then leaves the polling to a few threads while the calling thread opens and closes the
 * counting window. Each client belongs to one thread, and its callbacks write to that thread's
 * tallies without a lock, which relies on callbacks running inside Poll. Pairing has to end before
 * those threads start, because PollUntil polls every client from the caller's thread.
 */
#include "RaceLoad.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <thread>

namespace dashra::bench {

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = RealtimeClient::Bytes;

constexpr int loadThreads = 3;

// The relay's user and system CPU time so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself hold spaces or ')', so splitting starts
  // after the last one. An unreadable file leaves the text empty and gives 0.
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
  // Both values are in clock ticks: 250 + 50 at 100 ticks a second is 3 s.
  return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct FrameAges {
  std::vector<double> ms;
  std::uint64_t delivered = 0;
};

std::uint64_t NowNanoseconds() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
}

}  // namespace

// Takes its own copy, so sorting leaves the caller's order alone.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // The index is rounded down and capped at the last value: of 4 values, 0.5 picks index 2 and 1.0
  // picks index 3.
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
  // Joins start only once every creator is in its room: client 4 creates race-4, then client 5
  // joins race-4.
  for (std::size_t i = 1; i < clients.size(); i += 2) clients[i]->JoinRoom("race-" + std::to_string(i - 1));
  return PollUntil(clients, [&] {
    return all([](auto& c) { return c.InRoom() && c.CurrentRoom()->actors.size() == 2; });
  });
}

RaceFigures RunRaces(const std::string& address, pid_t relayPid, int races, std::chrono::seconds measured) {
  RaceFigures figures;
  std::vector<std::unique_ptr<EnetRealtimeClient>> clients;
  for (int i = 0; i < 2 * races; ++i) clients.push_back(std::make_unique<EnetRealtimeClient>());
  if (!Pair(clients, address)) return figures;
  figures.started = true;
  for (auto& client : clients)
    client->Instantiate(client->IsMasterClient() ? "PreSyncServer" : "PreSyncClient");

  std::atomic<bool> counting{false};
  std::atomic<bool> stop{false};
  std::vector<FrameAges> ages(loadThreads);
  std::vector<std::uint64_t> sent(loadThreads, 0);
  for (std::size_t i = 0; i < clients.size(); ++i) {
    // Must match the stride of the polling loop below: with 3 threads, thread 1 owns clients 1, 4,
    // 7 and so on.
    const std::size_t thread = i % loadThreads;
    clients[i]->callbacks.onSerializeView = [&, thread](int) -> std::optional<Bytes> {
      Bytes frame(raceFrameBytes, 0x5A);
      const std::uint64_t now = NowNanoseconds();
      // The send time travels in the frame's first 8 bytes; sender and receiver share this
      // process's steady clock, so the difference is a true age.
      std::memcpy(frame.data(), &now, sizeof now);
      if (counting) ++sent[thread];
      return frame;
    };
    clients[i]->callbacks.onViewFrame = [&, thread](const RealtimeClient::ViewFrame& frame) {
      // Counted by arrival, so a frame sent just before the window but received inside it adds to
      // delivered and not to sent.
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
  // The tallies are plain vectors, so they are read only after every thread has ended.
  for (auto& thread : threads) thread.join();

  std::vector<double> all;
  std::uint64_t delivered = 0;
  std::uint64_t frames = 0;
  for (int t = 0; t < loadThreads; ++t) {
    all.insert(all.end(), ages[t].ms.begin(), ages[t].ms.end());
    delivered += ages[t].delivered;
    frames += sent[t];
  }
  figures.seconds = std::chrono::duration<double>(measured).count();
  figures.sent = frames;
  figures.delivered = delivered;
  figures.p50Ms = Percentile(all, 0.5);
  figures.p99Ms = Percentile(all, 0.99);
  figures.oldestMs = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  // CPU seconds per second of the window: 4 s used over 10 s gives 0.4.
  figures.relayCpu = cpu / figures.seconds;
  return figures;
}

}  // namespace dashra::bench
