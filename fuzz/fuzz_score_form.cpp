// A request to the score server, as httplib hands it to the handlers: the first line is the
// method and the target ("POST /VelmorDashra/Velmor/SQL/PostScoreTV.php"), the rest the body.
// The form is parsed on its own and then the request is answered by the server's handlers, with
// a real SQLite store (made once per process in a folder of its own) and the shipped schedule.
// Any request is answered, never a crash: a refusal is "null" with a status of 400 and above and
// its reason, a post kept is "Done".

#include <httplib.h>
#include <signal.h>

#include <cerrno>

#include "FormFields.hpp"
#include "FuzzInput.hpp"
#include "ScoreServer.hpp"
#include "ServerLog.hpp"
#include "SqliteScoreStore.hpp"
#include "online/ScoreProtocol.hpp"

using namespace dashra;
using namespace dashra::score;

namespace {

class Server {
 public:
  Server() {
    ServerLog::SetQuiet(true);
    // libFuzzer ends a process without its destructors on most paths: the folders of ended
    // processes (named by their ids) are removed by the next one.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(entry.path(), ignored);
    }
    folder_ = "/dev/shm/" + prefix + std::to_string(::getpid());
    std::filesystem::remove_all(folder_, ignored);
    if (!std::filesystem::create_directory(folder_, ignored)) std::abort();
    std::string error;
    std::vector<std::string> errors;
    auto store = SqliteScoreStore::Open(folder_ + "/scores.sqlite", StoreOptions{}, error);
    auto schedule = Schedule::Load(DASHRA_CONTENT_DIR "/online/schedule.json", errors);
    FlagPictures flags;
    if (!store || !schedule || !flags.Check(error)) std::abort();
    ServerOptions options;
    options.ratePerSecond = 0;  // every request goes through
    server_ =
        std::make_unique<ScoreServer>(options, std::move(store), std::move(*schedule), std::move(flags));
  }
  ~Server() {
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScoreServer& Get() { return *server_; }

 private:
  static inline const std::string prefix = "dashra-fuzz-score-";
  std::string folder_;
  std::unique_ptr<ScoreServer> server_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Server server;
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t end = std::min(text.find('\n'), text.size());
  const std::string_view line = text.substr(0, end);
  const std::size_t space = line.find(' ');

  httplib::Request req;
  req.method = std::string(line.substr(0, space));
  req.target = space == std::string_view::npos ? "/" : std::string(line.substr(space + 1));
  req.path = req.target.substr(0, req.target.find('?'));
  req.body = std::string(text.substr(std::min(end + 1, text.size())));
  req.remote_addr = "127.0.0.1";

  FormFields form;
  std::string error;
  if (FormFields::Parse(req.body, form, error)) {
    for (const auto& [name, value] : form.All())
      if (name.empty() || form.Find(name) != &value) std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  httplib::Response res;
  server.Get().Handle(req, res);
  if (res.status == -1) res.status = 200;  // what httplib sends for an answer given no status
  if (res.status >= 400) {
    if (res.body != ScoreProtocol::answerNothing || res.get_header_value("X-Refused").empty()) std::abort();
  } else if (res.status == 200) {
    if (req.path == ScoreProtocol::pathPostScore && res.body != ScoreProtocol::answerDone) std::abort();
  } else if (res.status != 302) {
    std::abort();
  }
  return 0;
}
