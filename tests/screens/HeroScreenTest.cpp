// The characters-and-boards screen as a player meets it: opened from the menu's HERO button, its
// tiles tapped, characters and boards bought with exactly their price or refused, owned ones
// chosen for nothing; the choice on disk at once, kept over a relaunch and shown on the menu's stage,
// ridden in the run, and shown by the results.

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Animation.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ScrollRect.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/SqlitePreferencesStore.hpp"
#include "progression/CharacterDisplay.hpp"
#include "progression/SkisInformation.hpp"
#include "screens/AllLanguages.hpp"
#include "support/GameHarness.hpp"
#include "world/ChangeMeshHoverboard.hpp"

namespace dashra {
namespace {

// Drives the screen through the names of its nodes, as taps and shown texts. It keeps only a
// reference to the harness, so the harness must be declared first and outlive it. The static
// helpers read the menu's stage and need no open screen.
class HeroScreen {
 public:
  explicit HeroScreen(GameHarness& game) : game_(game) {}
  void Open() {
    game_.Tap("ButtonHero");
    // A fatal assertion leaves only this function, not the test that called it, and GoogleTest
    // allows it only where the function returns void. The same goes for TapTile.
    ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containHeroConstruct});
    game_.Seconds(0.3);  // the tiles come one per physics step
  }
  void Boards() {
    game_.Tap("ButtonBuySkis");
    game_.Seconds(0.3);
  }
  // Taps a tile, scrolling its list to it first as a player would.
  void TapTile(const char* list, const std::string& code) {
    // The tile is looked up inside its own list, because characters and boards share codes: there
    // is a Tile002 in both.
    Node* view = game_.Find(list);
    Node* content = view->Find("Content");
    Node* tile = content->Find("Tile" + code);
    ASSERT_NE(tile, nullptr) << code;
    // The place in the list as a share from 0 for the first tile to 1 for the last: with seven
    // tiles the second is at 1/6, about 0.17. The list needs at least two tiles for this.
    const float at = static_cast<float>(tile->SiblingIndex()) / (content->ChildCount() - 1);
    view->GetComponent<ScrollRect>()->SetNormalizedPosition(at);
    // One frame for the list to move, so that the tap is aimed at where the tile is after the
    // scroll.
    game_.Frames(1);
    game_.Tap(tile);
  }
  std::string Label(const char* name) const { return game_.Find(name)->GetComponent<Text>()->text; }
  // Returns the component itself, for checks on its colour. The reference holds only as long as
  // the node does, so callers copy what they want to compare later.
  const Text& LabelText(const char* name) const { return *game_.Find(name)->GetComponent<Text>(); }
  std::string Stored(const std::string& key) const {
    // Opens the file anew on each call and so sees what was really written, not what the game
    // holds in memory. A store that can't be opened and a key that isn't there give different
    // texts, to tell the two failures apart.
    auto store = SqlitePreferencesStore::Open(game_.folder.Path() + "/data/dashra/player/prefs.sqlite");
    return store ? store->GetString(key).value_or("<missing>") : "<no store>";
  }
  static std::string StageHero() {
    const HeroController* hero = GameHarness::Hero();
    return hero ? hero->idHero : "<none>";
  }
  // The board worn on the stage: its mesh names its code.
  static std::string StageBoard() {
    Node* board = Modules::mainCharacter ? Modules::GetChildObject(Modules::mainCharacter, "Skis") : nullptr;
    const SkisInformation* info = board ? board->GetComponent<SkisInformation>() : nullptr;
    return info ? info->idSkis : "<none>";
  }

 private:
  GameHarness& game_;
};

TEST(HeroScreenTest, ACharacterBoughtWithExactlyItsPriceIsKeptAndShownOnTheStage) {
  GameHarness game;
  game.Launch();
  Modules::totalCoin = 5000;  // Stella's price
  HeroScreen screen(game);
  screen.Open();
  EXPECT_EQ(screen.Label("textValueHero"), "SELECTED") << "the character in use";
  screen.TapTile("contentHero", "002");
  EXPECT_EQ(screen.Label("textValueHero"), "5000");
  EXPECT_EQ(screen.Label("textNoteHero").substr(0, 12), "Name: Stella");
  game.Tap("ButtonCoinHero");
  // Checked straight after the tap, without leaving the screen: a choice saved only on the way out
  // would be lost if the player closed the game here.
  EXPECT_EQ(screen.Stored("SaveBodyHero"), "002") << "not on disk when the screen answered";
  EXPECT_EQ(screen.Stored("SaveCoin"), "0");
  // The unlocked codes are kept as one text joined with semicolons, and the first character stays
  // in it.
  EXPECT_EQ(screen.Stored("SaveHeroUnlock"), "001;002");
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_EQ(screen.Label("textValueHero"), "SELECTED");
  EXPECT_EQ(game.Find("Tile002")->Find("textState")->GetComponent<Text>()->text, "SELECTED");
  // Only one tile may read SELECTED. The one chosen before falls back to UNLOCKED, as it is still
  // owned.
  EXPECT_EQ(game.Find("Tile001")->Find("textState")->GetComponent<Text>()->text, "UNLOCKED");

  game.Key(KeyCode::escape);
  ASSERT_EQ(GameHarness::ShownScreens(), std::vector<Node*>{Modules::containMainGame});
  EXPECT_EQ(HeroScreen::StageHero(), "002") << "the stage shows the old character";

  // The harness keeps its folder over Quit and Launch, so the values checked next have to come
  // from the disk.
  game.Quit();
  game.Launch();
  EXPECT_EQ(Modules::codeHeroUse, "002");
  EXPECT_EQ(Modules::listHeroUnlock, (StringList{"001", "002"}));
  EXPECT_EQ(HeroScreen::StageHero(), "002");
}

TEST(HeroScreenTest, OneCoinShortSaysSoInRedForASecondAndChargesNothing) {
  GameHarness game;
  game.Launch();
  Modules::totalCoin = 7999;  // Tadita costs 8000
  HeroScreen screen(game);
  screen.Open();
  screen.TapTile("contentHero", "003");
  // A copy, taken before the refusal turns the label red, to check later that the old colour comes
  // back.
  const Color normal = screen.LabelText("textValueHero").color;
  game.Tap("ButtonCoinHero");
  EXPECT_EQ(screen.Label("textValueHero"), "NOT ENOUGH");
  // Red is tested with loose bounds, much red and little green, so a slight change of shade does
  // not break the test.
  EXPECT_GT(screen.LabelText("textValueHero").color.r, 0.9f);
  EXPECT_LT(screen.LabelText("textValueHero").color.g, 0.4f);
  // Now there are enough coins, so a purchase could only be stopped by the refusal still being
  // shown. Without this line the second tap would be refused for its price and prove nothing.
  Modules::totalCoin = 8000;
  game.Tap("ButtonCoinHero");  // ignored while the refusal shows
  EXPECT_EQ(Modules::totalCoin, 8000);
  EXPECT_EQ(Modules::codeHeroUse, "001");
  // Just over the second for which the refusal shows; afterwards the label must read the price
  // again.
  game.Seconds(1.1);
  EXPECT_EQ(screen.Label("textValueHero"), "8000");
  EXPECT_EQ(screen.LabelText("textValueHero").color, normal);
  EXPECT_EQ(Modules::listHeroUnlock, StringList{"001"});
}

TEST(HeroScreenTest, AnOwnedBoardIsChosenFreeAndTheStageRidesIt) {
  GameHarness game;
  game.Launch();
  // Put in by hand, so that board 007 is owned without having been paid for and the coins stay at
  // 100.
  Modules::listSkisUnlock = {"001", "007"};
  Modules::totalCoin = 100;
  HeroScreen screen(game);
  screen.Open();
  screen.Boards();
  EXPECT_EQ(screen.Label("textValueSkis"), "SELECTED");
  screen.TapTile("contentSkis", "007");
  // Tapping a tile only previews the board: the label says that it is owned, and it becomes
  // SELECTED only with the button further down.
  EXPECT_EQ(screen.Label("textValueSkis"), "UNLOCKED");
  EXPECT_EQ(screen.Label("textNoteSkis").substr(0, 11), "Rock Guitar");
  screen.TapTile("contentSkis", "008");
  EXPECT_EQ(screen.Label("textValueSkis"), "30000") << "a board not owned shows its price";
  screen.TapTile("contentSkis", "007");
  game.Tap("ButtonCoinSkis");
  // Choosing an owned board takes nothing. A charge would show at once, as 100 coins are far below
  // the prices on this screen.
  EXPECT_EQ(Modules::totalCoin, 100);
  EXPECT_EQ(screen.Stored("SaveSkisHero"), "007");
  EXPECT_EQ(screen.Label("textValueSkis"), "SELECTED");
  game.Tap(Modules::containHeroConstruct->Find("ButtonGoHome"));
  EXPECT_EQ(HeroScreen::StageBoard(), "007");
}

TEST(HeroScreenTest, TheBoardTabShowsThePreviewedCharacterRidingThePreviewedBoardWithoutItsProps) {
  GameHarness game;
  game.Launch();
  HeroScreen screen(game);
  screen.Open();
  screen.TapTile("contentHero", "006");
  Node* preview = Modules::containHeroConstruct->Find("HeroPreview");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetComponent<HeroController>()->idHero, "006");
  // On the characters' tab the figure stands without a board and holds its prop. The board tab
  // turns both around, as the checks at the end of that part show.
  EXPECT_EQ(Modules::GetChildObject(preview, "Skis"), nullptr);
  EXPECT_TRUE(GameHarness::Shown(preview->Find("Prop")));
  screen.Boards();
  screen.TapTile("contentSkis", "005");
  // Looked up afresh, since the preview may have been built again after the tab and the tile were
  // changed and the old pointer must not be relied on.
  preview = Modules::containHeroConstruct->Find("HeroPreview");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetComponent<HeroController>()->idHero, "006");
  Node* board = Modules::GetChildObject(preview, "Skis");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetComponent<SkisInformation>()->idSkis, "005");
  EXPECT_FALSE(GameHarness::Shown(preview->Find("Prop")));
  // The preview turns on its turntable.
  const Quaternion before = preview->Rotation();
  // Half a second is enough for the turn to show. Only the change is checked, not the angle, so
  // the speed can be altered freely.
  game.Seconds(0.5);
  EXPECT_FALSE(preview->Rotation() == before);
  // Leaving takes the preview away; Play starts a run with the character in use.
  Modules::gameGuide = "NO";
  game.Tap(Modules::containHeroConstruct->Find("ButtonPlay"));
  EXPECT_EQ(Modules::containHeroConstruct->Find("HeroPreview"), nullptr);
  EXPECT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
  // Character 006 was only looked at, never bought, so the run must start with 001, the one in
  // use.
  EXPECT_EQ(HeroScreen::StageHero(), "001");
}

TEST(HeroScreenTest, EveryCharacterAndBoardHasItsTileAndItsDistinctModels) {
  GameHarness game;
  game.Launch();
  HeroScreen screen(game);
  screen.Open();
  std::set<std::string> looks;
  // The names are compared as a set, so the order of the tiles does not matter, but one missing or
  // too many does.
  for (auto& tile : game.Find("contentHero")->Find("Content")->Children()) looks.insert(tile->name);
  EXPECT_EQ(looks, (std::set<std::string>{"Tile001", "Tile002", "Tile003", "Tile004", "Tile005", "Tile006",
                                          "Tile007"}));
  screen.Boards();
  EXPECT_EQ(game.Find("contentSkis")->Find("Content")->ChildCount(), 10u);
  // Every character's torso and every board's mesh is a model of its own.
  std::set<std::string> torsos, boards;
  // A set drops repeats: if two characters shared a torso, the seven of them would give a size of
  // 6. The boards are counted in the same way and must come to 10.
  for (Node* hero : Modules::listHeroUse)
    torsos.insert(hero->Find("Torso")->GetComponent<MeshRenderer>()->model);
  for (Node* board : Modules::listSkisUse)
    boards.insert(board->Find("Mesh")->GetComponent<MeshRenderer>()->model);
  EXPECT_EQ(torsos.size(), 7u);
  EXPECT_EQ(boards.size(), 10u);
}

// A tile shows the bare name from the first line of its card, whatever the language writes before
// it ("Name: ", "Nom : ", or the full-width colon of Japanese and Chinese, "名前：").
TEST(HeroScreenTest, EveryTileShowsTheBareNameInEveryLanguage) {
  GameHarness game;
  game.Launch();
  HeroScreen screen(game);
  for (int language = 0; language < static_cast<int>(std::size(AllLanguages::listLangShort)); ++language) {
    SCOPED_TRACE(AllLanguages::listLangShort[language]);
    // The language is changed before the screen opens, since the tiles get their texts from the
    // card in the current language as the screen is built. Each round therefore opens and leaves
    // the screen again.
    Modules::indexLanguage = language;
    screen.Open();
    int tiles = 0;
    for (const auto& tile : game.Find("contentHero")->Find("Content")->Children()) {
      // Tiles that are switched off are not seen by a player and are left out of both the checks
      // and the count.
      if (!tile->ActiveSelf()) continue;
      const std::string name = tile->Find("textName")->GetComponent<Text>()->text;
      EXPECT_FALSE(name.empty()) << tile->name;
      // A colon left over means that the cut was made in the wrong place: "Name: Stella" must
      // become "Stella". The ordinary and the full-width colon are different characters and need a
      // search each.
      EXPECT_EQ(name.find(':'), std::string::npos) << tile->name << " shows '" << name << "'";
      EXPECT_EQ(name.find("\uFF1A"), std::string::npos) << tile->name << " shows '" << name << "'";
      ++tiles;
    }
    // Without this count the loop would also pass with no tile shown at all.
    EXPECT_EQ(tiles, 7);
    game.Tap(Modules::containHeroConstruct->Find("ButtonGoHome"));
    game.Seconds(0.5);
  }
}

// Every model under a node, by name, as drawn.
std::set<std::string> ModelsUnder(const Node* node) {
  // Parts that are switched off are left out, and a model used several times appears once. A null
  // node gives an empty set, so a missing board fails the comparison and does not crash the test.
  std::set<std::string> models;
  if (node)
    for (const MeshRenderer* mesh : node->GetComponentsInChildren<MeshRenderer>())
      if (mesh->GetNode().ActiveInHierarchy()) models.insert(mesh->model);
  return models;
}

// True if each model's name begins with the prefix; searching backwards from position 0 can match
// only at the start. The stars of the dazed figure belong to no character and are let through. An
// empty set gives false, so a figure without models can't pass.
bool AllOf(const std::set<std::string>& models, const std::string& prefix) {
  for (const std::string& m : models)
    if (m.rfind(prefix, 0) != 0 && m != "displayStars") return false;
  return !models.empty();
}

TEST(HeroScreenTest, AChosenBoardIsRiddenAtOnceOnTheStageInTheNextRunAndThePickupsLookLikeIt) {
  GameHarness game;
  game.Launch();
  Modules::listSkisUnlock = {"001", "009"};
  // A stock of boards to use up; without one the space key below would have nothing to call.
  Modules::totalSkis = 3;
  HeroScreen screen(game);
  screen.Open();
  screen.Boards();
  screen.TapTile("contentSkis", "009");
  game.Tap("ButtonCoinSkis");
  game.Tap(Modules::containHeroConstruct->Find("ButtonGoHome"));
  Node* worn = Modules::GetChildObject(Modules::mainCharacter, "Skis");
  EXPECT_EQ(ModelsUnder(worn), std::set<std::string>{"itemSkis009"}) << "the stage rides another board";

  Modules::gameGuide = "NO";
  game.StartRun();
  game.Key(KeyCode::space);  // the hoverboard
  ASSERT_TRUE(Modules::useSkis) << "the hoverboard was not called";
  // Fetched again, because the board worn in the run need not be the node that was on the stage.
  worn = Modules::GetChildObject(Modules::mainCharacter, "Skis");
  EXPECT_EQ(ModelsUnder(worn), std::set<std::string>{"itemSkis009"}) << "the run rides another board";

  // Another day, the bot playing: hoverboard pickups met on the track look like the board chosen.
  game.Quit();
  // Set between Quit and Launch, so that the new game starts with the bot. The chosen board has to
  // come from the disk here too.
  game.options.bot = true;
  game.Launch();
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 20))
      << "the bot did not play";
  // At most 1800 frames, fewer if the bot's run ends, which bounds the test however well the bot
  // plays.
  for (int i = 0; i < 30 * 60 && Modules::statusGame != StatusGame::over; ++i) game.Frames(1);
  // Every pickup shown so far took the looks of the chosen board.
  const auto looks = Scene::Current()->Root().GetComponentsInChildren<ChangeMeshHoverboard>(true);
  // At least one pickup must have come up, or the loop below would pass without checking anything.
  EXPECT_GE(looks.size(), 1u) << "no hoverboard pickup came up";
  for (const ChangeMeshHoverboard* look : looks)
    EXPECT_EQ(look->GetNode().Parent()->GetComponent<MeshRenderer>()->model, "itemSkis009");
}

TEST(HeroScreenTest, TheResultsShowTheChosenCharacterStandingOrDazedRightAfterARun) {
  GameHarness game;
  game.Launch();
  Modules::totalCoin = 8000;
  HeroScreen screen(game);
  screen.Open();
  screen.TapTile("contentHero", "003");
  game.Tap("ButtonCoinHero");
  // Opens the results without a run before them, so the character is expected standing and not
  // dazed.
  game.Tap(Modules::containHeroConstruct->Find("ButtonRank"));
  // The same place is used after the run, so the pointer is kept and its child read again.
  Node* stand = Modules::containAchievement->Find("pointShowHero");
  ASSERT_EQ(stand->ChildCount(), 1u);
  const HeroController* shown = stand->Child(0)->GetComponent<HeroController>();
  ASSERT_NE(shown, nullptr) << "the results show no character standing";
  EXPECT_EQ(shown->idHero, "003");

  Modules::bonusFirst = 1;
  Modules::totalScore = 1e9f;  // no new best: the results come straight after the run
  Modules::gameGuide = "NO";
  game.Tap(Modules::containAchievement->Find("ButtonPlay"));
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
  game.RunIntoACrash();
  game.WaitForContinueBox();
  game.Tap(game.Find("mesSaveMeBox")->Find("PanelOutside"));
  ASSERT_TRUE(game.RunUntil([] { return GameHarness::Shown(Modules::containAchievement); }, 10));
  // Still one child: the dazed figure must replace the standing one, not join it.
  ASSERT_EQ(stand->ChildCount(), 1u);
  // Read anew, since the standing figure seen before the run is no longer the one on show.
  Node* dazed = stand->Child(0);
  EXPECT_EQ(dazed->name, "IdelStun");
  EXPECT_TRUE(AllOf(ModelsUnder(dazed), "hero003")) << "the dazed model is not the chosen character";
  EXPECT_TRUE(GameHarness::Shown(dazed->Find("Stars")));

  // The race result's two models are the chosen character's too.
  for (auto [kind, name] :
       {std::pair{TypeDisplay::idelWin, "IdelWin"}, {TypeDisplay::idelLose, "IdelLose"}}) {
    // Builds the figure directly, so both outcomes of a race can be checked without playing one.
    Node* model = CharacterDisplay::Create(kind, stand, 1, {});
    ASSERT_NE(model, nullptr) << name;
    EXPECT_EQ(model->name, name);
    EXPECT_TRUE(AllOf(ModelsUnder(model), "hero003")) << name;
    // The figure must already be moving when it is created; an animation that is there but not
    // started would leave it stiff.
    const Animation* pose = model->GetComponent<Animation>();
    EXPECT_TRUE(pose && pose->IsPlaying()) << name << " stands still";
    // Removed at once, so that the figure of the first round does not stay on the stand beside
    // that of the next.
    Scene::Current()->DestroyImmediate(model);
  }
}

}  // namespace
}  // namespace dashra
