/*
 * Runs many game processes in parallel and gathers their results. Play fills free slots through
 * Start, keeps a table from pid to seed index, then blocks until a child ends and reads that run's
 * files back. Results land at the index of their seed, whatever order the processes finish in.
 * Each run works in a folder named after its seed, which holds its profile, output and report.
 */
#include "support/BotSweep.hpp"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace dashra {

namespace {

// SplitMix64: neighbouring inputs give unrelated seeds.
unsigned long long Mix(unsigned long long z) {
  // The addition keeps an input of 0 from staying 0, as the shift and multiply steps below map 0
  // to 0.
  z += 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::string ReadFile(const std::filesystem::path& path) {
  // A file that cannot be opened gives an empty string; Play turns an empty report into null.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts one run; its pid, or -1.
pid_t Start(const std::string& program, unsigned long long seed, double seconds,
            const std::filesystem::path& dir) {
  // Must come before the spawn, which creates output.txt but not the folders above it.
  std::filesystem::create_directories(dir);
  std::vector<std::string> args = {program,
                                   "--headless",
                                   "--bot",
                                   "--seed",
                                   std::to_string(seed),
                                   "--seconds",
                                   std::to_string(seconds),
                                   "--clock",
                                   "2026-12-23T10:00:00",
                                   "--report",
                                   (dir / "report.json").string()};
  std::vector<std::string> env;
  // The inherited entries are dropped first, as a name listed twice may resolve to the earlier
  // one.
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_CONFIG_HOME=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("XDG_DATA_HOME=" + (dir / "data").string());
  env.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
  // These point into the strings of args and env, so neither vector may change from here until the
  // spawn.
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  std::string output = (dir / "output.txt").string();
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

}  // namespace

unsigned BotSweep::Parallel() {
  // Text that is not a number parses as 0 and falls through to the core count, which may itself be
  // reported as 0.
  if (const char* jobs = getenv("DASHRA_SWEEP_JOBS"))
    if (unsigned long n = std::strtoul(jobs, nullptr, 10); n > 0) return static_cast<unsigned>(n);
  return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<unsigned long long> BotSweep::Seeds(size_t count, unsigned long long base) {
  std::vector<unsigned long long> seeds;
  // Kept within 31 bits, so a seed reads easily in a message and on a command line.
  for (size_t i = 0; i < count; ++i) seeds.push_back(Mix(base + i) & 0x7FFFFFFFULL);
  return seeds;
}

std::vector<BotSweep::Run> BotSweep::Play(const std::string& program,
                                          const std::vector<unsigned long long>& seeds, double seconds,
                                          unsigned parallel, const std::string& folder) {
  std::vector<Run> runs(seeds.size());
  std::map<pid_t, size_t> running;
  size_t next = 0;
  auto dirOf = [&](size_t i) { return std::filesystem::path(folder) / std::to_string(seeds[i]); };
  while (next < seeds.size() || !running.empty()) {
    while (next < seeds.size() && running.size() < std::max(1u, parallel)) {
      runs[next].seed = seeds[next];
      pid_t pid = Start(program, seeds[next], seconds, dirOf(next));
      // A run that did not start keeps exit code -1 and a null report, and the sweep goes on.
      if (pid > 0) running[pid] = next;
      ++next;
    }
    if (running.empty()) continue;
    int status = 0;
    pid_t done = waitpid(-1, &status, 0);
    if (done < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for: the runs still listed count as failed
    }
    auto it = running.find(done);
    // The wait takes any child of this process, so one that was not started here is passed over.
    if (it == running.end()) continue;
    Run& run = runs[it->second];
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::path dir = dirOf(it->second);
    run.output = ReadFile(dir / "output.txt");
    std::string report = ReadFile(dir / "report.json");
    // With exceptions off, broken or cut-off JSON gives a discarded value, stored as null below.
    run.report = nlohmann::json::parse(report, nullptr, false);
    if (run.report.is_discarded()) run.report = nullptr;
    running.erase(it);
  }
  return runs;
}

}  // namespace dashra
