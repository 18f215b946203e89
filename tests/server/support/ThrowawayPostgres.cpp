/*
 * Creates a database cluster in a temporary folder and runs its postmaster as a child process.
 * Start finds the programs, makes the folder, runs initdb through RunTool and then tries Launch on
 * up to five ports; Restart calls Launch again with the same port and data. Launch can return true
 * for a postmaster that has already ended, so both callers check Running() afterwards. initdb and
 * the postmaster append to one log, whose text is put into the error messages.
 */
#include "ThrowawayPostgres.hpp"

#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace dashra::testing {

namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

// The folder of initdb and postgres: Debian keeps them per version under /usr/lib/postgresql.
std::string FindBinDir() {
  std::string best;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
    // The greatest path as text wins: with folders 15 and 16 both complete, the one under 16 is
    // returned. If the parent folder is missing the loop does not run, and the empty result makes
    // Start fail.
    fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "postgres") && bin.string() > best)
      best = bin.string();
  }
  return best;
}

// The user the cluster runs as: ourselves, or "nobody" when we are root.
std::optional<std::pair<uid_t, gid_t>> ClusterUser() {
  if (geteuid() != 0) return std::nullopt;
  passwd* nobody = getpwnam("nobody");
  if (!nobody) return std::nullopt;
  return std::make_pair(nobody->pw_uid, nobody->pw_gid);
}

// A loopback port nobody listens on now.
int FreePort() {
  int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // Port 0 asks the kernel to pick a free port, and getsockname reads back which one. Closing the
  // probe releases it for the postmaster. The result is 0 if either call fails.
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(probe);
  return port;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

ThrowawayPostgres::~ThrowawayPostgres() {
  if (postmaster_.Running()) {
    postmaster_.Signal(SIGQUIT);  // immediate shutdown: nothing in it is kept
    if (!postmaster_.Wait(std::chrono::seconds(20))) postmaster_.Signal(SIGKILL);
  }
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

bool ThrowawayPostgres::RunTool(const std::string& tool, const std::vector<std::string>& arguments,
                                std::string& error) {
  std::vector<std::string> command{binDir_ + "/" + tool};
  command.insert(command.end(), arguments.begin(), arguments.end());
  // The first tool run creates the log, which is why Launch can open it without O_CREAT. It is
  // opened here, in the parent, so a child running as another user writes through the descriptor
  // and needs no rights to the file.
  int log = open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  ChildProcess::Options options;
  options.outputFd = log;
  options.logFd = log;
  options.user = ClusterUser();
  int status = ChildProcess::Run(command, options, std::chrono::seconds(120), error);
  close(log);
  if (status != 0) {
    error = tool + " failed (" + (error.empty() ? "status " + std::to_string(status) : error) + "):\n" +
            ReadFile(logPath_);
    return false;
  }
  return true;
}

bool ThrowawayPostgres::Start(const Options& options, std::string& error) {
  binDir_ = FindBinDir();
  if (binDir_.empty()) {
    error =
        "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb); scripts/install-deps.sh installs "
        "it";
    return false;
  }
  char folder[] = "/tmp/dashra-pg-XXXXXX";
  if (!mkdtemp(folder)) {
    error = std::string("mkdtemp: ") + std::strerror(errno);
    return false;
  }
  folder_ = folder;
  logPath_ = folder_ + "/log";
  auto user = ClusterUser();
  // Has to come before initdb, which runs as this same user and must create the data folder
  // inside.
  if (user && chown(folder, user->first, user->second) != 0) {
    error = std::string("chown: ") + std::strerror(errno);
    return false;
  }
  chmod(folder, 0700);
  // The user name given here is the one that Launch's probe and Url log in with, so the three must
  // stay the same.
  if (!RunTool("initdb",
               {"-D", folder_ + "/data", "-A", "trust", "-U", "dashra", "-E", "UTF8", "--locale=C",
                "--no-sync", "--no-instructions"},
               error)) {
    return false;
  }
  // Kept in a member because Restart launches again without being given any options.
  durable_ = options.durable;
  // A port taken between FreePort and the postmaster's bind makes it exit: try another.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreePort();
    if (!Launch(error)) return false;
    // A true Launch with no running postmaster means it exited early, so the next round picks a
    // new port.
    if (postmaster_.Running()) return true;
  }
  error = "PostgreSQL did not start:\n" + ReadFile(logPath_);
  return false;
}

bool ThrowawayPostgres::Launch(std::string& error) {
  const std::string durable = durable_ ? "on" : "off";
  int log = open(logPath_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ChildProcess::Options childOptions;
  childOptions.outputFd = log;
  childOptions.logFd = log;
  childOptions.user = ClusterUser();
  // The -k option puts the Unix socket in the cluster's own folder, which the cluster's user can
  // write to, instead of the default place.
  bool started = postmaster_.Start(
      {binDir_ + "/postgres", "-D", folder_ + "/data", "-h", "127.0.0.1", "-p", std::to_string(port_), "-k",
       folder_, "-c", "fsync=" + durable, "-c", "synchronous_commit=" + durable, "-c",
       "full_page_writes=" + durable, "-c", "max_connections=200", "-c", "shared_buffers=32MB"},
      childOptions, error);
  close(log);
  if (!started) return false;
  const std::string probe = "host=127.0.0.1 port=" + std::to_string(port_) + " dbname=postgres user=dashra";
  auto deadline = SteadyClock::now() + std::chrono::seconds(60);
  while (SteadyClock::now() < deadline && postmaster_.Running()) {
    // PQping only asks whether the server accepts connections; while it is still starting up the
    // answer differs and the loop goes on.
    if (PQping(probe.c_str()) == PQPING_OK) return true;
    // Also serves as the pause between probes: up to 20 ms, cut short if the postmaster ends.
    if (postmaster_.Wait(std::chrono::milliseconds(20))) return true;  // it ended: the port was taken
  }
  if (postmaster_.Running()) {
    postmaster_.Signal(SIGKILL);
    postmaster_.Wait(std::chrono::seconds(10));
    error = "PostgreSQL did not accept connections within 60 s:\n" + ReadFile(logPath_);
    return false;
  }
  // Reached when the loop stopped because the postmaster was no longer running; the callers find
  // that out through Running().
  return true;
}

bool ThrowawayPostgres::Restart(std::chrono::milliseconds down, std::string& error) {
  postmaster_.Signal(SIGINT);  // fast shutdown: sessions are cut, committed work is kept
  if (!postmaster_.Wait(std::chrono::seconds(60))) {
    error = "PostgreSQL did not stop within 60 s:\n" + ReadFile(logPath_);
    return false;
  }
  // Counted from the moment the old postmaster has ended, so clients see an outage of `down` plus
  // the time to start up.
  std::this_thread::sleep_for(down);
  // port_ is left as it was, so an address taken from Url earlier still works after the restart.
  if (!Launch(error)) return false;
  // Unlike Start, this does not move to another port when the postmaster exits early, since
  // clients hold the old address.
  if (!postmaster_.Running()) {
    error = "PostgreSQL did not start again:\n" + ReadFile(logPath_);
    return false;
  }
  return true;
}

std::string ThrowawayPostgres::Url() const {
  // Holds a usable port only after Start has succeeded. The postgres database named here is one
  // that initdb creates.
  return "postgresql://dashra@127.0.0.1:" + std::to_string(port_) + "/postgres";
}

}  // namespace dashra::testing
