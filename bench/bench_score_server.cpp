// The score server under load on loopback, on SQLite and on PostgreSQL: four connections per core
// post scores of 20 000 players, then read the world, country and race boards in turn. Each load
// runs closed loop (the most the server answers, and the latencies at that load) and paced at the
// rates the server must bear (its latencies when it keeps up). Prints requests per second and the
// 50th and 99th latency percentiles in milliseconds.
//
// The SQLite file is made under DASHRA_BENCH_DIR, TMPDIR or /tmp (put it on the disk a real
// server would use). PostgreSQL is a throwaway cluster with fsync and synchronous commits on, as
// a real one runs.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ScoreLoad.hpp"
#include "online/ScoreProtocol.hpp"
#include "support/ScoreServerProcess.hpp"
#include "support/ThrowawayPostgres.hpp"

namespace dashra::bench {
namespace {

namespace P = ScoreProtocol;
using testing::ScoreServerProcess;
using testing::ThrowawayPostgres;

constexpr std::uint64_t players = 20000;
// What the server must bear on SQLite.
constexpr double postsBar = 10000;
constexpr double readsBar = 20000;
constexpr double p99BarMs = 2.0;

// A mixing of the connection and request numbers, for scores and players that look random.
std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  return value;
}

FormPost ScorePost(int connection, std::uint64_t n) {
  static const char* countries[] = {"US", "FR", "DE", "VN", "BR", "JP", "IN", "Null"};
  const std::uint64_t mixed = Mix((n << 8) ^ static_cast<std::uint64_t>(connection));
  const std::string id = std::to_string(mixed % players);
  // Every field the game sends, all of them letters, digits and "-", so nothing needs escaping.
  return {std::string(P::pathPostScore),
          "table=" + std::string(P::tableScores) + "&idUser=bench-" + id + "&name=Player-" + id +
              "&avatar=Null&score=" + std::to_string(mixed % 100000) + "&country=" + countries[mixed % 8] +
              "&win=" + std::to_string(mixed % 3) + "&lose=" + std::to_string(mixed % 2) + "&fail=0"};
}

FormPost BoardRead(int connection, std::uint64_t n) {
  const std::string limit = "table=" + std::string(P::tableScores) + "&limit=50";
  switch ((n + static_cast<std::uint64_t>(connection)) % 3) {
    case 0:
      return {std::string(P::pathWorldBoard), limit};
    case 1:
      return {std::string(P::pathCountryBoard), limit + "&country=FR"};
    default:
      return {std::string(P::pathRaceBoard), limit};
  }
}

std::string MakeFolder() {
  const char* base = std::getenv("DASHRA_BENCH_DIR");
  if (!base || !*base) base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/dashra-bench-score-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

void Print(const char* backend, const char* load, const LoadResult& result, double rateBar, bool judged,
           bool& belowBar) {
  const double p99 = result.PercentileMs(0.99);
  std::string verdict;
  if (judged) {
    bool fast = rateBar <= 0 || result.PerSecond() >= rateBar * 0.99;
    bool quick = p99 < p99BarMs;
    verdict = fast && quick && result.failed == 0 ? "  meets the bar" : "  BELOW THE BAR";
    if (verdict != "  meets the bar") belowBar = true;
  }
  std::printf("%-10s %-30s %10.0f/s  p50 %6.3f ms  p99 %7.3f ms  failed %llu%s\n", backend, load,
              result.PerSecond(), result.PercentileMs(0.5), p99,
              static_cast<unsigned long long>(result.failed), verdict.c_str());
  std::fflush(stdout);
}

// Runs the loads against a started server; whether SQLite's figures fell below the bars.
bool Measure(const char* backend, int port, int connections, bool judged) {
  LoadPlan plan;
  plan.port = port;
  plan.connections = connections;
  bool belowBar = false;

  // Every player posts once before anything is measured, so the boards are full.
  plan.next = [](int connection, std::uint64_t n) {
    (void)connection;
    return ScorePost(0, n);
  };
  plan.connections = 1;
  plan.warmUp = std::chrono::milliseconds(0);
  plan.measured = std::chrono::milliseconds(1500);
  plan.expectedAnswer = std::string(P::answerDone);
  RunLoad(plan);
  plan.connections = connections;
  plan.warmUp = std::chrono::milliseconds(500);
  plan.measured = std::chrono::milliseconds(3000);

  plan.next = ScorePost;
  Print(backend, "posts, closed loop", RunLoad(plan), 0, false, belowBar);
  plan.requestsPerSecond = postsBar;
  Print(backend, "posts at 10 000/s", RunLoad(plan), postsBar, judged, belowBar);

  plan.next = BoardRead;
  plan.expectedAnswer.clear();
  plan.requestsPerSecond = 0;
  Print(backend, "board reads, closed loop", RunLoad(plan), 0, false, belowBar);
  plan.requestsPerSecond = readsBar;
  Print(backend, "board reads at 20 000/s", RunLoad(plan), readsBar, judged, belowBar);
  return belowBar;
}

std::vector<std::string> ServerArguments(const std::string& database, int connections) {
  // Every kept-alive connection holds a request thread; the limit would refuse one address's load.
  return {"--listen",      "127.0.0.1:0",
          "--database",    database,
          "--schedule",    ScoreServerProcess::ShippedSchedule(),
          "--store-url",   "https://store.example/dashra",
          "--rate",        "0",
          "--threads",     std::to_string(connections + 8),
          "--db-connections", std::to_string(connections)};
}

}  // namespace
}  // namespace dashra::bench

int main() {
  using namespace dashra::bench;
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int connections = 4 * cores;
  std::printf("score server on loopback: %d connections (4 per core), %llu players; bars on SQLite: "
              "%.0f posts/s, %.0f board reads/s, p99 under %.1f ms\n",
              connections, static_cast<unsigned long long>(players), postsBar, readsBar, p99BarMs);
  const std::string folder = MakeFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "cannot make a folder for the database\n");
    return 1;
  }
  bool belowBar = false;
  {
    ScoreServerProcess server;
    std::string error;
    if (!server.Start(ServerArguments(folder + "/scores.sqlite", connections), error)) {
      std::fprintf(stderr, "SQLite server: %s\n", error.c_str());
      return 1;
    }
    belowBar = Measure("SQLite", server.Port(), connections, true);
  }
  {
    ThrowawayPostgres postgres;
    std::string error;
    ThrowawayPostgres::Options options;
    options.durable = true;
    if (!postgres.Start(options, error)) {
      std::fprintf(stderr, "PostgreSQL: %s\n", error.c_str());
      return 1;
    }
    ScoreServerProcess server;
    if (!server.Start(ServerArguments(postgres.Url(), connections), error)) {
      std::fprintf(stderr, "PostgreSQL server: %s\n", error.c_str());
      return 1;
    }
    Measure("PostgreSQL", server.Port(), connections, false);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (belowBar) std::printf("SQLite is below a bar on this machine now (see the lines above)\n");
  return 0;
}
