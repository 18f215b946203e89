// The next-target panel: the score left to beat, the friends passed one by one, and the avatar
// download polled from a routine.

#include "WorldScene.hpp"

#include "platform/engine/Image.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/HttpClient.hpp"

namespace dashra {
namespace {

// Answers held back until the test lets them finish, as a slow network would.
class HeldRequest : public HttpRequest {
 public:
  bool done = false;
  std::string error;
  std::shared_ptr<const Texture> picture;
  bool IsDone() const override { return done; }
  const std::string& Error() const override { return error; }
  int StatusCode() const override { return error.empty() ? 200 : 404; }
  const std::string& Text() const override { return text_; }
  const std::vector<unsigned char>& Bytes() const override { return bytes_; }
  std::shared_ptr<const Texture> Image() const override { return picture; }

 private:
  std::string text_;
  std::vector<unsigned char> bytes_;
};

class HeldClient : public HttpClient {
 public:
  std::vector<std::string> asked;
  std::shared_ptr<HeldRequest> last;
  std::shared_ptr<HttpRequest> PostForm(const std::string&, const Fields&) override { return nullptr; }
  std::shared_ptr<HttpRequest> Get(const std::string& url) override {
    asked.push_back(url);
    last = std::make_shared<HeldRequest>();
    return last;
  }
};

class NextTarget : public WorldScene {
 protected:
  void SetUp() override {
    WorldScene::SetUp();
    Template("A", 1000);
    Scenes({{"A", "A", "A", "A", "A"}});
    track->httpClient = &client;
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
  HeldClient client;
  Node* panel = nullptr;
  Node* avatar = nullptr;
  RawImage* raw = nullptr;
  Text* name = nullptr;
  Text* left = nullptr;
};

TEST_F(NextTarget, ShowsWhatIsLeftThenMovesToTheNextFriend) {
  Modules::totalScoreNow = 500;
  Modules::fbAvatarEnemy = {"https://pics.example/b.png", "https://pics.example/a.png"};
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
  ASSERT_EQ(client.asked, (std::vector<std::string>{"https://pics.example/b.png"}));
  // A 200 × 150 picture: the avatar is its lower-left 128 × 128.
  auto picture = std::make_shared<Texture>();
  picture->width = 200;
  picture->height = 150;
  picture->rgba.assign(200 * 150 * 4, 0);
  picture->rgba[(149 * 200) * 4] = 77;  // the lower-left pixel
  client.last->picture = picture;
  client.last->done = true;
  for (int i = 0; i < 4; ++i) scene.Frame(0.05f);
  ASSERT_NE(raw->texture, nullptr);
  EXPECT_EQ(raw->texture->width, 128);
  EXPECT_EQ(raw->texture->height, 128);
  EXPECT_EQ(raw->texture->rgba[(127 * 128) * 4], 77);
  // The last friend passed: the panel goes.
  Modules::scorePlayer = 901;
  scene.Frame(0.05f);
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(NextTarget, AFailedDownloadLeavesTheEmptyAvatar) {
  Modules::totalScoreNow = 10;
  Modules::fbAvatarEnemy = {"https://pics.example/b.png", "x"};
  Modules::fbNameEnemy = {"bea", "al"};
  Modules::fbHighScore = {900, 10};
  Modules::scorePlayer = 11;
  scene.Frame(0.05f);
  ASSERT_NE(client.last, nullptr);
  client.last->error = "HTTP 404";
  client.last->done = true;
  for (int i = 0; i < 4; ++i) scene.Frame(0.05f);
  EXPECT_EQ(raw->texture, nullptr);
  EXPECT_EQ(avatar->GetComponent<Image>()->sprite, "AvatarNull");
}

TEST_F(NextTarget, OnlyWebAddressesAreFetched) {
  track->LoadImage("file:///etc/passwd");
  for (int i = 0; i < 5; ++i) scene.Frame(0.05f);
  track->LoadImage("Null");
  EXPECT_TRUE(client.asked.empty());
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
