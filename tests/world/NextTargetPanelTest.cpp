// The next-target panel: the score left to beat, the friends passed one by one, and the avatar
// download polled from a routine (from a real server once; from recorded requests answered by the
// test for the rest).

#include <httplib.h>
#include <stb_image_write.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "WorldScene.hpp"

#include "platform/engine/Image.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/CurlHttpClient.hpp"
#include "support/CaseName.hpp"
#include "support/RecordingHttpClient.hpp"

namespace dashra {
namespace {

// A picture server on a loopback port: /b.png is 200 x 150 with a marked lower-left pixel,
// anything else is missing. It records the paths asked for.
class PictureServer {
 public:
  PictureServer() {
    server.Get("/b.png", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      std::vector<unsigned char> rgba(200 * 150 * 4, 0);
      rgba[(149 * 200) * 4] = 77;  // the lower-left pixel (rows run from the top)
      std::string png;
      stbi_write_png_to_func(
          [](void* out, void* data, int n) {
            static_cast<std::string*>(out)->append(static_cast<char*>(data), n);
          },
          &png, 200, 150, 4, rgba.data(), 200 * 4);
      res.set_content(png, "image/png");
    });
    server.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      Record(req.path);
      res.status = 404;
    });
    server.set_keep_alive_max_count(1);
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() {
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex);
    return asked;
  }

 private:
  void Record(const std::string& path) {
    std::lock_guard lock(mutex);
    asked.push_back(path);
  }
  httplib::Server server;
  std::thread thread;
  std::mutex mutex;
  std::vector<std::string> asked;
  int port = 0;
};

class NextTarget : public WorldScene {
 protected:
  void SetUp() override {
    WorldScene::SetUp();
    Template("A", 1000);
    Scenes({{"A", "A", "A", "A", "A"}});
    track->httpClient = &recorder;
    panel = scene.CreateNode("Panel");
    avatar = scene.CreateNode("Avatar", panel);
    raw = avatar->AddComponent<RawImage>();
    avatar->AddComponent<Image>();
    name = scene.CreateNode("TextHighScore", panel)->AddComponent<Text>();
    Node* number = scene.CreateNode("Number");
    left = number->AddComponent<Text>();
    Modules::panelHighScoreNow = panel;
    Modules::textHighScore = number;
    Modules::iconAvatarNull = "AvatarNull";
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
    track->numEditSpeed = 0.0001f;
    panel->SetActive(false);
    for (int i = 0; i < 20; ++i) scene.Frame(0.05f);  // past the gaps between effects and downloads
    panel->SetActive(true);
  }
  // Frames with a little real time each, until the download has landed (or 3 s have passed).
  void FramesUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      scene.Frame(0.05f);
    }
  }
  // Enough frames for the routine to see a finished download: it looks every 0.1 s.
  void FramesForOneLook() {
    for (int i = 0; i < 4; ++i) scene.Frame(0.05f);
  }
  RecordingHttpClient recorder;
  Node* panel = nullptr;
  Node* avatar = nullptr;
  RawImage* raw = nullptr;
  Text* name = nullptr;
  Text* left = nullptr;
};

TEST_F(NextTarget, ShowsWhatIsLeftThenMovesToTheNextFriend) {
  PictureServer pictures;
  CurlHttpClient client;
  track->httpClient = &client;
  Modules::totalScoreNow = 500;
  Modules::fbAvatarEnemy = {pictures.Url("/b.png"), pictures.Url("/a.png")};
  Modules::fbNameEnemy = {"bea", "al"};
  Modules::fbHighScore = {900, 500};
  Modules::scorePlayer = 120.4f;
  scene.Frame(0.05f);
  EXPECT_EQ(left->text, "380");
  Modules::scorePlayer = 500;
  scene.Frame(0.05f);
  EXPECT_EQ(name->text, "BEA");
  EXPECT_EQ(Modules::totalScoreNow, 900);
  EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"bea"}));
  EXPECT_EQ(avatar->GetComponent<Image>()->sprite, "AvatarNull");
  // A 200 x 150 picture: the avatar is its lower-left 128 x 128.
  FramesUntil([&] { return raw->texture != nullptr; });
  EXPECT_EQ(pictures.Asked(), (std::vector<std::string>{"/b.png"}));
  ASSERT_NE(raw->texture, nullptr);
  EXPECT_EQ(raw->texture->width, 128);
  EXPECT_EQ(raw->texture->height, 128);
  EXPECT_EQ(raw->texture->rgba[(127 * 128) * 4], 77);
  // The last friend passed: the panel goes.
  Modules::scorePlayer = 901;
  scene.Frame(0.05f);
  EXPECT_FALSE(panel->ActiveSelf());
}

// A picture of the given size, its lower-left pixel's red set to 77.
std::shared_ptr<const Texture> Picture(int width, int height) {
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  texture->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (width > 0 && height > 0) texture->rgba[static_cast<size_t>(height - 1) * width * 4] = 77;
  return texture;
}

struct DownloadCase {
  const char* name;
  std::function<void(RecordingHttpClient::Request&)> answer;
  bool shown;  // the picture replaces the empty avatar
};

class NextTargetDownload : public NextTarget, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(NextTargetDownload, OnlyAWholePictureReplacesTheEmptyAvatar) {
  Modules::totalScoreNow = 10;
  Modules::fbAvatarEnemy = {"https://pictures.test/b.png", "x"};
  Modules::fbNameEnemy = {"bea", "al"};
  Modules::fbHighScore = {900, 10};
  Modules::scorePlayer = 11;
  scene.Frame(0.05f);
  ASSERT_EQ(recorder.Urls(), (std::vector<std::string>{"https://pictures.test/b.png"}));
  FramesForOneLook();
  EXPECT_EQ(raw->texture, nullptr);  // nothing before the answer
  GetParam().answer(*recorder.Requests()[0]);
  FramesForOneLook();
  if (GetParam().shown) {
    ASSERT_NE(raw->texture, nullptr);
    EXPECT_EQ(raw->texture->width, 128);
    EXPECT_EQ(raw->texture->rgba[(127 * 128) * 4], 77);
  } else {
    EXPECT_EQ(raw->texture, nullptr);
  }
  EXPECT_EQ(avatar->GetComponent<Image>()->sprite, "AvatarNull");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NextTargetDownload,
    ::testing::Values(
        DownloadCase{"a picture", [](auto& r) { r.Answer(200, "png", Picture(200, 150)); }, true},
        DownloadCase{"an HTTP error even with a picture",
                     [](auto& r) { r.Answer(404, "png", Picture(200, 150)); }, false},
        DownloadCase{"no connection", [](auto& r) { r.Fail("Couldn't connect to server"); }, false},
        DownloadCase{"not a picture", [](auto& r) { r.Answer(200, "<html>"); }, false},
        DownloadCase{"an empty picture", [](auto& r) { r.Answer(200, "png", Picture(0, 0)); }, false}),
    testing::ByCaseName{});

TEST_F(NextTarget, OnlyWebAddressesAreFetched) {
  // Each address waits out the gap between two downloads; the web ones show that it did.
  for (const char* address :
       {"file:///etc/passwd", "http://pictures.test/a.png", "Null", "", "ftp://pictures.test/b.png",
        "/home/player/c.png", "https://pictures.test/d.png"}) {
    track->LoadImage(address);
    for (int i = 0; i < 5; ++i) scene.Frame(0.05f);
  }
  EXPECT_EQ(recorder.Urls(),
            (std::vector<std::string>{"http://pictures.test/a.png", "https://pictures.test/d.png"}));
}

TEST_F(NextTarget, BeatingTheBestScoreWithNoFriendsHidesThePanel) {
  Modules::totalScoreNow = 50;
  Modules::scorePlayer = 49.4f;
  scene.Frame(0.05f);
  EXPECT_EQ(left->text, "1");
  Modules::scorePlayer = 50;
  scene.Frame(0.05f);
  EXPECT_FALSE(panel->ActiveSelf());
}

}  // namespace
}  // namespace dashra
