#include "ScoreServer.hpp"

#include <httplib.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <array>
#include <chrono>
#include <cstring>
#include <optional>

#include "CalendarDate.hpp"
#include "FieldRules.hpp"
#include "FormFields.hpp"
#include "ServerLog.hpp"
#include "online/ScoreProtocol.hpp"

namespace dashra::score {

namespace P = ScoreProtocol;

namespace {

using Clock = std::chrono::steady_clock;

// How long an answer may take to be written to a client that reads it slowly.
constexpr std::chrono::seconds writeTimeout{5};
// Descriptors kept beyond the connections: the databases, the log, PostgreSQL connections.
constexpr rlim_t reservedDescriptors = 256;

// The accept loop hands each socket straight to the connection gate, on its own thread.
class AcceptInline : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

// One request the gate holds whole, read from its buffer (a request thread never waits on a
// read); the answer goes to the socket, for at most the write timeout from its first byte (the
// time the handler took, waiting for the database, is not the client's).
class GateStream : public httplib::Stream {
 public:
  explicit GateStream(const ConnectionGate::Connection& connection) : connection_(connection) {}

  bool is_readable() const override { return offset_ < connection_.requestBytes; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const std::size_t count = std::min(size, connection_.requestBytes - offset_);
    std::memcpy(ptr, connection_.buffered.data() + offset_, count);
    offset_ += count;
    return static_cast<ssize_t>(count);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!deadline_) deadline_ = Clock::now() + writeTimeout;
    std::size_t done = 0;
    while (done < size) {
      ssize_t sent = send(connection_.fd, ptr + done, size - done, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent > 0) {
        done += static_cast<std::size_t>(sent);
        continue;
      }
      if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ - Clock::now()).count();
      pollfd writable{connection_.fd, POLLOUT, 0};
      if (left <= 0 || poll(&writable, 1, static_cast<int>(left)) <= 0) return -1;
    }
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = connection_.remoteAddress;
    port = connection_.remotePort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  socket_t socket() const override { return connection_.fd; }

 private:
  const ConnectionGate::Connection& connection_;
  std::size_t offset_ = 0;
  std::optional<Clock::time_point> deadline_;  // set by the answer's first write
};

}  // namespace

class ScoreServer::HttpServer : public httplib::Server {
 public:
  // The library listens with a backlog of 5 connections, which drops the connections of a crowd
  // of players arriving at once; listen() again on the bound socket sets the system's maximum.
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
  void SetGate(ConnectionGate* gate) { gate_ = gate; }

  // Answers the request the connection holds whole. False when the connection is to be closed.
  bool Answer(const ConnectionGate::Connection& connection, bool last) {
    GateStream stream(connection);
    bool closed = false;
    return process_request(stream, last, closed, nullptr) && !closed && !last;
  }

 private:
  bool process_and_close_socket(socket_t sock) override {
    gate_->Admit(sock);
    return true;
  }

  ConnectionGate* gate_ = nullptr;
};

namespace {

// What a request is for; also its metric label, named by LabelNames() in this order.
enum Label : std::size_t {
  postScore,
  worldBoard,
  countryBoard,
  raceBoard,
  missions,
  challenge,
  changeLink,
  flags,
  health,
  metrics,
  // Stays last: LabelOf searches the names before this index and returns it when none matches.
  other,
};

std::vector<std::string> LabelNames() {
  return {std::string(P::pathPostScore),
          std::string(P::pathWorldBoard),
          std::string(P::pathCountryBoard),
          std::string(P::pathRaceBoard),
          std::string(P::pathMissions),
          std::string(P::pathChallenge),
          std::string(P::pathChangeLink),
          std::string(ScoreServer::flagsPath),
          "/healthz",
          "/metrics",
          "other"};
}

constexpr std::string_view refusedHeader = "X-Refused";
constexpr const char* textType = "text/plain; charset=utf-8";

// The form of each request of the game.
constexpr FieldRule postRules[] = {
    {P::fieldTable, FieldKind::fixed, P::tableScores},
    {P::fieldIdUser, FieldKind::playerId},
    {P::fieldName, FieldKind::name},
    {P::fieldAvatar, FieldKind::picture},
    {P::fieldScore, FieldKind::count},
    {P::fieldCountry, FieldKind::country},
    {P::fieldWin, FieldKind::count},
    {P::fieldLose, FieldKind::count},
    {P::fieldFail, FieldKind::count},
};
// Serves the world and the race board; the country board has its own list, as it needs one more
// field.
constexpr FieldRule boardRules[] = {
    {P::fieldTable, FieldKind::fixed, P::tableScores},
    {P::fieldLimit, FieldKind::count},
};
constexpr FieldRule countryBoardRules[] = {
    {P::fieldTable, FieldKind::fixed, P::tableScores},
    {P::fieldLimit, FieldKind::count},
    {P::fieldCountry, FieldKind::country},
};
constexpr FieldRule missionRules[] = {
    {P::fieldTable, FieldKind::fixed, P::tableMissions},
    {P::fieldDate, FieldKind::date},
};
constexpr FieldRule challengeRules[] = {
    {P::fieldTable, FieldKind::fixed, P::tableChallenge},
    {P::fieldDate, FieldKind::date},
};

// What the request thread knows about the request it is serving, from its headers to its answer.
struct RequestClock {
  Clock::time_point start;
  // Tells a request that passed the pre-routing handler from one the library answered before it,
  // for which start would be stale.
  bool started = false;
};
// The library runs the handlers of one request on the same thread, so this links them without a
// lock.
thread_local RequestClock requestClock;

// The fields of a form body, checked against the rules; false after refusing the request.
bool ReadForm(const httplib::Request& req, std::span<const FieldRule> rules, FormFields& form,
              std::string& error) {
  if (req.target.find('?') != std::string::npos) {
    error = "the game's fields come in the body, not in the address";
    return false;
  }
  return FormFields::Parse(req.body, form, error) && CheckFields(form, rules, error);
}

Label LabelOf(const std::string& path) {
  static const std::vector<std::string> names = LabelNames();
  // Compared by prefix, as the picture's name follows; all pictures thus share one metric label.
  if (path.starts_with(ScoreServer::flagsPath)) return flags;
  for (std::size_t i = 0; i < other; ++i) {
    if (names[i] == path) return static_cast<Label>(i);
  }
  return other;
}

// Dereferences without a check, so name must be a field of the rules that ReadForm has accepted
// for this form.
std::string Field(const FormFields& form, std::string_view name) {
  return *form.Find(name);
}
// The field must also have the count rule, or ParseCount could return nothing to dereference.
std::int64_t Count(const FormFields& form, std::string_view name) {
  return *ParseCount(*form.Find(name));
}

}  // namespace

ScoreServer::ScoreServer(const ServerOptions& options, std::unique_ptr<ScoreStore> store, Schedule schedule,
                         FlagPictures flags)
    : options_(options),
      store_(std::move(store)),
      schedule_(std::move(schedule)),
      flags_(std::move(flags)),
      limiter_(options.ratePerSecond, options.rateBurst),
      metrics_(LabelNames()),
      http_(std::make_unique<HttpServer>()) {
  Route();
}

// Defined here, where HttpServer is complete, because unique_ptr needs the full type to delete it.
ScoreServer::~ScoreServer() = default;

void ScoreServer::Answer(httplib::Response& res, std::string_view text) const {
  res.status = 200;
  res.set_content(text.data(), text.size(), textType);
}

void ScoreServer::Refuse(httplib::Response& res, int status, const std::string& reason) const {
  res.status = status;
  res.set_content(std::string(P::answerNothing), textType);
  res.set_header(std::string(refusedHeader), reason);
}

// True means the refusal is already written to res, so the caller has to return without answering.
bool ScoreServer::Limited(const httplib::Request& req, httplib::Response& res) {
  if (limiter_.Allow(req.remote_addr)) return false;
  Refuse(res, 429, "too many requests from this address");
  return true;
}

void ScoreServer::Route() {
  // Called once the server counts as running, where a stop asked for earlier (which the library
  // would ignore before that) is carried out.
  http_->new_task_queue = [this] {
    if (stopAsked_) http_->stop();
    return new AcceptInline();
  };
  http_->set_payload_max_length(maxBodyBytes);
  // Headers and body go out in separate writes; without this the body waits for the peer's
  // delayed acknowledgement of the headers (tens of milliseconds) on a kept-alive connection.
  http_->set_tcp_nodelay(true);
  http_->set_keep_alive_max_count(100000);
  // What the answers say of kept-alive connections (the gate's idle timeout).
  http_->set_keep_alive_timeout(2);

  http_->set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
    requestClock.start = Clock::now();
    requestClock.started = true;
    metrics_.Started();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Counted and logged once the answer is made, before it is sent: a client that has its answer
  // finds it in /metrics and the log already (the logger would run only after the write).
  http_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    std::chrono::nanoseconds latency{0};
    if (requestClock.started) {
      latency = Clock::now() - requestClock.start;
      requestClock.started = false;
      metrics_.Finished();
    }
    metrics_.Record(LabelOf(req.path), res.status, latency);
    ServerLog::Request(req.remote_addr, req.method, req.path, res.status, res.body.size(), latency,
                       res.get_header_value(std::string(refusedHeader)));
  });
  // Answers httplib makes itself (an unknown method, a body too large, a broken request) carry
  // the game's "null" too.
  http_->set_error_handler(
      httplib::Server::HandlerWithResponse([this](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(res, res.status,
               res.status == 413 ? "the body is larger than " + std::to_string(maxBodyBytes) + " bytes"
                                 : "not a request this server answers");
        return httplib::Server::HandlerResponse::Handled;
      }));

  http_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { ServePost(req, res); });
  http_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) { ServeGet(req, res); });
}

void ScoreServer::Handle(const httplib::Request& req, httplib::Response& res) {
  if (req.method == "POST")
    ServePost(req, res);
  else
    ServeGet(req, res);
}

void ScoreServer::ServePost(const httplib::Request& req, httplib::Response& res) {
  switch (LabelOf(req.path)) {
    case postScore:
      if (!Limited(req, res)) PostScore(req, res);
      return;
    case worldBoard:
      if (!Limited(req, res)) ReadBoard(Board::world, req, res);
      return;
    case countryBoard:
      if (!Limited(req, res)) ReadBoard(Board::country, req, res);
      return;
    case raceBoard:
      if (!Limited(req, res)) ReadBoard(Board::race, req, res);
      return;
    case missions:
      if (!Limited(req, res)) ReadRecord(true, req, res);
      return;
    case challenge:
      if (!Limited(req, res)) ReadRecord(false, req, res);
      return;
    case other:
      Refuse(res, 404, "no such path");
      return;
    default:
      Refuse(res, 405, "this path is read with GET");
      return;
  }
}

void ScoreServer::ServeGet(const httplib::Request& req, httplib::Response& res) {
  switch (LabelOf(req.path)) {
    case changeLink:
      if (!Limited(req, res)) ChangeLink(req, res);
      return;
    case flags:
      Flag(req, res);
      return;
    case health:
      Health(res);
      return;
    case metrics:
      res.set_content(metrics_.Render(gate_.load() ? gate_.load()->Open() : 0),
                      "text/plain; version=0.0.4; charset=utf-8");
      return;
    case other:
      Refuse(res, 404, "no such path");
      return;
    default:
      Refuse(res, 405, "this path takes a form POST");
      return;
  }
}

void ScoreServer::PostScore(const httplib::Request& req, httplib::Response& res) {
  FormFields form;
  std::string error;
  if (!ReadForm(req, postRules, form, error)) return Refuse(res, 400, error);
  PlayerPost post;
  post.idUser = Field(form, P::fieldIdUser);
  post.name = Field(form, P::fieldName);
  post.avatar = Field(form, P::fieldAvatar);
  post.country = Field(form, P::fieldCountry);
  post.score = Count(form, P::fieldScore);
  post.wins = Count(form, P::fieldWin);
  post.losses = Count(form, P::fieldLose);
  post.fails = Count(form, P::fieldFail);
  switch (store_->Post(post, error)) {
    case PostOutcome::kept:
      break;
    case PostOutcome::failed:
      ServerLog::Event("database: " + error);
      return Refuse(res, 503, "the database failed");
    case PostOutcome::diskFull:
      ServerLog::Event("database: " + error);
      return Refuse(res, 507, "the server has no room on its disk");
  }
  Answer(res, P::answerDone);
}

// Builds the board as text: rows joined by lineSeparator, each with name, avatar and value joined
// by fieldSeparator, and on the world board the flag address as a fourth field. An empty board is
// answered with answerNothing, like a limit of 0.
void ScoreServer::ReadBoard(Board board, const httplib::Request& req, httplib::Response& res) {
  FormFields form;
  std::string error;
  if (!ReadForm(req,
                board == Board::country ? std::span<const FieldRule>(countryBoardRules)
                                        : std::span<const FieldRule>(boardRules),
                form, error)) {
    return Refuse(res, 400, error);
  }
  // Capped before the cast, so a huge count cannot overflow the int; a request for more than
  // boardRows gets boardRows rows at most.
  auto limit = static_cast<int>(std::min<std::int64_t>(Count(form, P::fieldLimit), P::boardRows));
  std::string country = board == Board::country ? Field(form, P::fieldCountry) : std::string();
  // A player without a country has no country board.
  if (limit == 0 || country == P::noValue) return Answer(res, P::answerNothing);
  std::vector<BoardRow> rows;
  rows.reserve(static_cast<std::size_t>(limit));
  if (!store_->ReadBoard(board, country, limit, rows, error)) {
    ServerLog::Event("database: " + error);
    return Refuse(res, 503, "the database failed");
  }
  if (rows.empty()) return Answer(res, P::answerNothing);
  std::string text;
  text.reserve(rows.size() * 160);
  for (const BoardRow& row : rows) {
    // Goes between rows and not after the last. From the second row on text is never empty, since
    // even a row with an empty name has added the digits of its value.
    if (!text.empty()) text += P::lineSeparator;
    text += row.name;
    text += P::fieldSeparator;
    text += row.avatar;
    text += P::fieldSeparator;
    text += std::to_string(row.value);
    if (board == Board::world) {
      text += P::fieldSeparator;
      text += flagsUrl_;
      text += flags_.PictureCode(row.country);
      text += ".png";
    }
  }
  Answer(res, text);
}

void ScoreServer::ReadRecord(bool mission, const httplib::Request& req, httplib::Response& res) {
  FormFields form;
  std::string error;
  if (!ReadForm(
          req,
          mission ? std::span<const FieldRule>(missionRules) : std::span<const FieldRule>(challengeRules),
          form, error)) {
    return Refuse(res, 400, error);
  }
  // The date rule has accepted this text in ReadForm, which is what the unchecked dereference
  // relies on.
  CalendarDate day = *CalendarDate::Parse(Field(form, P::fieldDate));
  std::string_view record = mission ? schedule_.Mission(day) : schedule_.Challenge(day);
  Answer(res, record.empty() ? P::answerNothing : record);
}

void ScoreServer::ChangeLink(const httplib::Request& req, httplib::Response& res) {
  // Compares the whole target with its query, so an extra or reordered parameter is also answered
  // with 404.
  if (req.target != std::string(P::pathChangeLink) + std::string(P::storeRedirectQuery)) {
    return Refuse(res, 404, "only index=0, the store page, is known");
  }
  res.set_redirect(options_.storeUrl, 302);
}

void ScoreServer::Flag(const httplib::Request& req, httplib::Response& res) {
  // LabelOf has matched the prefix, so substr stays in range. The rest minus the four characters
  // of .png is the key: XX.png looks up XX.
  std::string_view name = std::string_view(req.path).substr(flagsPath.size());
  const std::string* picture = nullptr;
  if (name.ends_with(".png")) picture = flags_.Find(name.substr(0, name.size() - 4));
  if (!picture) return Refuse(res, 404, "no such flag");
  res.set_header("Cache-Control", "public, max-age=86400");
  res.set_content(*picture, "image/png");
}

void ScoreServer::Health(httplib::Response& res) {
  std::string error;
  if (store_->Check(error)) return Answer(res, "ok");
  ServerLog::Event("database: " + error);
  // Refuse is not used here, so the body is a readable text instead of answerNothing; being
  // non-empty, it passes the error handler unchanged.
  res.status = 503;
  res.set_content("the database does not answer", textType);
}

bool ScoreServer::Bind(std::string& error) {
  bool bound = false;
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
    bound = port_ > 0;
  } else {
    port_ = options_.port;
    bound = http_->bind_to_port(options_.host, options_.port);
  }
  if (!bound) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  http_->WidenBacklog();
  std::string host = options_.host.find(':') != std::string::npos ? "[" + options_.host + "]" : options_.host;
  std::string base =
      options_.publicUrl.empty() ? "http://" + host + ":" + std::to_string(port_) : options_.publicUrl;
  // Set before Run starts the request threads, which then only read it.
  flagsUrl_ = base + std::string(flagsPath);
  return true;
}

std::size_t ScoreServer::ConnectionCap() const {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  const rlim_t usable = files.rlim_cur > reservedDescriptors ? files.rlim_cur - reservedDescriptors : 1;
  return static_cast<std::size_t>(std::min<rlim_t>(static_cast<rlim_t>(options_.maxConnections), usable));
}

bool ScoreServer::Run() {
  httplib::ThreadPool requestThreads(static_cast<std::size_t>(options_.threads));
  ConnectionGate::Limits limits;
  limits.maxConnections = ConnectionCap();
  limits.maxBodyBytes = maxBodyBytes;
  limits.requestTimeout = std::chrono::milliseconds(options_.requestTimeoutMs);
  std::atomic<bool> stopping{false};
  ConnectionGate gate(
      limits,
      [&](std::unique_ptr<ConnectionGate::Connection> connection) {
        // std::function wants a copyable job: the connection rides in a shared pointer.
        auto shared = std::make_shared<std::unique_ptr<ConnectionGate::Connection>>(std::move(connection));
        requestThreads.enqueue([&, shared] {
          auto& held = *shared;
          if (http_->Answer(*held, stopping.load()))
            gate.Return(std::move(held));
          else
            gate.Close(std::move(held));
        });
      },
      [this](const ConnectionGate::Connection& connection, int status, const std::string& reason) {
        metrics_.Record(other, status, std::chrono::nanoseconds(0));
        ServerLog::Request(connection.remoteAddress, "-", "-", status, 4, std::chrono::nanoseconds(0),
                           reason);
      },
      [this](int change) { change > 0 ? metrics_.Started() : metrics_.Finished(); });
  http_->SetGate(&gate);
  gate_ = &gate;
  bool served = http_->listen_after_bind();
  // The requests begun are answered (with "Connection: close"); idle connections are closed.
  stopping = true;
  gate.Stop();
  requestThreads.shutdown();
  gate_ = nullptr;
  return served;
}

void ScoreServer::Stop() {
  stopAsked_ = true;
  http_->stop();
}

}  // namespace dashra::score
