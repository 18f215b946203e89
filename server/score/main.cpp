// dashra-score-server: see ServerOptions::Usage() and README.md.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <thread>

#include "FlagPictures.hpp"
#include "PostgresScoreStore.hpp"
#include "Schedule.hpp"
#include "ScoreServer.hpp"
#include "ServerLog.hpp"
#include "ServerOptions.hpp"

using namespace dashra::score;

int main(int argc, char** argv) {
  std::vector<std::string> errors;
  auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), errors);
  if (!options) {
    for (const std::string& error : errors) std::cerr << "dashra-score-server: " << error << "\n";
    std::cerr << "Run dashra-score-server --help for the options.\n";
    return 2;
  }
  if (options->help) {
    std::cout << ServerOptions::Usage();
    return 0;
  }

  auto schedule = Schedule::Load(options->schedule, errors);
  if (!schedule) {
    for (const std::string& error : errors) std::cerr << "dashra-score-server: schedule " << error << "\n";
    return 1;
  }
  FlagPictures flags;
  std::string error;
  if (!flags.Check(error)) {
    std::cerr << "dashra-score-server: " << error << "\n";
    return 1;
  }
  // SIGTERM and SIGINT are taken by one thread that stops the server; the store's threads and
  // the request threads (started below, inheriting this mask) never see them. A peer that hangs
  // up must not kill the process.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // A file-size limit reached while writing the database fails that write (the post is refused)
  // instead of killing the server.
  signal(SIGXFSZ, SIG_IGN);
  // Every open connection is a descriptor: take all the system allows.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  auto store = ScoreStore::Open(options->database, options->store, error);
  if (!store) {
    std::cerr << "dashra-score-server: database " << PostgresScoreStore::Redacted(options->database) << ": "
              << error << "\n";
    return 1;
  }

  ScoreServer server(*options, std::move(store), std::move(*schedule), std::move(flags));
  if (!server.Bind(error)) {
    std::cerr << "dashra-score-server: " << error << "\n";
    return 1;
  }
  std::string host = options->host.find(':') != std::string::npos ? "[" + options->host + "]" : options->host;
  std::cout << "listening on " << host << ":" << server.Port() << std::endl;
  ServerLog::Event("listening on " + host + ":" + std::to_string(server.Port()) + ", at most " +
                   std::to_string(server.ConnectionCap()) + " connections, database " +
                   PostgresScoreStore::Redacted(options->database));

  std::thread stopper([&server, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Logged once the listening socket is closed, so the line tells that no new connection is
    // taken.
    server.Stop();
    ServerLog::Event(std::string("stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                     ": finishing the requests in flight");
  });
  bool served = server.Run();
  if (!served) {
    ServerLog::Event("the listening socket failed");
    kill(getpid(), SIGTERM);  // ends the stopping thread's wait
  }
  stopper.join();
  ServerLog::Event("stopped");
  return served ? 0 : 1;
}
