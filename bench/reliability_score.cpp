// The score server's figures under hostile clients and a failing database, each printed as one
// Markdown section (what was done, the figures, the bar, PASS or FAIL); the exit status is 1 when
// the bar fails. One measure per run, named on the command line:
//
//   slow-clients          1000 clients sending a byte a second beside a paced normal load
//   connections           10 000 silent connections beside a normal load, then the cap
//   oversized             clients announcing a gigabyte and sending as fast as they can
//   metacharacters        hostile text in every text field, on SQLite and on PostgreSQL
//   full-disk DIR [CMD]   SQLite in DIR (a small file system) until it is full; CMD makes room.
//                         Without DIR a file-size limit on the server stands for the full disk.
//   postgres-restart      PostgreSQL restarted amid posts
//
// The server is the real program, started as its tests start it, on loopback.

#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "ScoreLoad.hpp"
#include "online/ScoreProtocol.hpp"
#include "support/FormBody.hpp"
#include "support/RawConnection.hpp"
#include "support/ScoreServerProcess.hpp"
#include "support/ThrowawayPostgres.hpp"

namespace dashra::bench {
namespace {

namespace P = ScoreProtocol;
namespace fs = std::filesystem;
using testing::FormBody;
using testing::RawConnection;
using testing::ScoreServerProcess;
using testing::ThrowawayPostgres;
using Clock = std::chrono::steady_clock;

// What a normal client must see beside the hostile ones, on loopback.
constexpr double normalP99BarMs = 20;

// Uses the steady clock, so an adjustment of the system time during a measure cannot distort the
// durations. The result keeps its fraction: 1500 ms gives 1.5.
double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The report of one measure.
class Section {
 public:
  // The heading is printed as the object is made, so it stands above all lines of the measure. A
  // measure that returns early because a server did not start leaves a heading without a bar.
  explicit Section(const std::string& title) { std::printf("## %s\n\n", title.c_str()); }
  template <typename... Args>
  void Line(const char* format, Args... args) {
    // The arguments reach printf unchanged: each must match its conversion, a std::string has to
    // be passed as c_str(), and a literal percent sign must be doubled even when no arguments
    // follow.
    std::printf(format, args...);
    std::printf("\n");
  }
  // Once a bar has failed, passed_ stays false, so a later bar that is met cannot turn the
  // section's status back to success.
  void Bar(const std::string& text, bool met) {
    std::printf("\nBar: %s. **%s**\n\n", text.c_str(), met ? "PASS" : "FAIL");
    passed_ = passed_ && met;
  }
  // The value is meant to be the exit status of the process: main returns what the measure
  // returns.
  int Status() const { return passed_ ? 0 : 1; }

 private:
  bool passed_ = true;
};

// A scratch folder named after the process id, so two measures running at once do not share files.
// The measures declare it before their servers: locals are destroyed in reverse order, so the
// folder outlives the processes that write in it.
class Folder {
 public:
  Folder() : path_(fs::temp_directory_path() / ("dashra-reliability-" + std::to_string(getpid()))) {
    fs::create_directories(path_);
  }
  ~Folder() {
    // The error_code overload reports a failed removal through its argument instead of throwing a
    // filesystem error, which would end the program if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Starts a server on a port the system picks (port 0), so callers must ask server.Port() for the
// real one. The rate option is 0 because the whole load comes from one loopback address. On
// failure the reason goes to stderr and the caller gives up its measure.
bool StartServer(ScoreServerProcess& server, const std::string& database,
                 const std::vector<std::string>& extra = {}) {
  std::vector<std::string> arguments{"--listen",    "127.0.0.1:0",
                                     "--database",  database,
                                     "--schedule",  ScoreServerProcess::ShippedSchedule(),
                                     "--store-url", "https://store.example/dashra",
                                     "--rate",      "0"};
  // A caller's own options come after the common ones; the connection cap is passed this way.
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::string error;
  if (server.Start(arguments, error)) return true;
  std::fprintf(stderr, "the score server did not start: %s\n", error.c_str());
  return false;
}

// The id also serves as the name, which lets a player be found on a board that shows names:
// PostgresRestart searches the race board for "player-3;Null;" to find the player it posted as
// "player-3".
std::string PostBody(const std::string& id, std::int64_t score, int wins = 0) {
  return FormBody({{"table", std::string(P::tableScores)},
                   {"idUser", id},
                   {"name", id},
                   {"avatar", "Null"},
                   {"score", std::to_string(score)},
                   {"country", "US"},
                   {"win", std::to_string(wins)},
                   {"lose", "0"},
                   {"fail", "0"}});
}

// One reply of the server. The refusal is the X-Refused header, empty when the reply has none, and
// a default-made Answer means that no reply came.
struct Answer {
  int status = 0;  // 0: none
  std::string body;
  std::string refusal;
};

// The body must already be form-encoded; it is sent as it stands. Whether the connection is reused
// depends on the keep-alive setting the caller gave the client.
Answer Send(httplib::Client& client, std::string_view path, const std::string& body) {
  // Headers and body in one write each way, not held back for a delayed acknowledgement.
  client.set_tcp_nodelay(true);
  auto result = client.Post(std::string(path).c_str(), body, "application/x-www-form-urlencoded");
  // No reply at all (no connection, a timeout, a cut) becomes status 0 with empty texts. It
  // therefore matches neither "Done" nor an expected refusal, and the measures count it as another
  // answer or a failure. The server may still have kept such a post.
  if (!result) return {};
  return {result->status, result->body, result->get_header_value("X-Refused")};
}

// A paced normal load: two kept-alive connections, 200 requests a second, half posts and half
// board reads.
LoadResult NormalLoad(int port, std::chrono::milliseconds measured) {
  // Odd request numbers read the world board and even ones post. Since only even numbers post, n %
  // 500 takes 250 values, so each connection posts for at most 250 players. Request 1002 on
  // connection 0 posts score 1002 for "normal-0-2".
  LoadPlan plan;
  plan.port = port;
  plan.connections = 2;
  plan.measured = measured;
  plan.requestsPerSecond = 200;
  plan.next = [](int connection, std::uint64_t n) -> FormPost {
    if (n % 2) return {std::string(P::pathWorldBoard), "table=" + std::string(P::tableScores) + "&limit=50"};
    return {std::string(P::pathPostScore),
            PostBody("normal-" + std::to_string(connection) + "-" + std::to_string(n % 500),
                     static_cast<std::int64_t>(n))};
  };
  return RunLoad(plan);
}

std::string LoadFigures(const LoadResult& load) {
  char text[200];
  // The text is bounded by the buffer: snprintf would cut a longer one instead of writing past the
  // end.
  std::snprintf(text, sizeof text, "%llu answered, %llu failed, p50 %.2f ms, p99 %.2f ms",
                static_cast<unsigned long long>(load.answered), static_cast<unsigned long long>(load.failed),
                load.PercentileMs(0.5), load.PercentileMs(0.99));
  return text;
}

// Raises the soft limit on open files as far as the hard limit allows and never lowers it. With
// soft 1024, hard 4096 and 11224 wanted, the soft limit becomes 4096 and the result is false; with
// a hard limit of 65536 it becomes 11224 and the result is true.
bool RaiseFileLimit(rlim_t wanted) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = std::min(files.rlim_max, std::max(files.rlim_cur, wanted));
  setrlimit(RLIMIT_NOFILE, &files);
  return files.rlim_cur >= wanted;
}

// /metrics' gauge of the connections open.
long OpenConnections(int port) {
  // The name searched for begins with a line feed and ends with a space, so it matches a sample at
  // the start of a line, not a comment line about the gauge or a longer gauge name. The result is
  // -1 when the page did not come or lacks the gauge.
  httplib::Client client("127.0.0.1", port);
  auto result = client.Get("/metrics");
  const std::string name = "\ndashra_score_connections_open ";
  std::size_t at = result ? result->body.find(name) : std::string::npos;
  return at == std::string::npos ? -1 : std::stol(result->body.substr(at + name.size()));
}

// The same normal load runs twice, alone and then beside the slow clients, so the two rows of the
// table can be compared. Eight reader threads collect the server's answers while one thread drips
// the bytes.
int SlowClients() {
  Section section("Score server: slow clients");
  constexpr int slowCount = 1000;
  // The client ends of the sockets live in this process, so it needs a descriptor for each: 1000
  // for the slow clients and 1024 to spare.
  RaiseFileLimit(slowCount + 1024);
  Folder folder;
  ScoreServerProcess server;
  if (!StartServer(server, folder.File("scores.sqlite"))) return 1;
  const LoadResult before = NormalLoad(server.Port(), std::chrono::milliseconds(3000));

  // Each slow client sends a post's headers one byte a second, far slower than the 10 s the
  // server gives a request; it is done when the server answers and closes.
  std::vector<std::unique_ptr<RawConnection>> slow;
  // The connections are opened before the clock starts, so the time taken to open them is not part
  // of the cut times.
  for (int i = 0; i < slowCount; ++i) slow.push_back(std::make_unique<RawConnection>(server.Port()));
  const std::string request =
      "POST " + std::string(P::pathPostScore) +
      " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
      "Content-Length: 100\r\n\r\n";
  std::atomic<bool> stop{false};
  // Sized before the threads start, so no element moves while they run and each reader writes
  // elements of its own. The -1 marks a client whose reading has not ended.
  std::vector<double> cutAfter(slowCount, -1);
  std::vector<std::string> answers(slowCount);
  const auto started = Clock::now();
  std::thread sender([&] {
    // One pass sends the same byte for all clients and then sleeps. The request is over 105 bytes
    // long, so it would take more than 105 s to complete, and the 10 s timeout strikes long before
    // its end.
    for (std::size_t byte = 0; byte < request.size() && !stop; ++byte) {
      // The result of Send is ignored on purpose here: clients the server has already cut stay in
      // the list, and the remaining ones must still get their byte.
      for (auto& client : slow) client->Send(request.substr(byte, 1));
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t) {
    readers.emplace_back([&, t] {
      // The clients are dealt out in steps of eight: thread 0 reads 0, 8, 16 and so on, 125
      // clients per thread. A thread reads them one after another, so the time noted for a client
      // can include the wait for those before it.
      for (int i = t; i < slowCount; i += 8) {
        answers[static_cast<std::size_t>(i)] = slow[static_cast<std::size_t>(i)]->ReadToEnd();
        cutAfter[static_cast<std::size_t>(i)] = Since(started);
      }
    });
  }
  // After this second the slow clients have had a byte or two each and are still inside their 10
  // s, so the gauge is read while the server holds them. This second and the six measured ones
  // together stay below that timeout.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long open = OpenConnections(server.Port());
  const LoadResult during = NormalLoad(server.Port(), std::chrono::milliseconds(6000));
  // The readers are joined before stop is set. The other order would end the dripping early, and
  // the server would face silent clients instead of slow ones.
  for (auto& reader : readers) reader.join();
  stop = true;
  sender.join();

  int answered408 = 0;
  for (const std::string& answer : answers) answered408 += answer.starts_with("HTTP/1.1 408 ") ? 1 : 0;
  // The latest cut is held against 12 s: the server's timeout of 10 s and 2 s of margin.
  const double lastCut = *std::max_element(cutAfter.begin(), cutAfter.end());
  const double firstCut = *std::min_element(cutAfter.begin(), cutAfter.end());
  section.Line(
      "SQLite store, 64 request threads, request timeout 10 s. A paced normal load (2 kept-alive "
      "connections, 200 requests/s, posts and board reads) ran alone for 3 s, then for 6 s beside "
      "%d clients that each sent a post's headers one byte a second.",
      slowCount);
  section.Line("");
  section.Line("| | normal load |");
  section.Line("|---|---|");
  section.Line("| alone | %s |", LoadFigures(before).c_str());
  section.Line("| beside %d slow clients | %s |", slowCount, LoadFigures(during).c_str());
  section.Line("");
  section.Line(
      "Connections open on the server with the slow clients: %ld. Slow clients answered 408 and "
      "closed: %d of %d, %.1f s to %.1f s after their first byte.",
      open, answered408, slowCount, firstCut, lastCut);
  section.Bar("beside the slow clients no normal request fails and the p99 stays under " +
                  std::to_string(static_cast<int>(normalP99BarMs)) +
                  " ms; every slow client is answered 408 and cut within 12 s",
              during.failed == 0 && during.answered > 0 && during.PercentileMs(0.99) < normalP99BarMs &&
                  answered408 == slowCount && lastCut < 12);
  // The single | evaluates both sides, so the server is stopped and its exit status counted even
  // when the bar has already failed.
  return section.Status() | (server.Stop() == 0 ? 0 : 1);
}

// Two servers in turn. The first runs with default options and must carry 10 000 silent
// connections beside a normal load; the second is capped at that number and must refuse what comes
// on top, then serve again once the connections close.
int Connections() {
  Section section("Score server: 10 000 open connections and the connection cap");
  constexpr int count = 10000;
  constexpr int beyond = 200;
  // 10000 + 200 + 1024 = 11224 descriptors. Without them the connections would fail on the
  // client's side and the figures would say nothing about the server, so the measure reports a
  // failed bar and stops.
  if (!RaiseFileLimit(count + beyond + 1024)) {
    section.Line("The system allows fewer than %d open files to this process.", count + beyond + 1024);
    section.Bar("measured", false);
    return 1;
  }
  Folder folder;
  ScoreServerProcess server;
  if (!StartServer(server, folder.File("scores.sqlite"))) return 1;
  const auto opening = Clock::now();
  std::vector<std::unique_ptr<RawConnection>> silent;
  int failedToConnect = 0;
  for (int i = 0; i < count; ++i) {
    silent.push_back(std::make_unique<RawConnection>(server.Port()));
    failedToConnect += silent.back()->Connected() ? 0 : 1;
  }
  const double openSeconds = Since(opening);
  const long open = OpenConnections(server.Port());
  const LoadResult during = NormalLoad(server.Port(), std::chrono::milliseconds(4000));
  // Closes the first 10 000 sockets. The next batch needs their descriptors: both batches together
  // would exceed the 11224 asked for.
  silent.clear();
  const std::string log = server.Log();
  // Takes the cap from the server's own log. The phrase searched for is 10 characters long, so the
  // number starts at capAt + 10 and ends at the next space: ", at most 20000 connections" gives
  // "20000". If the phrase is absent a "?" is printed; the bar does not depend on it.
  const std::size_t capAt = log.find(", at most ");
  const std::string cap =
      capAt == std::string::npos ? "?" : log.substr(capAt + 10, log.find(' ', capAt + 10) - capAt - 10);
  const bool alive = server.Stop() == 0;

  // The cap: a server allowed `count` connections, and `beyond` more clients.
  ScoreServerProcess capped;
  if (!StartServer(capped, folder.File("capped.sqlite"), {"--max-connections", std::to_string(count)}))
    return 1;
  // Fills the second server exactly to its cap. These sockets must stay open while the extra
  // clients try, or a freed place would let one of them in.
  for (int i = 0; i < count; ++i) silent.push_back(std::make_unique<RawConnection>(capped.Port()));
  int refused503 = 0;
  int otherAnswers = 0;
  for (int i = 0; i < beyond; ++i) {
    // The extra connection is closed at the end of each turn, so the clients beyond the cap come
    // one at a time.
    RawConnection extra(capped.Port());
    const std::string answer = extra.ReadToEnd();
    // Both ends of the answer are checked: the status line at the front, and at the back the blank
    // line that closes the headers followed by the body "null". A 503 with another body counts as
    // another answer.
    if (answer.starts_with("HTTP/1.1 503 ") && answer.ends_with("\r\n\r\nnull"))
      ++refused503;
    else
      ++otherAnswers;
  }
  silent.clear();
  httplib::Client client("127.0.0.1", capped.Port());
  Answer after;
  const auto closing = Clock::now();
  // The server needs some time to notice that its connections closed, so the post is repeated
  // until it is kept. After 30 s the loop gives up; the body is then still not "Done" and the bar
  // fails.
  while (after.body != "Done" && Since(closing) < 30)
    after = Send(client, P::pathPostScore, PostBody("after", 1));
  const double recovered = Since(closing);
  const bool cappedAlive = capped.Stop() == 0;

  section.Line(
      "SQLite store, default options: the cap is 20 000 connections, fewer when the process may open "
      "fewer files (%s; here the cap was %s). %d connections opened and left silent (%.2f s to open them, %d "
      "failed to "
      "connect); the server's gauge read %ld open. Beside them, the paced normal load (2 "
      "kept-alive connections, 200 requests/s): %s.",
      "the server raises its own limit to the system's hard limit and keeps 256 descriptors spare",
      cap.c_str(), count, openSeconds, failedToConnect, open, LoadFigures(during).c_str());
  section.Line("");
  section.Line(
      "With `--max-connections %d` and %d connections open, %d more clients: %d answered 503 "
      "(\"null\", X-Refused: the server is at its %d connections) and closed, %d answered otherwise. "
      "Once the %d were closed, a post was answered \"Done\" %.2f s later.",
      count, count, beyond, refused503, count, otherAnswers, count, recovered);
  // The exit statuses of both servers are part of this condition, which is why the return below
  // adds no further check of Stop().
  section.Bar(
      "every connection is taken, the normal load has no failure and a p99 under " +
          std::to_string(static_cast<int>(normalP99BarMs)) +
          " ms, every client beyond the cap is answered 503, service resumes, the server stops cleanly",
      failedToConnect == 0 && open >= count && during.failed == 0 && during.answered > 0 &&
          during.PercentileMs(0.99) < normalP99BarMs && refused503 == beyond && after.body == "Done" &&
          alive && cappedAlive);
  return section.Status();
}

// Reads the resident memory from Linux's /proc. For a line "VmRSS:   5120 kB", substr(6) drops the
// label and stol skips the blanks and stops before the unit, giving 5120. The result is -1 when
// the process is gone or the line is missing.
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  return -1;
}

// Each of the 50 clients uses two threads, one pushing the body and one waiting for the answer,
// because the server is expected to answer while the body is still being sent.
int Oversized() {
  Section section("Score server: oversized bodies");
  constexpr int clients = 50;
  Folder folder;
  ScoreServerProcess server;
  if (!StartServer(server, folder.File("scores.sqlite"))) return 1;
  const long residentBefore = ResidentKb(server.Pid());
  // Each client announces a body of a gigabyte and pushes it as fast as the socket takes it,
  // until the answer comes (or the server closes).
  std::vector<std::uint64_t> pushed(clients, 0);
  std::vector<double> answeredAfter(clients, -1);
  std::vector<bool> refused(clients, false);
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&, c] {
      RawConnection connection(server.Port());
      const auto start = Clock::now();
      connection.Send("POST " + std::string(P::pathPostScore) +
                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000\r\n\r\n");
      std::atomic<bool> answered{false};
      // Pushing needs its own thread: a thread blocked in Send on a full socket could not see an
      // answer that has already arrived.
      std::thread pusher([&] {
        const std::string chunk(65536, 'a');
        // The total grows by whole chunks that were sent. If no answer came, the loop would end
        // after 15259 chunks, at 1000013824 bytes, just past the announced length.
        while (!answered && pushed[static_cast<std::size_t>(c)] < 1000000000ULL) {
          if (!connection.Send(chunk)) return;
          pushed[static_cast<std::size_t>(c)] += chunk.size();
        }
      });
      // Twelve bytes are exactly "HTTP/1.1 413", so the time is taken as soon as the status is
      // known, without waiting for the rest of the answer.
      const std::string answer = connection.Read(12);
      answered = true;
      answeredAfter[static_cast<std::size_t>(c)] = Since(start);
      refused[static_cast<std::size_t>(c)] = answer.starts_with("HTTP/1.1 413");
      // Reads what is left before joining the pusher. The join has to come before the end of this
      // scope, because the pusher still uses the connection and the flag by reference.
      connection.ReadToEnd();
      pusher.join();
    });
  }
  for (auto& thread : threads) thread.join();
  // Taken after all clients have finished, so it shows the memory the server still holds, not its
  // peak during the pushing.
  const long residentAfter = ResidentKb(server.Pid());
  httplib::Client client("127.0.0.1", server.Port());
  const Answer after = Send(client, P::pathPostScore, PostBody("after", 1));
  const int refusedCount = static_cast<int>(std::count(refused.begin(), refused.end(), true));
  const std::uint64_t mostPushed = *std::max_element(pushed.begin(), pushed.end());
  const double slowest = *std::max_element(answeredAfter.begin(), answeredAfter.end());
  section.Line(
      "%d clients at once each announced a 1 GB body (Content-Length: 1000000000) and sent it as fast "
      "as their socket took it. Answered 413 before the body: %d of %d, the slowest %.3f s after its "
      "headers. The most any client pushed into its socket before the answer (loopback socket "
      "buffers included): %.1f MB of the 1000 MB. Server resident memory %ld KB before, %ld KB after. "
      "A post after them: %s.",
      clients, refusedCount, clients, slowest, static_cast<double>(mostPushed) / 1e6, residentBefore,
      residentAfter, after.body == "Done" ? "answered Done" : "NOT answered");
  // The limits in numbers: 10000000 bytes are 1 % of the announced 1000000000, and 50 * 1024 is 50
  // MB in the KB that ResidentKb returns.
  section.Bar(
      "every client is answered 413 having pushed under 1 % of its body, the server's memory grows by "
      "less than 50 MB, and it serves on",
      refusedCount == clients && mostPushed < 10000000ULL && residentAfter - residentBefore < 50 * 1024 &&
          after.body == "Done");
  return section.Status() | (server.Stop() == 0 ? 0 : 1);
}

// The hostile text: pieces every SQL dialect and form parser treats specially, alone and paired.
std::vector<std::string> HostileTexts() {
  // The NUL is built with a length because the literal "\0" would convert to an empty string.
  // "\\0" is different: a backslash and a zero. "%00" is those three characters, which would
  // become a NUL only if the server decoded the form twice.
  const std::vector<std::string> pieces = {"'",
                                           "''",
                                           "\"",
                                           "`",
                                           ";",
                                           "--",
                                           "/*",
                                           "*/",
                                           "\\",
                                           "%",
                                           "_",
                                           "$1",
                                           "?",
                                           ":name",
                                           "@v",
                                           "\\0",
                                           "%00",
                                           "+",
                                           "&",
                                           "=",
                                           "Zoë",
                                           "李",
                                           "\xF0\x9F\x8F\x83",
                                           "\xE2\x80\xAE",
                                           std::string(1, '\0'),
                                           "\n",
                                           "\t",
                                           "OR 1=1",
                                           "); DROP TABLE players;"};
  // Duplicates have to go because each text is also used as a player id: the same id twice would
  // be two kept posts but one row, and the check that rows equal kept posts would fail.
  std::set<std::string> texts;  // "'" then "''" is "''" then "'"
  // Each pair is made in both orders, as a mark that opens a quote or comment acts differently
  // before and after another. 29 pieces give 841 pairs, and the set keeps the distinct ones.
  for (const std::string& a : pieces)
    for (const std::string& b : pieces) texts.insert("x" + a + b);
  return {texts.begin(), texts.end()};
}

// Rows read straight from the store: id → (name, avatar).
using Stored = std::map<std::string, std::pair<std::string, std::string>>;

// Opens the file read-only beside the running server and adds each row under its player id. The
// result is false when the file cannot be opened.
bool ReadSqlite(const std::string& path, Stored& rows) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT id_user, name, avatar FROM players", -1, &statement, nullptr);
  auto column = [&](int i) {
    // The bytes are copied with their length. Treating the column as a C string would cut a value
    // at an embedded NUL and hide a difference from what was posted.
    return std::string(reinterpret_cast<const char*>(sqlite3_column_blob(statement, i)),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement, i)));
  };
  while (sqlite3_step(statement) == SQLITE_ROW) rows[column(0)] = {column(1), column(2)};
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return true;
}

// When no connection can be made the query yields no usable result, so ok is false and the loop is
// skipped. PQclear accepts a null result, and PQfinish must be called even for a connection that
// failed.
bool ReadPostgres(const std::string& url, Stored& rows) {
  PGconn* connection = PQconnectdb(url.c_str());
  PGresult* result = PQexec(connection, "SELECT id_user, name, avatar FROM players");
  const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
  for (int i = 0; ok && i < PQntuples(result); ++i) {
    auto value = [&](int column) {
      return std::string(PQgetvalue(result, i, column),
                         static_cast<std::size_t>(PQgetlength(result, i, column)));
    };
    rows[value(0)] = {value(1), value(2)};
  }
  PQclear(result);
  PQfinish(connection);
  return ok;
}

// Each post falls into exactly one of kept, refused and otherAnswers. wronglyRefused is a part of
// refused, and the two verbatim counts can reach kept at most; the bar asks that they equal it.
struct MetacharacterFigures {
  int posts = 0, kept = 0, refused = 0;
  int returnedVerbatim = 0, storedVerbatim = 0;
  int wronglyRefused = 0;  // refused though it held no ';' and no control character
  int otherAnswers = 0;
  std::size_t rows = 0;
};

// Posts the texts one at a time, remembers what was kept, and at the end compares it with the rows
// that read fetches from the database, bypassing the server. The database must start empty, since
// the caller compares the number of rows with the posts kept.
MetacharacterFigures PostHostile(int port, const std::function<bool(Stored&)>& read) {
  MetacharacterFigures figures;
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  std::map<std::string, std::pair<std::string, std::string>> expected;
  std::int64_t score = 0;
  // The cast matters where char is signed: the first byte of "ë", 0xC3, would be -61, less than
  // 0x20, and ordinary UTF-8 letters would count as control characters.
  auto lineSafe = [](const std::string& text) {
    return text.find(';') == std::string::npos && std::none_of(text.begin(), text.end(), [](char c) {
             return static_cast<unsigned char>(c) < 0x20;
           });
  };
  // Each text as the player id, as the name, and in a picture address, each post the new best
  // score so that the world board's first row is that post.
  for (const std::string& text : HostileTexts()) {
    for (int field = 0; field < 3; ++field) {
      // The score doubles as a serial number, read here before it is raised. For the first text
      // the ids are the text itself, "id-1" and "id-2", with scores 1, 2 and 3, so no two posts
      // share a row.
      const std::string id = field == 0 ? text : "id-" + std::to_string(score);
      const std::string name = field == 1 ? text : "name";
      const std::string avatar = field == 2 ? "https://p.example/" + text : "Null";
      ++score;
      ++figures.posts;
      const Answer answer = Send(client, P::pathPostScore,
                                 FormBody({{"table", std::string(P::tableScores)},
                                           {"idUser", id},
                                           {"name", name},
                                           {"avatar", avatar},
                                           {"score", std::to_string(score)},
                                           {"country", "US"},
                                           {"win", "0"},
                                           {"lose", "0"},
                                           {"fail", "0"}}));
      if (answer.status == 200 && answer.body == "Done") {
        ++figures.kept;
        // Remembered only for kept posts, so the final comparison asks nothing of the refused
        // ones.
        expected[id] = {name, avatar};
        const Answer board =
            Send(client, P::pathWorldBoard, "table=" + std::string(P::tableScores) + "&limit=1");
        // A board row starts with name, picture and score, each followed by ";". The first post
        // with a plain name has to come back as "name;Null;1;" and so on. A ";" inside a text
        // would shift these fields.
        if (board.body.starts_with(name + ";" + avatar + ";" + std::to_string(score) + ";"))
          ++figures.returnedVerbatim;
      } else if (answer.status == 400 && answer.body == "null" && !answer.refusal.empty()) {
        ++figures.refused;
        // A space in a picture address is also accepted as a reason to refuse: a text with "OR
        // 1=1" may be refused in the picture field but not as an id or a name.
        if (lineSafe(text) && !(field == 2 && text.find(' ') != std::string::npos)) ++figures.wronglyRefused;
      } else {
        ++figures.otherAnswers;
      }
    }
  }
  Stored stored;
  // If the database cannot be read, rows and storedVerbatim stay 0, and the caller's comparison
  // with the kept posts fails the bar.
  if (!read(stored)) return figures;
  figures.rows = stored.size();
  for (const auto& [id, values] : expected) {
    auto found = stored.find(id);
    if (found != stored.end() && found->second == values) ++figures.storedVerbatim;
  }
  return figures;
}

int Metacharacters() {
  Section section("Score server: SQL metacharacters in every field");
  Folder folder;
  ThrowawayPostgres postgres;
  std::string error;
  if (!postgres.Start(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string sqlitePath = folder.File("scores.sqlite");
  // Ties the address given to the server to the function that reads the same database directly, so
  // one loop serves both kinds of store.
  struct Store {
    const char* name;
    std::string database;
    std::function<bool(Stored&)> read;
  };
  const Store stores[] = {
      {"SQLite", sqlitePath, [&](Stored& rows) { return ReadSqlite(sqlitePath, rows); }},
      {"PostgreSQL", postgres.Url(), [&](Stored& rows) { return ReadPostgres(postgres.Url(), rows); }},
  };
  section.Line(
      "%zu texts (pairs of quotes, backslashes, comment and statement marks, SQL and libpq "
      "parameter marks, percent and underscore, NUL, tab and line feed, 2-, 3- and 4-byte UTF-8, a "
      "right-to-left mark, `); DROP TABLE players;`) each posted as the player id, as the name and in "
      "the picture address (three posts each). A kept post's name and picture are read back on the "
      "world board at once; at the end every row is read straight from the database. A refused post "
      "must hold `;` (the answer's field separator) or a control character.",
      HostileTexts().size());
  section.Line("");
  section.Line(
      "| store | posts | kept | refused | wrongly refused | returned verbatim | stored verbatim | rows | "
      "other answers |");
  section.Line("|---|---|---|---|---|---|---|---|---|");
  bool met = true;
  for (const Store& store : stores) {
    // Each store gets a server of its own, stopped before the next starts. PostHostile reads the
    // database before that stop, while the server is still running.
    ScoreServerProcess server;
    if (!StartServer(server, store.database)) return 1;
    const MetacharacterFigures f = PostHostile(server.Port(), store.read);
    const bool stopped = server.Stop() == 0;
    section.Line("| %s | %d | %d | %d | %d | %d | %d | %zu | %d |", store.name, f.posts, f.kept, f.refused,
                 f.wronglyRefused, f.returnedVerbatim, f.storedVerbatim, f.rows, f.otherAnswers);
    // kept + refused == posts leaves no room for other answers, and f.kept > 0 keeps a server that
    // refuses all posts from passing. met carries a failure on one store over to the final
    // verdict.
    met = met && stopped && f.kept > 0 && f.kept + f.refused == f.posts && f.wronglyRefused == 0 &&
          f.returnedVerbatim == f.kept && f.storedVerbatim == f.kept &&
          f.rows == static_cast<std::size_t>(f.kept);
  }
  section.Bar(
      "on both stores every kept post is returned and stored byte for byte, one row each, and only "
      "texts with `;` or a control character are refused",
      met);
  return section.Status();
}

// Fills the store with new players until posts are refused, checks what still answers, makes room
// and posts again, then opens the file itself to see whether each accepted post is there.
int FullDisk(const std::string& dir, const std::string& makeRoom) {
  const bool fileSystem = !dir.empty();
  Section section("Score server: a full disk under SQLite");
  Folder folder;
  const std::string database = fileSystem ? dir + "/scores.sqlite" : folder.File("scores.sqlite");
  ScoreServerProcess server;
  rlimit own{};
  // The present limit is kept for two later uses: restoring this process after the server has
  // started, and lifting the limit on the server.
  getrlimit(RLIMIT_FSIZE, &own);
  if (!fileSystem) {
    rlimit small = own;
    // Only the soft limit is lowered, so it can be raised again without privileges. The server
    // inherits it at its start. It applies to each file separately: none that the server writes
    // can grow beyond 2097152 bytes.
    small.rlim_cur = 2 * 1024 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  const bool started = StartServer(server, database);
  // Restored before the result of the start is looked at, so this process is back at its own limit
  // on both paths.
  setrlimit(RLIMIT_FSIZE, &own);
  if (!started) return 1;

  httplib::Client client("127.0.0.1", server.Port());
  client.set_keep_alive(true);
  std::vector<std::string> accepted;
  std::map<std::string, int> answers;  // "status reason" → count
  int n = 0;
  int firstRefusal = -1;
  int refusedCount = 0;
  // The refusals need not follow one another. The second condition ends the loop when the disk
  // does not fill; with no refusal at all the bar then fails.
  while (refusedCount < 500 && n < 200000) {
    // A new player for each post makes the store grow by a row; posts for a known player could
    // reuse its room and might not fill the disk.
    const std::string id = "player-" + std::to_string(++n);
    const Answer answer = Send(client, P::pathPostScore, PostBody(id, n));
    // The key is the status with the body for a 200 and with the refusal reason otherwise, such as
    // "200 Done". The final check compares these keys word for word, so a changed reason text on
    // the server fails the bar.
    ++answers[std::to_string(answer.status) + " " + (answer.status == 200 ? answer.body : answer.refusal)];
    if (answer.body == "Done") {
      accepted.push_back(id);
    } else {
      ++refusedCount;
      if (firstRefusal < 0) firstRefusal = n;
    }
  }
  const int whileFull = n;
  // Asked before room is made, so both answers show how the server behaves while it is still full.
  httplib::Client health("127.0.0.1", server.Port());
  auto healthz = health.Get("/healthz");
  auto board =
      health.Post(std::string(P::pathWorldBoard).c_str(), "table=" + std::string(P::tableScores) + "&limit=1",
                  "application/x-www-form-urlencoded");

  if (fileSystem) {
    // A failing command is reported but does not end the measure: the posts that follow show
    // whether there is room.
    if (std::system(makeRoom.c_str()) != 0)
      std::fprintf(stderr, "making room failed: %s\n", makeRoom.c_str());
  } else {
    rlimit lifted = own;
    // prlimit changes the limit of the running server, which has to recover without a restart.
    prlimit(server.Pid(), RLIMIT_FSIZE, &lifted, nullptr);
  }
  int acceptedAfter = 0;
  constexpr int after = 1000;
  for (int i = 0; i < after; ++i) {
    // The numbering goes on from the first phase, so these are new players too, and one list of
    // accepted ids covers both phases.
    const std::string id = "player-" + std::to_string(++n);
    if (Send(client, P::pathPostScore, PostBody(id, n)).body == "Done") {
      ++acceptedAfter;
      accepted.push_back(id);
    }
  }
  // The server is stopped before the file is opened, so the checks below see the state it left
  // behind.
  const bool stopped = server.Stop() == 0;

  sqlite3* db = nullptr;
  std::string integrity = "(not read)";
  long found = 0;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    // A sound database yields the single row "ok"; a damaged one yields descriptions of its
    // problems, of which the first is reported. If the file cannot be opened, the text stays "(not
    // read)" and the bar fails.
    if (sqlite3_step(statement) == SQLITE_ROW)
      integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT 1 FROM players WHERE id_user = ?", -1, &statement, nullptr);
    for (const std::string& id : accepted) {
      sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      found += sqlite3_step(statement) == SQLITE_ROW ? 1 : 0;
      // The statement must be reset before the next id can be bound; SQLite refuses to bind to one
      // that is still being stepped.
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
  }
  // The text put together for the first argument is a temporary, but it lives until the whole call
  // is done, so its c_str() is valid while the line is printed.
  section.Line("%s Posts of new players until 500 were refused, then room was made (%s) and %d more posts.",
               fileSystem
                   ? ("The SQLite file on a small file system of its own (" + dir + ").").c_str()
                   : "A file-size limit of 2 MB on the server process stood for the full disk (no file "
                     "system could be mounted).",
               fileSystem ? makeRoom.c_str() : "the limit lifted", after);
  section.Line("");
  section.Line("- first refusal at post %d; %d posts sent before room was made, %d of them refused",
               firstRefusal, whileFull, refusedCount);
  for (const auto& [what, count] : answers) section.Line("- answered `%s`: %d", what.c_str(), count);
  section.Line("- while full: /healthz %d, the world board %d", healthz ? healthz->status : 0,
               board ? board->status : 0);
  section.Line("- after room was made: %d of %d posts accepted", acceptedAfter, after);
  section.Line("- afterwards: integrity_check `%s`; posts answered Done found in the file: %ld of %zu",
               integrity.c_str(), found, accepted.size());
  bool onlyDoneOr507 = true;
  for (const auto& [what, count] : answers)
    onlyDoneOr507 = onlyDoneOr507 && (what == "200 Done" || what == "507 the server has no room on its disk");
  section.Bar(
      "every refusal is 507 with its reason and nothing else fails, the boards and /healthz answer while "
      "full, every post is accepted once there is room, integrity_check is ok and every accepted post is "
      "in the file",
      refusedCount > 0 && onlyDoneOr507 && acceptedAfter == after && integrity == "ok" &&
          found == static_cast<long>(accepted.size()) && healthz && healthz->status == 200 && board &&
          board->status == 200 && stopped);
  return section.Status();
}

// Eight clients post wins without a pause while the database goes down and comes back. Each
// client's own count of "Done" is then compared with the wins in the database, which shows both
// lost posts and posts kept without a "Done".
int PostgresRestart() {
  Section section("Score server: a PostgreSQL restart amid posts");
  ThrowawayPostgres postgres;
  std::string error;
  ThrowawayPostgres::Options options;
  // With durable commits, "Done" stands for a commit that PostgreSQL has put on the disk, which is
  // the promise this measure tests.
  options.durable = true;
  if (!postgres.Start(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  ScoreServerProcess server;
  if (!StartServer(server, postgres.Url())) return 1;
  constexpr int posters = 8;
  constexpr auto down = std::chrono::milliseconds(2000);
  struct Tally {
    int done = 0, refused = 0, other = 0;
    double firstRefusal = -1, lastRefusal = -1;
  };
  // Sized before the threads start: each of them holds a reference to its own element, which
  // growth of the vector would invalidate.
  std::vector<Tally> tallies(posters);
  std::atomic<bool> stop{false};
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int p = 0; p < posters; ++p) {
    threads.emplace_back([&, p] {
      httplib::Client client("127.0.0.1", server.Port());
      client.set_keep_alive(true);
      Tally& tally = tallies[static_cast<std::size_t>(p)];
      while (!stop) {
        // The player and score stay the same and each post brings one win, so the player's total
        // of wins counts the posts that were kept.
        const Answer answer = Send(client, P::pathPostScore, PostBody("player-" + std::to_string(p), 1, 1));
        if (answer.status == 200 && answer.body == "Done") {
          ++tally.done;
        } else if (answer.status == 503 && answer.body == "null" && answer.refusal == "the database failed") {
          ++tally.refused;
          const double at = Since(start);
          // A negative time means no refusal yet, so the first one is noted once while lastRefusal
          // moves on with each refusal.
          if (tally.firstRefusal < 0) tally.firstRefusal = at;
          tally.lastRefusal = at;
        } else {
          ++tally.other;
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  // Taken on the same clock as the refusals, so the times of the restart and of the refusals can
  // be subtracted from each other.
  const double restartAt = Since(start);
  const bool restarted = postgres.Restart(down, error);
  const double backAt = Since(start);
  std::this_thread::sleep_for(std::chrono::seconds(4));
  stop = true;
  // The tallies are plain numbers without a lock, so they may be read only after the threads have
  // ended.
  for (auto& thread : threads) thread.join();

  // The race board holds each player's wins: one a post kept.
  httplib::Client client("127.0.0.1", server.Port());
  const Answer race = Send(client, P::pathRaceBoard, "table=" + std::string(P::tableScores) + "&limit=50");
  int done = 0, refused = 0, other = 0, lost = 0, keptUnanswered = 0;
  // The large start value gives way to any real time in std::min. It stays, and is printed, when
  // no client was refused.
  double firstRefusal = 1e9, lastRefusal = -1;
  for (int p = 0; p < posters; ++p) {
    const Tally& tally = tallies[static_cast<std::size_t>(p)];
    done += tally.done;
    refused += tally.refused;
    other += tally.other;
    if (tally.firstRefusal >= 0) firstRefusal = std::min(firstRefusal, tally.firstRefusal);
    lastRefusal = std::max(lastRefusal, tally.lastRefusal);
    // A race board row holds the name, the picture and then the wins: "player-3;Null;57" gives 57,
    // since stoi stops at the first character that is not a digit. A player missing from the board
    // counts as 0 wins, so all its posts answered Done are lost.
    const std::string prefix = "player-" + std::to_string(p) + ";Null;";
    const std::size_t at = race.body.find(prefix);
    const int wins = at == std::string::npos ? 0 : std::stoi(race.body.substr(at + prefix.size()));
    // Compared player by player, so a surplus of one cannot hide a loss of another. With 120
    // answered Done and 121 wins, lost gains 0 and keptUnanswered 1; with 119 wins, lost gains 1.
    lost += std::max(0, tally.done - wins);
    keptUnanswered += std::max(0, wins - tally.done);
  }
  const bool stopped = server.Stop() == 0;
  section.Line(
      "PostgreSQL with fsync and synchronous commits on; %d clients each posting one player's win "
      "after another on a kept-alive connection. At %.1f s PostgreSQL was shut down (fast shutdown: "
      "sessions cut) and started again %.1f s later (up at %.1f s); the posts went on until %.1f s.",
      posters, restartAt, std::chrono::duration<double>(down).count(), backAt, backAt + 4);
  section.Line("");
  section.Line("- answered Done: %d; refused 503 \"the database failed\": %d; any other answer: %d", done,
               refused, other);
  // When the last refusal came before PostgreSQL was back the difference is negative, and 0.00 s
  // is printed.
  section.Line("- refusals from %.2f s to %.2f s; posts kept again %.2f s after PostgreSQL was back",
               firstRefusal, lastRefusal, std::max(0.0, lastRefusal - backAt));
  section.Line(
      "- posts answered Done but missing from the database: %d; kept though refused (cut with the "
      "session): %d",
      lost, keptUnanswered);
  // refused > 0 makes sure the restart really struck the posts: a run without a single refusal
  // would not have tested it. Posts kept without a "Done" are reported but do not fail the bar.
  section.Bar(
      "no post answered Done is lost, every other answer is the 503 refusal, posts are kept again within "
      "2 s of PostgreSQL's return",
      restarted && lost == 0 && other == 0 && refused > 0 && lastRefusal - backAt < 2 && stopped);
  if (!restarted) std::fprintf(stderr, "%s\n", error.c_str());
  return section.Status();
}

}  // namespace
}  // namespace dashra::bench

// Runs one measure and returns its result: 0 when the bar is met, 1 when it fails or the measure
// cannot run. A missing or unknown name prints the usage and returns 2, so a caller can tell a
// mistyped command from a failed bar.
int main(int argc, char** argv) {
  using namespace dashra::bench;
  const std::string measure = argc > 1 ? argv[1] : "";
  if (measure == "slow-clients") return SlowClients();
  if (measure == "connections") return Connections();
  if (measure == "oversized") return Oversized();
  if (measure == "metacharacters") return Metacharacters();
  // Both arguments may be left out. An empty folder name selects the file-size limit, and the
  // command is then not used.
  if (measure == "full-disk") return FullDisk(argc > 2 ? argv[2] : "", argc > 3 ? argv[3] : "");
  if (measure == "postgres-restart") return PostgresRestart();
  std::fprintf(stderr,
               "usage: reliability_score slow-clients|connections|oversized|metacharacters|"
               "full-disk [DIR CMD]|postgres-restart\n");
  return 2;
}
