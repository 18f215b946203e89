// The HTTP client against a real server started on a loopback port.

#include <gtest/gtest.h>
#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/services/CurlHttpClient.hpp"

namespace dashra {
namespace {

// Each test gets its own server, listening on its own thread and on a port the system picks.
// Routes are registered before listening begins, and SetUp does not return until the server is
// running, so a test's first request cannot arrive too early.
class CurlHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi there", "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'x'), "text/plain");
    });
    // Builds a PNG 2 pixels wide and 3 high in memory. Green rises by 40 per pixel, from 0 to 200,
    // so that a wrong pixel order or row length shows in the decoded values.
    server.Get("/picture", [](const httplib::Request&, httplib::Response& res) {
      unsigned char rgba[2 * 3 * 4];
      for (int i = 0; i < 6; ++i) {
        rgba[i * 4] = 255;
        rgba[i * 4 + 1] = static_cast<unsigned char>(i * 40);
        rgba[i * 4 + 2] = 0;
        rgba[i * 4 + 3] = 255;
      }
      std::string png;
      // The encoder may hand over its output in several pieces, so the callback appends each one
      // to the string. The last argument is the row length in bytes: 2 pixels of 4 bytes.
      stbi_write_png_to_func(
          [](void* out, void* data, int n) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), n);
          },
          &png, 2, 3, 4, rgba, 2 * 4);
      res.set_content(png, "image/png");
    });
    // A local file with a known text: an answer holding it shows the client read the file.
    { std::ofstream(localFile) << kLocalText; }
    server.Get("/redirect-file", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file://" + localFile);
    });
    server.set_keep_alive_max_count(1);  // stop() need not wait for idle connections
    // Binding first makes the port known before the thread starts; Url needs it for each address.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // The listening call returns only after stop, so joining first would wait forever.
    server.stop();
    thread.join();
    std::remove(localFile.c_str());
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  // Polls like a game routine (every 10 ms here) until done; false after 10 s.
  static bool Await(const std::shared_ptr<HttpRequest>& r) {
    // 1000 rounds of 10 ms give the 10 s limit. Asking IsDone once more after the loop counts a
    // request that finished during the last sleep.
    for (int i = 0; i < 1000 && !r->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return r->IsDone();
  }

  static constexpr const char* kLocalText = "a local file the client must never read";
  const std::string localFile = ::testing::TempDir() + "/curl-http-client-local.txt";
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(CurlHttpClientTest, GetReturnsTheAnswerText) {
  CurlHttpClient client;
  auto r = client.Get(Url("/hello"));
  ASSERT_TRUE(Await(r));
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(r->StatusCode(), 200);
  EXPECT_EQ(r->Text(), "hi there");
  EXPECT_EQ(r->Image(), nullptr);
}

TEST_F(CurlHttpClientTest, FormFieldsAreSentInOrderAndEncoded) {
  CurlHttpClient client;
  auto r = client.PostForm(Url("/echo"), {{"name", "Max & Co"}, {"score", "1200"}, {"note", "a=b;c"}});
  ASSERT_TRUE(Await(r));
  // The & and = between fields stay as they are, while those inside values are escaped: & becomes
  // %26, = becomes %3D, ; becomes %3B and a space becomes %20 rather than a plus sign.
  EXPECT_EQ(r->Text(), "name=Max%20%26%20Co&score=1200&note=a%3Db%3Bc");
}

TEST_F(CurlHttpClientTest, FailuresFinishWithAnErrorText) {
  CurlHttpClient::Options small;
  // The /big route answers with 5000 bytes, well over this limit, while the other answers stay
  // below it.
  small.maxAnswerBytes = 1000;
  CurlHttpClient client(small);
  auto missing = client.Get(Url("/missing"));
  auto tooBig = client.Get(Url("/big"));
  auto notHttp = client.Get("file://" + localFile);
  // The first address is a permitted one, but the redirect points to a file. The protocol rule
  // must therefore hold for redirect targets as well as for the address given to Get.
  auto redirected = client.Get(Url("/redirect-file"));
  // All four must be finished before the server stops, or their errors would come from the lost
  // connection.
  for (auto& r : {missing, tooBig, notHttp, redirected}) ASSERT_TRUE(Await(r));
  server.stop();  // nobody answers any more
  thread.join();
  // TearDown joins this thread again, and joining one that is already joined throws. An empty
  // thread gives it something to join.
  thread = std::thread([] {});
  auto refused = client.Get(Url("/hello"));
  ASSERT_TRUE(Await(refused));
  EXPECT_EQ(missing->Error(), "HTTP 404");
  EXPECT_EQ(missing->StatusCode(), 404);
  EXPECT_EQ(tooBig->Error(), "the answer is too large");
  EXPECT_EQ(notHttp->Error(), "Unsupported protocol");
  EXPECT_EQ(notHttp->Text(), "");
  EXPECT_EQ(redirected->Error(), "Unsupported protocol");
  EXPECT_EQ(redirected->Text(), "");
  EXPECT_NE(refused->Error(), "");
  // No answer ever arrived, so there is no HTTP status to report. A 404, by contrast, keeps its
  // status beside the error text.
  EXPECT_EQ(refused->StatusCode(), 0);
}

TEST_F(CurlHttpClientTest, PicturesAreDecoded) {
  CurlHttpClient client;
  auto r = client.Get(Url("/picture"));
  ASSERT_TRUE(Await(r));
  auto image = r->Image();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 3);
  EXPECT_TRUE(image->Valid());
  // The last pixel has index 5, and its green was written as 5 * 40 = 200. PNG is lossless, so the
  // value must match exactly.
  EXPECT_EQ(image->rgba[5 * 4 + 1], 200);  // the last pixel's green
}

TEST_F(CurlHttpClientTest, StoppingTheClientFinishesWhatIsStillRunning) {
  // The server holds its answer until the test opens the gate (or 10 s have passed).
  struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool arrived = false, open = false;
  };
  // Shared ownership, because the route's handler stays in the server after this test body has
  // ended.
  auto gate = std::make_shared<Gate>();
  server.Get("/slow", [gate](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(gate->mutex);
    gate->arrived = true;
    gate->changed.notify_all();
    // Waiting releases the mutex, which lets the test take it to see arrived and later to set
    // open.
    gate->changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate->open; });
    res.set_content("late", "text/plain");
  });
  std::shared_ptr<HttpRequest> slow;
  {
    // The inner block ends the client's life while its request is still running. The lock is
    // declared later and so is released before the client is destroyed.
    CurlHttpClient client;
    slow = client.Get(Url("/slow"));
    std::unique_lock lock(gate->mutex);
    EXPECT_TRUE(gate->changed.wait_for(lock, std::chrono::seconds(10), [&] { return gate->arrived; }));
    EXPECT_FALSE(slow->IsDone());  // the server has it and has not answered
  }
  // No waiting here: the request must already be finished when the client's destructor returns, so
  // nobody polls a request that can no longer end.
  EXPECT_TRUE(slow->IsDone());
  EXPECT_EQ(slow->Error(), "the HTTP client has stopped");
  {
    // Lets the handler return now. Otherwise the server's shutdown in TearDown could be held up
    // until the handler's 10 s wait runs out.
    std::lock_guard lock(gate->mutex);
    gate->open = true;
  }
  gate->changed.notify_all();
}

}  // namespace
}  // namespace dashra
