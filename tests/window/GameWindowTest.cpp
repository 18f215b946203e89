// The game in a real window (a private Xvfb with Mesa's software renderer when there is no
// display): the menu, a run and the continue box are drawn, written as PNG and read back; and
// through whole stretches of play the hero (and the board it rides) stays in sight.
// DASHRA_SCREENSHOTS=FOLDER keeps the pictures there (`make screenshots`).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <thread>
#include <tuple>

#include "core/GameLayers.hpp"
#include "core/GameServices.hpp"
#include "e2e/RaceFixture.hpp"
#include "online/LocalAnswerServer.hpp"
#include "online/PageAchievement.hpp"
#include "online/PageHighScore.hpp"
#include "online/SendViewEnemyNew.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/ModelView.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "platform/sdl/DesktopClient.hpp"
#include "platform/sdl/RaceViewPicture.hpp"
#include "platform/services/Clock.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/PageMainGame.hpp"
#include "support/DailyRecordsGame.hpp"
#include "support/GameHarness.hpp"
#include "support/PostedScoreServer.hpp"
#include "support/ReadPng.hpp"
#include "support/TestPictures.hpp"
#include "support/TestWindow.hpp"
#include "support/VirtualDisplay.hpp"
#include "world/CameraController.hpp"

namespace dashra {
namespace {

struct Rgb {
  float r, g, b;  // 0..255
};
float Distance(Rgb a, Rgb b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}
Rgb FromColor(const Color& c) {
  return {c.r * 255, c.g * 255, c.b * 255};
}

struct Picture {
  Texture t;
  // x from the left, y from the top.
  Rgb At(int x, int y) const {
    const std::uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
    return {float(p[0]), float(p[1]), float(p[2])};
  }
  // The most common colour of a region (to 1/16 per channel), averaged over its pixels.
  Rgb Dominant(int x0, int y0, int x1, int y1) const {
    std::map<int, std::pair<int, Rgb>> bins;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Rgb c = At(x, y);
        auto& [count, sum] = bins[int(c.r) / 16 * 256 + int(c.g) / 16 * 16 + int(c.b) / 16];
        if (count++ == 0) sum = {0, 0, 0};
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      }
    auto best = std::max_element(bins.begin(), bins.end(), [](const auto& a, const auto& b) {
      return a.second.first < b.second.first;
    });
    const auto& [count, sum] = best->second;
    return {sum.r / count, sum.g / count, sum.b / count};
  }
  // Share of a region's pixels for which `match` holds.
  template <typename F>
  double Share(int x0, int y0, int x1, int y1, F match) const {
    int hits = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) hits += match(At(x, y));
    return double(hits) / ((x1 - x0) * (y1 - y0));
  }
};

std::string Describe(Rgb c) {
  char text[32];
  std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
  return text;
}

// A picture that is not one flat colour or a blur: many colours and strong contrast.
void ExpectDetailed(const Picture& p, const std::string& what) {
  std::set<std::uint32_t> colours;
  double sum = 0, squares = 0;
  const int n = p.t.width * p.t.height;
  for (int i = 0; i < n; ++i) {
    const std::uint8_t* px = &p.t.rgba[i * 4];
    colours.insert(px[0] << 16 | px[1] << 8 | px[2]);
    double luma = 0.299 * px[0] + 0.587 * px[1] + 0.114 * px[2];
    sum += luma;
    squares += luma * luma;
  }
  double spread = std::sqrt(squares / n - (sum / n) * (sum / n));
  EXPECT_GT(colours.size(), 2000u) << what;
  EXPECT_GT(spread, 30) << what;
}

// The screen rectangle of a widget in picture pixels (y from the top).
struct Box {
  int x0, y0, x1, y1;
};
Box ScreenBox(const Node& widget, int pictureHeight) {
  const Canvas* canvas = widget.GetComponentInParent<Canvas>();
  const RectTransform* rt = widget.GetComponent<RectTransform>();
  if (!canvas || !rt) return {0, 0, 0, 0};
  float s = canvas->ScaleFactor();
  Rect r = rt->CanvasRect();
  return {int(r.x * s), pictureHeight - int((r.y + r.height) * s), int((r.x + r.width) * s),
          pictureHeight - int(r.y * s)};
}

// The share of a region that differs between two pictures.
double Changed(const Picture& a, const Picture& b, Box r) {
  int count = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) count += Distance(a.At(x, y), b.At(x, y)) > 60;
  return double(count) / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

// Separate runs of columns holding glyph pixels (bright and warm, as the score's cream text; the
// sky seen through the panel is bluish): one per character of a single line.
int BrightColumnRuns(const Picture& p, Box b) {
  int runs = 0;
  bool inRun = false;
  for (int x = b.x0; x < b.x1; ++x) {
    bool bright = false;
    for (int y = b.y0; y < b.y1 && !bright; ++y) {
      Rgb c = p.At(x, y);
      bright = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 190 && c.r > c.b + 20;
    }
    if (bright && !inRun) ++runs;
    inRun = bright;
  }
  return runs;
}

// How a face turned up is lit: ambient plus the sun, per channel (the renderer's lighting).
Rgb LitFromAbove(Rgb base, const RenderSettings& rs) {
  Vector3 l = rs.lightDirection;
  float length = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
  float sun = std::max(0.0f, -l.y / length) * rs.lightIntensity;
  auto channel = [&](float b, float ambient, float light) {
    return std::min(255.0f, b * (ambient + light * sun));
  };
  return {channel(base.r, rs.ambientLight.r, rs.lightColor.r),
          channel(base.g, rs.ambientLight.g, rs.lightColor.g),
          channel(base.b, rs.ambientLight.b, rs.lightColor.b)};
}

// The colours of the track floor being run on: the parts of the shown floor models near the hero.
std::vector<Rgb> FloorColours(Scene& scene, const ModelLibrary& models) {
  std::vector<Rgb> colours;
  const float heroZ = Modules::mainCharacter->Position().z;
  for (MeshRenderer* mesh : scene.Root().GetComponentsInChildren<MeshRenderer>()) {
    const std::string& name = mesh->model;
    if (name.size() < 8 || name.compare(name.size() - 8, 8, "-floor80") != 0) continue;
    if (std::fabs(mesh->GetNode().Position().z - heroZ) > 100) continue;
    if (const ModelRecipe* recipe = models.Find(name))
      for (const ModelPart& part : recipe->parts) colours.push_back(FromColor(part.color));
  }
  return colours;
}

// Distance from a colour to the sky's gradient, horizon to zenith.
float FromSkyGradient(Rgb c, const RenderSettings& rs) {
  Rgb horizon = FromColor(rs.skyHorizonColor), top = FromColor(rs.skyTopColor);
  float best = 1e9f;
  for (int i = 0; i <= 32; ++i) {
    float t = i / 32.0f;
    best =
        std::min(best, Distance(c, {horizon.r + (top.r - horizon.r) * t, horizon.g + (top.g - horizon.g) * t,
                                    horizon.b + (top.b - horizon.b) * t}));
  }
  return best;
}

// What the player sees of one object in the 3D picture: its outline when it is drawn alone, how
// much of that outline the rest of the scene leaves in sight, and which edges of the picture cut it.
struct Sight {
  int outline = 0, seen = 0;
  std::string cut;  // the edges of the picture the outline reaches: "left", "bottom"...
  double Share() const { return outline ? double(seen) / outline : 0; }
};

bool Differs(const Texture& a, const Texture& b, size_t pixel) {
  for (size_t c = pixel * 4; c < pixel * 4 + 3; ++c)
    if (std::abs(int(a.rgba[c]) - int(b.rgba[c])) > 2) return true;
  return false;
}

// Share of the middle of a picture taken by its most common colour: near 1 when the camera is
// inside or right in front of something.
double MiddleInOneColour(const Texture& t) {
  Picture p{t};
  const int x0 = t.width / 4, x1 = t.width * 3 / 4, y0 = t.height / 4, y1 = t.height * 3 / 4;
  Rgb common = p.Dominant(x0, y0, x1, y1);
  return p.Share(x0, y0, x1, y1, [&](Rgb c) { return Distance(c, common) < 8; });
}

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!display_.Ensure(error)) GTEST_SKIP() << "no display: " << error;
    const char* keep = std::getenv("DASHRA_SCREENSHOTS");
    folder_ = keep && *keep ? std::string(keep) : game_.folder.Path() + "/shots";
    std::filesystem::create_directories(folder_);
    // Only the pictured frames are drawn: the rest of the run goes at headless speed.
    game_.onSceneCreated = [this](Scene& scene) {
      scene.onRender = [this, &scene] {
        if (shot_.empty()) return;
        client_.RequestScreenshot(shot_);
        shot_.clear();
        client_.Present(scene);
      };
    };
  }
  void TearDown() override { client_.Close(); }

  void Open() {
    std::string error;
    ASSERT_TRUE(client_.Open(testing::TestWindowOptions(), game_.session->Models(), error)) << error;
  }
  // Draws the next frame into FOLDER/NAME.png and reads it back.
  Picture Shoot(const std::string& name) {
    std::string path = folder_ + "/" + name + ".png";
    shot_ = path;
    client_.PumpEvents();
    game_.Frames(1);
    EXPECT_TRUE(client_.ScreenshotWritten()) << path;
    Picture p{testing::ReadPng(path)};
    EXPECT_TRUE(p.t.Valid()) << path << " cannot be read back";
    return p;
  }
  const RenderSettings& Settings() const { return Scene::Current()->renderSettings; }
  // Sky pixels (on the gradient, within a few levels) among the top third of the picture.
  double SkyShare(const Picture& p) const {
    return p.Share(0, 0, p.t.width, p.t.height / 3,
                   [&](Rgb c) { return FromSkyGradient(c, Settings()) < 12; });
  }
  // The most common colour of the track ahead of the hero is a colour of the floor run on, lit.
  void ExpectTrackOfTheScene(const Picture& p, const std::string& what) {
    std::vector<Rgb> floor = FloorColours(*Scene::Current(), game_.session->Models());
    ASSERT_FALSE(floor.empty()) << "no floor near the hero";
    Rgb seen = p.Dominant(140, 440, 400, 580);
    float nearest = 1e9f;
    for (Rgb c : floor) nearest = std::min(nearest, Distance(seen, LitFromAbove(c, Settings())));
    EXPECT_LT(nearest, 16) << what << ": the track shows " << Describe(seen);
  }

  // Draws the 3D scene from the main camera into small pictures four times: as it is, without the
  // object's models, the object alone, and nothing (models only; the sky, shadows and particles
  // stay in all four, so they cancel out).
  Sight SightOf(const Node& object, Texture* asItIs = nullptr, const Camera* camera = nullptr) {
    Scene& scene = *Scene::Current();
    if (!camera) camera = CameraController::Main()->GetNode().GetComponent<Camera>();
    std::vector<MeshRenderer*> own, others;
    for (MeshRenderer* m : scene.Root().GetComponentsInChildren<MeshRenderer>())
      if (m->Enabled()) (m->GetNode().IsDescendantOf(&object) ? own : others).push_back(m);
    auto show = [](const std::vector<MeshRenderer*>& list, bool on) {
      for (MeshRenderer* m : list) m->SetEnabled(on);
    };
    constexpr int kWidth = 135, kHeight = 240;  // a quarter of the window each way
    auto draw = [&] { return client_.GetRenderer()->RenderPicture(scene, *camera, kWidth, kHeight); };
    Texture all = draw();
    show(own, false);
    Texture without = draw();
    show(others, false);
    Texture nothing = draw();
    show(own, true);
    Texture alone = draw();
    show(others, true);
    Sight sight;
    bool edges[4] = {false, false, false, false};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        size_t i = size_t(y) * kWidth + x;
        if (!Differs(alone, nothing, i)) continue;
        ++sight.outline;
        sight.seen += Differs(all, without, i);
        edges[0] = edges[0] || x == 0;
        edges[1] = edges[1] || x == kWidth - 1;
        edges[2] = edges[2] || y == 0;
        edges[3] = edges[3] || y == kHeight - 1;
      }
    const char* names[] = {"left", "right", "top", "bottom"};
    for (int e = 0; e < 4; ++e)
      if (edges[e]) sight.cut += std::string(sight.cut.empty() ? "" : " ") + names[e];
    if (asItIs) *asItIs = std::move(all);
    return sight;
  }
  // Whether a tunnel's roof is over the point.
  static bool UnderARoof(const Node& at) {
    return Scene::Current()->Physics().Raycast(at.Position(), {0, 1, 0}, 15, 1u << kLayerBarrier).has_value();
  }
  // The hero in the frame just played: whole, in the picture, and mostly not covered; a board it
  // rides mostly in sight too (when `board`); and the middle of the picture not one colour.
  void ExpectHeroInSight(const std::string& when, bool board = true) {
    Texture picture;
    Sight hero = SightOf(*Modules::mainCharacter, &picture);
    EXPECT_EQ(hero.cut, "") << when << ": the hero reaches out of the picture";
    EXPECT_GT(hero.Share(), 0.6) << when << ": " << hero.seen << " of the hero's " << hero.outline
                                 << " pixels are in sight";
    EXPECT_LT(MiddleInOneColour(picture), 0.85) << when << ": the middle of the picture is one colour";
    Node* ridden = Modules::GetChildObject(Modules::mainCharacter, "Skis");
    if (board && Modules::useSkis && ridden && ridden->ActiveInHierarchy()) {
      EXPECT_GT(SightOf(*ridden).Share(), 0.3) << when << ": the board ridden is out of sight";
    }
  }

  VirtualDisplay display_;
  // The game in its window on a relay of this test's, with a scripted racer connected to it.
  void LaunchWithRacer() {
    relay_ = std::make_unique<testing::ScoreServerProcess>(DASHRA_RELAY);
    std::string error;
    ASSERT_TRUE(relay_->Start({"--listen", "127.0.0.1:0"}, error)) << error;
    game_.options.settings.push_back("relayPort=" + std::to_string(relay_->Port()));
    game_.Launch();
    Open();
    racer_ = std::make_unique<testing::ScriptedRacer>();
    ASSERT_TRUE(racer_->client.Connect("127.0.0.1:" + std::to_string(relay_->Port()), "v1.0"));
  }
  // Frames of the game and polls of the racer until done() holds; false after 20 s.
  bool UntilRacer(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      racer_->client.Poll();
      game_.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  GameHarness game_{3};
  DesktopClient client_;
  std::unique_ptr<testing::ScoreServerProcess> relay_;
  std::unique_ptr<testing::ScriptedRacer> racer_;
  std::string folder_;
  std::string shot_;
};

TEST_F(GameWindowTest, DrawsTheMenuARunAndTheContinueBox) {
  game_.Launch();
  Open();
  Picture menu = Shoot("menu");
  ASSERT_EQ(menu.t.width, 540);
  ASSERT_EQ(menu.t.height, 960);
  ExpectDetailed(menu, "menu");
  EXPECT_GT(SkyShare(menu), 0.05) << "the sky shows above the stage";

  game_.StartRun();
  game_.Seconds(4);
  Picture run = Shoot("run");
  ExpectDetailed(run, "run");
  EXPECT_GT(SkyShare(run), 0.02) << "the sky shows between the buildings";
  ExpectTrackOfTheScene(run, "run");
  // The seven-digit score, top right, as seven separate bright glyphs.
  Text* score = Modules::textScorePlay->GetComponent<Text>();
  ASSERT_EQ(score->text.size(), 7u);
  EXPECT_NE(score->text, "0000000") << "four seconds of running score points";
  EXPECT_EQ(BrightColumnRuns(run, ScreenBox(*Modules::textScorePlay, run.t.height)), 7);

  game_.RunIntoACrash();
  game_.WaitForContinueBox();
  Picture box = Shoot("continue");
  ExpectDetailed(box, "continue box");
  // The round key button in its own colour, the run dimmed behind the box.
  Node* button = game_.Find("mesSaveMeBox")->Find("ButtonSaveMe");
  Box face = ScreenBox(*button, box.t.height);
  Rgb buttonColour = FromColor(button->GetComponent<Image>()->color);
  EXPECT_GT(
      box.Share(face.x0, face.y0, face.x1, face.y1, [&](Rgb c) { return Distance(c, buttonColour) < 10; }),
      0.3)
      << "the key button";
  EXPECT_LT(SkyShare(box), 0.01) << "the run is dimmed behind the box";
}

// Share of a widget's rectangle drawn in (about) a colour.
double ShareOfColour(const Picture& p, const Node& widget, Rgb colour, float within = 24) {
  Box b = ScreenBox(widget, p.t.height);
  return p.Share(b.x0, b.y0, b.x1, b.y1, [&](Rgb c) { return Distance(c, colour) < within; });
}

TEST_F(GameWindowTest, DrawsBothTabsOfTheShop) {
  game_.Launch();
  Open();
  game_.Tap("ButtonShop");
  game_.Seconds(0.5);  // the best score's count-up
  Picture items = Shoot("shop-items");
  ExpectDetailed(items, "shop, single-use items");
  for (const char* name : {"ItemRow2", "ItemRow3", "ItemRow4", "ItemRow5"}) {
    Node* row = game_.Find(name);
    // The price in orange digits and the green BUY button, on every row.
    EXPECT_GT(ShareOfColour(items, *row->Find("textCost"), {255, 154, 31}, 40), 0.03) << name << ": no price";
    EXPECT_GT(ShareOfColour(items, *row->Find("ButtonBuy"), {37, 196, 90}), 0.3) << name << ": no BUY button";
  }
  game_.Tap("ButtonUpgrades");
  Picture upgrades = Shoot("shop-upgrades");
  ExpectDetailed(upgrades, "shop, upgrades");
  for (int code = 0; code < 6; ++code) {
    Node* row = game_.Find("UpgradeRow" + std::to_string(code));
    EXPECT_GT(ShareOfColour(upgrades, *row->Find("textCost"), {255, 154, 31}, 40), 0.03)
        << code << ": no price";
    EXPECT_GT(ShareOfColour(upgrades, *row->Find("progressBox"), {201, 211, 230}), 0.5) << code << ": no bar";
  }
}

// After a run that beat the best: the new-best page with the character run in, then the results
// page with its world board filled from a local score server (a few players posted, their pictures
// served beside it), kept as new-best.png and results.png. The character stands whole on each
// page, the score is drawn, and so are the world board's ranks, names, pictures and flags.
TEST_F(GameWindowTest, DrawsTheNewBestAndTheResults) {
  testing::LocalAnswerServer pictures;
  testing::PostedScoreServer server;
  std::string error;
  ASSERT_TRUE(server.Start(game_.folder.Path(), error)) << error;
  struct Player {
    const char* name;
    const char* country;
    long long score;
    testing::Rgba face;
  };
  const Player players[] = {{"Mila", "DE", 48210, {230, 70, 60, 255}},
                            {"Tariq", "FR", 35120, {60, 160, 230, 255}},
                            {"Yuki", "BR", 22890, {250, 190, 40, 255}},
                            {"Oskar", "SE", 9050, {120, 200, 90, 255}}};
  for (const Player& player : players) {
    const std::string path = std::string("/p/") + player.name + ".png";
    pictures.Set(path, {200, testing::FacePng(64, player.face), "image/png"});
    server.Post({player.name, player.country, player.score, pictures.BaseUrl() + path});
  }
  game_.options.settings = {"browserCommand=true", "scoreServerUrl=" + server.BaseUrl()};
  game_.Launch();
  Open();
  Modules::bonusFirst = 1;
  Modules::totalScore = 1;
  game_.StartRun();
  game_.RunIntoACrash();
  game_.WaitForContinueBox();
  game_.Tap(game_.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(game_.RunUntil([] { return GameHarness::Shown(Modules::containHighScore); }, 10));
  game_.WaitForAdvert();
  game_.Seconds(3);  // the run in
  Picture best = Shoot("new-best");
  ExpectDetailed(best, "new best");
  EXPECT_GT(ShareOfColour(best, *Modules::containHighScore->Find("textScore"), {255, 210, 63}, 60), 0.02)
      << "the new best in yellow digits";
  const Camera* bestCamera = Modules::containHighScore->Find("MainCamera")->GetComponent<Camera>();
  Node* runnerModel =
      Modules::containHighScore->Find("MainCamera")->GetComponent<PageHighScore>()->mainCharacter;
  ASSERT_NE(runnerModel, nullptr);
  Sight runner = SightOf(*runnerModel, nullptr, bestCamera);
  EXPECT_EQ(runner.cut, "") << "the character reaches out of the new-best page";
  EXPECT_GT(runner.outline, 700) << "the character is too small to see";

  game_.Tap(Modules::containHighScore->Find("ButtonTapScene"));
  Node* results = Modules::containAchievement;
  game_.Tap(results->Find("ButtonTopWorld"));
  // The world board: the four players and this one, every picture and flag arrived.
  PageAchievement* page = results->Find("MainCamera")->GetComponent<PageAchievement>();
  auto filled = [page] {
    Node* built = page->BoardOf(TypeBoard::world).built;
    Node* content = built ? built->Find("Content") : nullptr;
    if (!content || content->ChildCount() != 5) return false;
    int shown = 0;
    for (auto& row : content->Children())
      for (const char* part : {"Avatar", "BGFlag"}) {
        const RawImage* raw = row->Find(part)->GetComponent<RawImage>();
        shown += raw->texture != nullptr;
      }
    return shown == 4 + 5;
  };
  for (int i = 0; i < 3000 && !filled(); ++i) {
    game_.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(filled()) << "the world board did not fill";
  game_.Seconds(1);  // the figures count up
  Picture shot = Shoot("results");
  ExpectDetailed(shot, "results");
  EXPECT_GT(ShareOfColour(shot, *results->Find("ButtonPlay"), {37, 196, 90}), 0.3) << "no PLAY button";
  const Camera* camera = results->Find("MainCamera")->GetComponent<Camera>();
  ASSERT_NE(page->mainCharacter, nullptr);
  Sight hero = SightOf(*page->mainCharacter, nullptr, camera);
  EXPECT_EQ(hero.cut, "") << "the character reaches out of the results page";
  EXPECT_GT(hero.outline, 700) << "the character is too small to see";
  EXPECT_EQ(results->Find("pointShowHero")->ChildCount(), 1u) << "one character on the page";

  Node* content = page->BoardOf(TypeBoard::world).built->Find("Content");
  for (size_t i = 0; i < std::size(players); ++i) {
    const Player& player = players[i];
    SCOPED_TRACE(player.name);
    Node* row = content->Child(i);
    EXPECT_EQ(row->Find("Name")->GetComponent<Text>()->text, player.name);
    EXPECT_GT(ShareOfColour(shot, *row->Find("Avatar"),
                            {float(player.face.r), float(player.face.g), float(player.face.b)}, 30),
              0.2)
        << "the player's picture is not drawn";
    EXPECT_GT(ShareOfColour(shot, *row->Find("Name"), {27, 42, 74}, 60), 0.02) << "the name is not drawn";
    EXPECT_GT(ShareOfColour(shot, *row->Find("Index"), {27, 42, 74}, 60), 0.02) << "the rank is not drawn";
    EXPECT_LT(ShareOfColour(shot, *row->Find("BGFlag"), {255, 255, 255}, 20), 0.7) << "no flag drawn";
  }
}

// The first login from the results page (a local provider file in the profile): the dialog over
// the page, kept as login-complete.png, with the gift's character drawn whole in its picture, the
// title, the gift's figures and the OK button; the page's own character stands out of view.
TEST_F(GameWindowTest, DrawsTheLoginDialogOverTheResults) {
  testing::LocalAnswerServer pictures;
  pictures.Set("/p/ana.png", {200, testing::FacePng(64, {230, 70, 60, 255}), "image/png"});
  const std::string profile = game_.folder.Path() + "/data/dashra/player";
  std::filesystem::create_directories(profile);
  testing::WriteBytes(profile + "/social.json",
                      R"({"player": {"id": "1001", "firstName": "Ana", "picture": ")" + pictures.BaseUrl() +
                          R"(/p/ana.png", "accessToken": "t0k3n"}, "friends": [], "loggedIn": false})");
  game_.Launch();
  Open();
  Modules::bonusFirst = 1;
  game_.Tap("ButtonRanking");
  Node* results = Modules::containAchievement;
  game_.Tap(results->Find("ButtonTopFacebook"));
  game_.Tap(results->Find("ButtonLoginFacebook"));
  Node* dialog = game_.Find("loginFBComplte");
  ASSERT_TRUE(GameHarness::Shown(dialog)) << "no dialog after the login";
  client_.Present(*Scene::Current());  // drawn as it opens, before its character is made
  game_.Seconds(0.6);  // its opening, and the character 0.1 s in
  client_.PumpEvents();
  client_.Present(*Scene::Current());
  Picture shot = Shoot("login-complete");
  ExpectDetailed(shot, "login dialog");
  const Texture t = client_.GetRenderer()->ModelViewPicture(*dialog->Find("contentHero")->GetComponent<ModelView>());
  ASSERT_TRUE(t.Valid()) << "the character's picture is not drawn";
  int covered = 0, edge = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x)
      if (t.rgba[(size_t(y) * t.width + x) * 4 + 3] > 0) {
        ++covered;
        edge += x == 0 || y == 0 || x == t.width - 1 || y == t.height - 1;
      }
  EXPECT_GT(covered, t.width * t.height / 10) << "the character is too small in its picture";
  EXPECT_EQ(edge, 0) << "the character reaches out of its picture";
  EXPECT_GT(ShareOfColour(shot, *dialog->Find("ButtonConfirm"), {37, 196, 90}), 0.3) << "no OK button";
  EXPECT_GT(ShareOfColour(shot, *dialog->Find("textTitle"), {255, 255, 255}, 40), 0.05) << "no title drawn";
  for (const char* figure : {"textGiftCoins", "textGiftKeys", "textGiftHoverboards", "textGiftHeadStarts"})
    EXPECT_GT(ShareOfColour(shot, *dialog->Find(figure), {255, 255, 255}, 40), 0.03)
        << figure << " is not drawn";
  PageAchievement* page = results->Find("MainCamera")->GetComponent<PageAchievement>();
  ASSERT_NE(page->mainCharacter, nullptr);
  EXPECT_FALSE(page->mainCharacter->ActiveInHierarchy()) << "two characters at once";
}

// The characters and boards screen: a tile per catalogue entry, each priced or marked, and the
// previewed character (riding the previewed board on the boards tab) whole in the picture.
TEST_F(GameWindowTest, DrawsTheCharactersAndTheBoards) {
  game_.Launch();
  Open();
  game_.Tap("ButtonHero");
  game_.Seconds(0.5);  // the tiles come one per physics step
  const Camera* camera = Modules::containHeroConstruct->Find("MainCamera")->GetComponent<Camera>();
  struct Tab {
    const char* button;
    const char* shot;
    const char* list;
    size_t tiles;
  };
  for (const Tab& tab : {Tab{"ButtonBuyHero", "hero-characters", "contentHero", 7},
                         Tab{"ButtonBuySkis", "hero-boards", "contentSkis", 10}}) {
    SCOPED_TRACE(tab.shot);
    game_.Tap(tab.button);
    game_.Seconds(0.5);
    Picture p = Shoot(tab.shot);
    ExpectDetailed(p, tab.shot);
    Node* content = game_.Find(tab.list)->Find("Content");
    ASSERT_EQ(content->ChildCount(), tab.tiles);
    int shownTiles = 0;
    for (auto& tile : content->Children()) {
      Text* state = tile->Find("textState")->GetComponent<Text>();
      EXPECT_FALSE(state->text.empty()) << tile->name;
      Box b = ScreenBox(*tile, p.t.height);
      if (b.x1 <= 0 || b.x0 >= p.t.width) continue;  // scrolled out of the list's view
      ++shownTiles;
      Rgb face = FromColor(tile->Find("Face")->GetComponent<Image>()->color);
      EXPECT_GT(ShareOfColour(p, *tile->Find("Face"), face), 0.2) << tile->name << ": its face is not drawn";
    }
    EXPECT_GE(shownTiles, 3) << "too few tiles in view";
    // Every tile's thumbnail is drawn, shown or scrolled away: its model covers a good part of its
    // picture in many colours, and each tile's picture differs from the others'.
    std::set<size_t> pictures;  // by a hash of their pixels
    for (auto& tile : content->Children()) {
      const ModelView* thumb = tile->Find("Thumbnail")->GetComponent<ModelView>();
      const Texture t = client_.GetRenderer()->ModelViewPicture(*thumb);
      ASSERT_TRUE(t.Valid()) << tile->name << ": no thumbnail drawn";
      std::set<std::uint32_t> colours;
      int covered = 0;
      for (size_t i = 0; i < t.rgba.size(); i += 4)
        if (t.rgba[i + 3] > 0) {
          ++covered;
          colours.insert(t.rgba[i] << 16 | t.rgba[i + 1] << 8 | t.rgba[i + 2]);
        }
      EXPECT_GT(covered, t.width * t.height / 12) << tile->name << ": the thumbnail is nearly empty";
      EXPECT_GT(colours.size(), 4u) << tile->name << ": the thumbnail is one flat colour";
      pictures.insert(std::hash<std::string_view>{}(
          std::string_view(reinterpret_cast<const char*>(t.rgba.data()), t.rgba.size())));
    }
    EXPECT_EQ(pictures.size(), tab.tiles) << "two tiles show the same picture";
    Node* preview = Modules::containHeroConstruct->Find("HeroPreview");
    ASSERT_NE(preview, nullptr);
    Sight sight = SightOf(*preview, nullptr, camera);
    EXPECT_EQ(sight.cut, "") << "the preview reaches out of the picture";
    EXPECT_GT(sight.outline, 1500) << "the preview is too small to see";
    EXPECT_GT(sight.Share(), 0.9) << "the preview is covered";
  }
  // The thumbnails of the tab shown hold a texture each; leaving the screen frees them all.
  EXPECT_EQ(client_.GetRenderer()->ModelViewTextures(), 10u);
  game_.Tap(Modules::containHeroConstruct->Find("ButtonGoHome"));
  game_.Seconds(0.5);
  client_.Present(*Scene::Current());  // the next frame drawn
  EXPECT_EQ(client_.GetRenderer()->ModelViewTextures(), 0u) << "the thumbnails outlive their screen";
}

// A chest box bought in the shop, opened: the box was in view before the tap, and after it the
// prize's own model stands whole in the picture, with its name drawn under it.
TEST_F(GameWindowTest, DrawsTheMysteryBoxOpened) {
  game_.Launch();
  Open();
  Modules::totalCoin = 100000;
  game_.Tap("ButtonShop");
  game_.Seconds(0.5);
  game_.Tap(game_.Find("ItemRow3")->Find("ButtonBuy"));  // the chest box
  ASSERT_TRUE(GameHarness::Shown(Modules::containOpenBox)) << "the chest box did not open its screen";
  game_.Seconds(0.5);
  const Camera* camera = Modules::containOpenBox->Find("MainCamera")->GetComponent<Camera>();
  Node* box = Modules::containOpenBox->FindChild("mysteryBox");
  ASSERT_NE(box, nullptr);
  Sight closed = SightOf(*box, nullptr, camera);
  EXPECT_EQ(closed.cut, "") << "the closed box reaches out of the picture";
  EXPECT_GT(closed.outline, 1000) << "the closed box is too small to see";
  game_.Tap(Modules::containOpenBox->Find("ButtonTapScene"));
  game_.Seconds(1.2);
  Picture opened = Shoot("mystery-box");
  ExpectDetailed(opened, "mystery box opened");
  Node* prize = Modules::containOpenBox->Find("containItemBonus");
  ASSERT_EQ(prize->ChildCount(), 1u) << "no prize model";
  Sight sight = SightOf(*prize, nullptr, camera);
  EXPECT_EQ(sight.cut, "") << "the prize reaches out of the picture";
  EXPECT_GT(sight.outline, 800) << "the prize is too small to see";
  EXPECT_GT(sight.Share(), 0.8) << "the prize is covered";
  Node* title = Modules::containOpenBox->Find("textTitleItem");
  EXPECT_GT(ShareOfColour(opened, *title, {255, 210, 63}, 60), 0.03) << "the prize's name is not drawn";
}

// A player who has played before: from the tap on play through the start sequence into the run,
// jumping while the chaser is still close behind.
TEST_F(GameWindowTest, TheHeroStaysInSightAtTheStartOfARun) {
  game_.Launch();
  Open();
  Modules::gameGuide = "NO";
  game_.Tap("ButtonPlay");
  int startFrames = 0, jumpFrames = 0;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    client_.PumpEvents();
    if (Modules::statusGame == StatusGame::play && jumpFrames == 0) game_.Key(KeyCode::upArrow);
    game_.Frames(1);
    bool starting = Modules::statusGame == StatusGame::start;
    bool jumping = Modules::statusGame == StatusGame::play && Modules::mainCharacter->Position().y > 0.5f;
    if (!starting && !jumping) continue;
    ExpectHeroInSight((starting ? "start, frame " : "jump, frame ") + std::to_string(frame));
    startFrames += starting;
    jumpFrames += jumping;
  }
  EXPECT_GT(startFrames, 20);
  EXPECT_GT(jumpFrames, 20);
  EXPECT_EQ(Modules::distanceEnemy, 1) << "the chaser was near throughout";
}

// A new player's first game, played by the bot: the guided run (hoverboard, then the hoverbike of
// the head start), then on through tunnels, up ramps on the board and a jetpack flight (seed 6,
// 40 s).
TEST_F(GameWindowTest, TheHeroStaysInSightThroughTheFirstGame) {
  game_.options.seed = 6;
  game_.options.bot = true;
  game_.Launch();
  Open();
  std::map<std::string, int> watched;
  int shownGate = -1000;  // the last frame at which the camera followed a gate instead of the hero
  for (int frame = 0; frame < 40 * 60; ++frame) {
    client_.PumpEvents();
    game_.Frames(1);
    ASSERT_NE(Modules::statusGame, StatusGame::over) << "the bot crashed at frame " << frame;
    if (CameraController::Main()->objectFollow != Modules::mainCharacter) shownGate = frame;
    // A gate takes the camera away from the hero for two seconds; a second later it is back.
    if (frame < shownGate + 60) continue;
    if (Modules::statusGame != StatusGame::play || GameHarness::Hero()->hideMeshBonus) continue;
    // Every frame from the moment the hero runs under a roof until the camera is out again: the
    // camera passes a tunnel's mouth in two or three frames.
    bool tunnel = UnderARoof(*Modules::mainCharacter) || UnderARoof(CameraController::Main()->GetNode());
    if (frame % 6 != 0 && !tunnel) continue;
    std::string when = Modules::useRocket  ? "jetpack"
                       : Modules::useCable ? "hoverbike"
                       : tunnel            ? "tunnel"
                       : Modules::useSkis  ? "hoverboard"
                                           : "run";
    ++watched[when];
    ExpectHeroInSight(when + ", frame " + std::to_string(frame), frame % 12 == 0);
  }
  for (const char* part : {"jetpack", "hoverbike", "tunnel", "hoverboard", "run"})
    EXPECT_GT(watched[part], 10) << part;
}

// The settings box and the language list over the menu, kept as settings.png and languages.png:
// a tap on a row redraws its value, and every entry of the list shows its flag.
TEST_F(GameWindowTest, DrawsTheSettingsBoxAndTheLanguageList) {
  game_.Launch();
  Open();
  // Pictures only compared against are not kept.
  auto shootAside = [&](const std::string& name) {
    Picture p = Shoot(name);
    std::filesystem::remove(folder_ + "/" + name + ".png");
    return p;
  };
  game_.Tap(game_.Find("containUIMenu")->Find("ButtonSetting"));
  game_.Seconds(0.4);
  Node* box = game_.Find("mesSetting");
  const Picture musicOn = shootAside("settings-music-on");
  game_.Tap(box->Find("ButtonVolumeBG"));
  Picture settings = Shoot("settings");
  ExpectDetailed(settings, "settings box");
  EXPECT_GT(Changed(musicOn, settings, ScreenBox(*box->Find("valueVolumeBG"), settings.t.height)), 0.02)
      << "the music row still reads On";

  game_.Tap(box->Find("ButtonLanguage"));
  game_.Seconds(0.4);
  Picture list = Shoot("languages");
  ExpectDetailed(list, "language list");
  std::vector<Node*> flags;
  for (auto& entry : game_.Find("listLanguageBox")->Find("Content")->Children())
    flags.push_back(entry->Find("Avatar"));
  ASSERT_EQ(flags.size(), size_t(AllLanguages::languageCount));
  for (Node* flag : flags) flag->GetComponent<Image>()->SetEnabled(false);
  const Picture noFlags = shootAside("languages-no-flags");
  for (Node* flag : flags) flag->GetComponent<Image>()->SetEnabled(true);
  for (size_t i = 0; i < flags.size(); ++i)
    EXPECT_GT(Changed(list, noFlags, ScreenBox(*flags[i], list.t.height)), 0.1)
        << AllLanguages::listLangShort[i] << ": no flag drawn";

  // Arabic, picked from the list: the box is drawn again in Arabic, its captions read right to left.
  game_.Tap(flags[6]->Parent());
  game_.Seconds(0.4);
  Picture arabic = Shoot("settings-SA");
  ExpectDetailed(arabic, "settings box in Arabic");
  EXPECT_GT(Changed(settings, arabic, ScreenBox(*box->Find("textBGMusic"), arabic.t.height)), 0.02)
      << "the music row's caption is not redrawn";
  Modules::indexLanguage = 0;
}

// The hoverboard box while its bar fills and once it is ready (reward-filling.png,
// reward-ready.png), and the mystery-box screen of a chest box bought in the shop before its tap
// (mystery-box-closed.png).
TEST_F(GameWindowTest, DrawsTheRewardBoxFillingAndReadyAndTheMysteryBoxScreen) {
  game_.Launch();
  Open();
  game_.Tap(game_.Find("containUIMenu")->Find("ButtonSkisMenu"));
  game_.Seconds(0.4);
  Node* box = game_.Find("getSkisBox");
  const Picture filling = Shoot("reward-filling");
  ExpectDetailed(filling, "reward box filling");
  dynamic_cast<FixedClock&>(*GameServices::clock).AdvanceSeconds(15);
  game_.Seconds(1.1);
  const Picture ready = Shoot("reward-ready");
  ExpectDetailed(ready, "reward box ready");
  EXPECT_GT(Changed(filling, ready, ScreenBox(*box->Find("ProgressBack"), ready.t.height)), 0.2)
      << "the bar is not drawn fuller";
  EXPECT_GT(Changed(filling, ready, ScreenBox(*box->Find("textStatus"), ready.t.height)), 0.02)
      << "the status line is not redrawn";
  game_.Tap(box->Find("ButtonClose"));
  game_.Seconds(0.4);

  Modules::totalCoin = 5000;
  game_.Tap("ButtonShop");
  game_.Tap(game_.Find("ItemRow3")->Find("ButtonBuy"));
  ASSERT_TRUE(game_.RunUntil([] { return GameHarness::Shown(Modules::containOpenBox); }, 5));
  game_.Seconds(0.5);
  // A calm screen of few colours: the box stands out from its background.
  EXPECT_LT(MiddleInOneColour(Shoot("mystery-box-closed").t), 0.85) << "the mystery-box screen shows no box";
}

// The menu in the scripts of the eleven languages (Cyrillic, Arabic, the three CJK ones, Latin with
// long German words and Vietnamese marks): each picture is kept as menu-<code>.png, and the
// tap-to-play line reads differently from the English one in the same place.
TEST_F(GameWindowTest, DrawsTheMenuInEveryScript) {
  game_.Launch();
  Open();
  Node* tapToPlay = game_.Find("textTapToPlay");
  ASSERT_NE(tapToPlay, nullptr);
  auto shoot = [&](int language) {
    Modules::indexLanguage = language;
    PageMainGame::Instance->ChangeAllLanguage();
    return Shoot("menu-" + AllLanguages::listLangShort[language]);
  };
  const Picture english = shoot(0);
  for (int language : {6, 1, 3, 7, 8, 9, 10}) {
    const std::string code = AllLanguages::listLangShort[language];
    Picture menu = shoot(language);
    ExpectDetailed(menu, code);
    Box line = ScreenBox(*tapToPlay, menu.t.height);
    EXPECT_GT(Changed(english, menu, line), 0.02) << code << ": the tap-to-play line is not redrawn";
  }
  Modules::indexLanguage = 0;
}

// The missions box and the challenge box with the day's records from a local score server, kept as
// missions.png and challenge.png: the item's and the reward's pictures in their colours, the word;
// and a run with a token and a letter on the track ahead (daily-run.png).
TEST_F(GameWindowTest, DrawsTheMissionsBoxAndTheChallengeBox) {
  ScheduleServer server;
  server.Start(game_.folder, "2026-12-23", "m1;Collect-gems;2;12;0;150", "c1;Spell-RUN;RUN;1;10,20");
  game_.options.settings.push_back(server.Setting());
  game_.Launch();
  ASSERT_TRUE(game_.RunUntil(
      [] { return !Modules::dataMissionsUse.empty() && !Modules::dataChallengeUse.empty(); }, 30));
  Open();
  for (auto [button, name, shot] : {std::tuple{"ButtonMissions", "missionsBox", "missions"},
                                    std::tuple{"ButtonChallenge", "challengeBox", "challenge"}}) {
    Node* box = game_.Find(name);
    game_.Tap(game_.Find("containUIMenu")->Find(button));
    game_.Seconds(0.5);
    Picture p = Shoot(shot);
    ExpectDetailed(p, shot);
    for (const char* widget : {"iconRequire", "iconResult", "textValueText"})
      if (Node* n = box->Find(widget)) {
        Box b = ScreenBox(*n, p.t.height);
        EXPECT_GT(p.Share(b.x0, b.y0, b.x1, b.y1,
                          [](Rgb c) {
                            return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
                          }),
                  0.1)
            << shot << ": " << widget << " is not drawn in colour";
      }
    game_.Tap(box->Find("ButtonClose"));
    game_.Seconds(0.5);
  }

  game_.StartRun();
  game_.Seconds(0.5);
  Vector3 hero = Modules::mainCharacter->Position();
  for (auto [kind, x] : {std::pair{TypeItems::missions, -2.5f}, std::pair{TypeItems::challenge, 2.5f}})
    if (ItemInformation* pickup = PlacePickup(kind)) pickup->GetNode().SetPosition({hero.x + x, hero.y, 9});
  Picture run = Shoot("daily-run");
  ExpectDetailed(run, "a run with a token and a letter");
}

// The find-opponent box waiting and counting down, a race with the opponent's live view beside the
// run, and the race's result. The opponent is a scripted racer on the real relay that streams the
// window's own race view back, as the other game would stream its own.
TEST_F(GameWindowTest, DrawsTheFindOpponentBoxARaceAndItsResult) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithRacer());
  testing::ScriptedRacer& peer = *racer_;
  auto until = [this](const std::function<bool()>& done) { return UntilRacer(done); };
  NetworkMagnager* manager = nullptr;
  Modules::gameGuide = "NO";
  game_.Tap("ButtonOnline");
  ASSERT_TRUE(until(
      [&] { return (manager = NetworkMagnager::Find()) && manager->InRoom() && peer.client.InsideLobby(); }));
  game_.Seconds(0.5);
  ExpectDetailed(Shoot("find-opponent-waiting"), "find-opponent box, waiting");

  ASSERT_TRUE(peer.client.JoinRandomRoom());
  Node* number = game_.Find("numLoading");
  ASSERT_TRUE(until([&] { return GameHarness::Shown(number); }));
  Picture countdown = Shoot("find-opponent-countdown");
  ExpectDetailed(countdown, "find-opponent box, counting down");
  EXPECT_EQ(number->GetComponent<Text>()->text, "3");

  // The racer answers the handshake and streams the window's race view back.
  peer.client.callbacks.onSerializeView = [&](int) -> std::optional<RealtimeClient::Bytes> {
    std::vector<std::uint8_t> rgb;
    JpegCodec codec;
    RealtimeClient::Bytes jpeg;
    if (!DrawRaceViewPicture(*client_.GetRenderer(), *Scene::Current(), 60, 80, rgb) ||
        !codec.Encode(rgb.data(), 60, 80, 75, jpeg))
      return std::nullopt;
    return jpeg;
  };
  ASSERT_TRUE(until([&] { return peer.Count("SendSyncServer") == 1; }));
  EXPECT_NE(peer.client.Instantiate("PreSyncClient"), 0);
  peer.Send("SendSyncClient", RealtimeClient::Target::master);
  RawImage* live = game_.Find("imageCheck")->GetComponent<RawImage>();
  ASSERT_TRUE(until([&] { return GameHarness::Shown(Modules::panelViewEnemy) && live->texture; }));
  game_.Seconds(0.5);
  Picture race = Shoot("race");
  ExpectDetailed(race, "race");
  // The live view shows a picture of the run, not the plain panel it shows before frames arrive.
  Box view = ScreenBox(live->GetNode(), race.t.height);
  const Rgb common = race.Dominant(view.x0, view.y0, view.x1, view.y1);
  EXPECT_LT(race.Share(view.x0, view.y0, view.x1, view.y1, [&](Rgb c) { return Distance(c, common) < 8; }),
            0.6)
      << "the opponent's live view is one colour";

  ASSERT_TRUE(peer.client.LeaveRoom());
  ASSERT_TRUE(until([&] { return GameHarness::Shown(game_.Find("resultOnlineBox")); }));
  game_.Seconds(0.6);
  Picture result = Shoot("race-result");
  ExpectDetailed(result, "race result");
  EXPECT_EQ(Modules::winNow, 1);
}

// The named lobby with another player's room in its list, and this player's own room once that
// player came in: the title's fill, the competitor's name, and KICK and START lit for the master.
TEST_F(GameWindowTest, DrawsTheLobbyAndARoom) {
  ASSERT_NO_FATAL_FAILURE(LaunchWithRacer());
  testing::ScriptedRacer& peer = *racer_;
  auto until = [this](const std::function<bool()>& done) { return UntilRacer(done); };
  ASSERT_TRUE(until([&] { return peer.client.InsideLobby(); }));
  ASSERT_TRUE(peer.client.CreateRoom("Harbour", 2));
  Modules::gameGuide = "NO";
  game_.Tap("ButtonOnline");
  game_.Seconds(0.5);
  game_.Tap(game_.Find("findOpponentsBox")->Find("ButtonRoomList"));
  Node* lobby = game_.Find("networkBox");
  Node* content = lobby->Find("listRooms")->FindChild("Content");
  Node* row = nullptr;
  ASSERT_TRUE(until([&] {
    for (auto& child : content->Children())
      if (child->name == "Row" && child->ActiveInHierarchy()) row = child.get();
    return row != nullptr;
  }));
  game_.Seconds(0.5);
  ExpectDetailed(Shoot("lobby"), "the lobby with a room listed");
  EXPECT_EQ(row->FindChild("Name")->GetComponent<Text>()->text, "Harbour");
  EXPECT_EQ(row->FindChild("Member")->GetComponent<Text>()->text, "1/2");

  game_.Tap(lobby->Find("ButtonCreateRoom"));
  NetworkMagnager* manager = NetworkMagnager::Find();
  ASSERT_TRUE(until([&] { return manager->InRoom(); }));
  const std::string roomName = manager->Client()->CurrentRoom()->name;
  ASSERT_TRUE(peer.client.LeaveRoom());
  ASSERT_TRUE(until([&] { return peer.client.InsideLobby(); }));
  ASSERT_TRUE(peer.client.JoinRoom(roomName));
  ASSERT_TRUE(until([&] { return peer.client.InRoom(); }));
  peer.Send("AskJoinRoom", RealtimeClient::Target::master, {std::string("Quix")});
  Node* room = game_.Find("roomBox");
  ASSERT_TRUE(until([&] { return room->Find("textTitle")->GetComponent<Text>()->text == roomName + " (2/2)"; }));
  game_.Seconds(0.5);
  Picture shown = Shoot("room");
  ExpectDetailed(shown, "the room box of its master");
  EXPECT_EQ(room->Find("textCompetitor")->GetComponent<Text>()->text, "Quix");
  // START is drawn in its own green, not the grey tint of a disabled button.
  Box start = ScreenBox(*room->Find("ButtonStart"), shown.t.height);
  const Rgb lit = shown.Dominant(start.x0, start.y0, start.x1, start.y1);
  EXPECT_GT(lit.g, lit.r + 40) << Describe(lit);
  EXPECT_GT(lit.g, lit.b + 40) << Describe(lit);
}

}  // namespace
}  // namespace dashra
