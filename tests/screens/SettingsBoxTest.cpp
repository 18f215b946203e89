// The settings box and its language list as a player meets them: every row shows what is stored,
// a tap changes it, the change is in the store at once and acts at once (music, sounds, the
// world's bend, the video recorder, the swipe thresholds), and all of it is still there after a relaunch. Picking a
// language relabels the menu and the open boxes at once and is kept; the back key and the close
// buttons step back from the list to the box to the menu; a double tap on the list is one answer.

#include <gtest/gtest.h>

#include <functional>

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "hero/SwipeInput.hpp"
#include "platform/engine/AudioSource.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Slider.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/VideoRecorder.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/ProfileValue.hpp"
#include "screens/AllLanguages.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

namespace K = ProfileKeys;
constexpr double kBoxAnimation = 0.4;  // seconds: longer than the opening and the closing pop

// What the store holds for a setting, read back through the checked read (the game's value kept).
int Stored(const K::Int& entry) {
  const int shown = *entry.field;
  ProfileValue::Load(entry);
  const int stored = *entry.field;
  *entry.field = shown;
  return stored;
}

std::string Shown(GameHarness& game, const char* label) {
  Node* node = game.Find("mesSetting")->Find(label);
  return node ? node->GetComponent<Text>()->text : "(no " + std::string(label) + ")";
}

void OpenSettings(GameHarness& game) {
  game.Tap(game.Find("containUIMenu")->Find("ButtonSetting"));
  game.Seconds(kBoxAnimation);
  ASSERT_TRUE(MessageBox::TakesAnswers(game.Find("mesSetting")));
}

void OpenLanguages(GameHarness& game) {
  game.Tap(game.Find("mesSetting")->Find("ButtonLanguage"));
  game.Seconds(kBoxAnimation);
  ASSERT_TRUE(MessageBox::TakesAnswers(game.Find("listLanguageBox")));
}

// What the player hears or sees of a setting besides its row.
std::string Music() {
  AudioSource* music = PageMainGame::Instance->GetNode().GetComponent<AudioSource>();
  if (!music || !music->IsPlaying()) return "no music";
  return music->volume > 0 ? "music" : "silent music";
}
std::string Click() {
  for (AudioSource* source : Modules::audioSource)
    if (source && source->IsPlaying() && source->clip == Modules::audioButton) return "click";
  return "no click";
}
std::string Bend() {
  return Scene::Current()->renderSettings.curvedEnabled ? "bent" : "flat";
}
std::string Recorder() {
  const VideoRecorder* recorder = GameServices::videoRecorder;
  return recorder && recorder->Enabled() ? "records" : "records nothing";
}

struct Row {
  const char* button;
  const char* value;
  const K::Int* key;
  // After each tap from a fresh install: the row's text, the stored value, what else changed.
  std::vector<std::tuple<const char*, int, std::string>> taps;
  std::function<std::string()> effect;  // nullptr: nothing else to see at once
};

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"ButtonVolumeBG",
       "valueVolumeBG",
       &K::volumeBackground,
       {{"menuOff", 0, "silent music"}, {"menuOn", 1, "music"}},
       Music},
      {"ButtonVolumeAT",
       "valueVolumeAT",
       &K::volumeAction,
       {{"menuOff", 0, "no click"}, {"menuOn", 1, "click"}},
       Click},
      {"ButtonReducedEffects",
       "valueReducedEffect",
       &K::reducedEffect,
       {{"menuLow", 2, ""}, {"menuMedium", 1, ""}, {"menuHigh", 0, ""}},
       nullptr},
      {"ButtonCountryEnemy",
       "valueCountryEnemy",
       &K::countryEnemy,
       {{"menuFriend", 0, ""}, {"menuCountry", 1, ""}},
       nullptr},
      {"ButtonCurvedWorld",
       "valueCurvedWorld",
       &K::curvedWorld,
       {{"menuOff", 0, "flat"}, {"menuOn", 1, "bent"}},
       Bend},
      {"ButtonVideoRecording",
       "valueVideoRecording",
       &K::videoRecording,
       {{"menuOn", 1, "records"}, {"menuOff", 0, "records nothing"}},
       Recorder},
  };
  return rows;
}

TEST(SettingsBoxTest, AFreshInstallShowsTheDefaults) {
  GameHarness game;
  game.Launch();
  OpenSettings(game);
  EXPECT_EQ(Shown(game, "valueLanguage"), "EN");
  EXPECT_EQ(game.Find("mesSetting")->Find("iconFlag")->GetComponent<Image>()->sprite, "flag_EN");
  for (auto [label, key] : {std::pair{"valueVolumeBG", "menuOn"},
                            {"valueVolumeAT", "menuOn"},
                            {"valueReducedEffect", "menuHigh"},
                            {"valueSkyEffect", "menuOff"},
                            {"valueCountryEnemy", "menuCountry"},
                            {"valueCurvedWorld", "menuOn"},
                            {"valueVideoRecording", "menuOff"}})
    EXPECT_EQ(Shown(game, label), AllLanguages::Get(key, 0)) << label;
  EXPECT_FLOAT_EQ(game.Find("sliderSensitivity")->GetComponent<Slider>()->Value(), 0.6f);
  EXPECT_EQ(Music(), "music");
  EXPECT_EQ(Bend(), "bent");
  EXPECT_EQ(Recorder(), "records nothing");
}

TEST(SettingsBoxTest, EachRowCyclesIsStoredAtOnceActsAtOnceAndSurvivesARelaunch) {
  GameHarness game;
  game.Launch();
  OpenSettings(game);
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.button);
    int tap = 0;
    for (auto& [text, stored, effect] : row.taps) {
      SCOPED_TRACE("tap " + std::to_string(++tap));
      game.Tap(game.Find("mesSetting")->Find(row.button));
      EXPECT_EQ(Shown(game, row.value), AllLanguages::Get(text, 0));
      EXPECT_EQ(Stored(*row.key), stored);
      if (row.effect) {
        EXPECT_EQ(row.effect(), effect);
      }
      game.Seconds(0.5);  // the click dies away
    }
    game.Tap(game.Find("mesSetting")->Find(row.button));  // left away from the default
    game.Seconds(0.5);
  }
  game.Quit();
  game.Launch();
  OpenSettings(game);
  for (const Row& row : Rows()) {
    auto& [text, stored, effect] = row.taps.front();
    EXPECT_EQ(Shown(game, row.value), AllLanguages::Get(text, 0)) << row.value << " after a relaunch";
    EXPECT_EQ(*row.key->field, stored) << row.value;
  }
  EXPECT_EQ(Music(), "silent music");
  EXPECT_EQ(Bend(), "flat");
  EXPECT_EQ(Recorder(), "records");
}

TEST(SettingsBoxTest, TheSliderStoresTheNearestWholePercentAndSetsTheSwipeLength) {
  GameHarness game;
  game.Launch();
  OpenSettings(game);
  Node* slider = game.Find("sliderSensitivity");
  const Canvas* canvas = slider->GetComponentInParent<Canvas>();
  const Rect r = slider->GetComponent<RectTransform>()->CanvasRect();
  auto press = [&](float fraction) {
    Vector2 p{(r.x + r.width * fraction) * canvas->ScaleFactor(),
              (r.y + r.height / 2) * canvas->ScaleFactor()};
    Input::Queue(InputEvent::PointerDown(p));
    game.Frames(1);
    Input::Queue(InputEvent::PointerUp(p));
    game.Frames(1);
  };
  auto swipeLength = [] { return SwipeInput::Current()->minSwipeDistX; };
  const float atDefault = swipeLength();
  press(0.834f);
  EXPECT_EQ(Stored(K::sensitivity), 83);
  const float sensitive = swipeLength();
  EXPECT_LT(sensitive, atDefault) << "a more sensitive setting takes shorter swipes";
  press(0.196f);
  EXPECT_EQ(Stored(K::sensitivity), 20);
  const float dull = swipeLength();
  EXPECT_GT(dull, atDefault);
  game.Quit();
  game.Launch();
  EXPECT_EQ(swipeLength(), dull) << "after a relaunch";
  OpenSettings(game);
  EXPECT_FLOAT_EQ(game.Find("sliderSensitivity")->GetComponent<Slider>()->Value(), 0.2f);
}

// The list shows every language by its own name; a pick relabels at once, is kept, and returns to
// the settings box.
class LanguagePickTest : public ::testing::TestWithParam<int> {};

TEST_P(LanguagePickTest, RelabelsTheMenuAndTheBoxAtOnceAndIsKept) {
  const int language = GetParam();
  GameHarness game;
  game.Launch();
  OpenSettings(game);
  OpenLanguages(game);
  Node* list = game.Find("listLanguageBox");
  std::vector<Text*> names;
  for (Text* t : list->Find("Content")->GetComponentsInChildren<Text>()) names.push_back(t);
  ASSERT_EQ(names.size(), size_t(AllLanguages::languageCount));
  for (int i = 0; i < AllLanguages::languageCount; ++i) {
    EXPECT_EQ(names[i]->text, AllLanguages::listLanguage[i]);
    EXPECT_EQ(names[i]->fontLanguage, i) << "each name in its own font";
  }
  game.Tap(names[language]->GetNode().Parent());
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(list));
  EXPECT_TRUE(MessageBox::TakesAnswers(game.Find("mesSetting"))) << "back on the settings box";
  auto expectRelabelled = [&](const std::string& when) {
    Text* hero = game.Find("textButHero")->GetComponent<Text>();
    EXPECT_EQ(hero->text, AllLanguages::Get("menuHero", language)) << when;
    EXPECT_EQ(hero->fontLanguage, language) << when;
    EXPECT_EQ(game.Find("textTapToPlay")->GetComponent<Text>()->text,
              AllLanguages::Get("menuTapToPlay", language))
        << when;
    EXPECT_EQ(Shown(game, "textTitle"), AllLanguages::Get("menuSetting", language)) << when;
    EXPECT_EQ(Shown(game, "valueVolumeBG"), AllLanguages::Get("menuOn", language)) << when;
    EXPECT_EQ(Shown(game, "valueLanguage"), AllLanguages::listLangShort[language]) << when;
  };
  expectRelabelled("at once");
  EXPECT_EQ(ProfileValue::Read(K::language), AllLanguages::listLangShort[language]);
  game.Quit();
  game.Launch();
  OpenSettings(game);
  expectRelabelled("after a relaunch");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguagePickTest, ::testing::Values(6, 7),
                         [](const auto& info) { return AllLanguages::listLangShort[info.param]; });

TEST(SettingsBoxTest, TheBackKeyAndTheCloseButtonsStepBackFromTheListToTheBoxToTheMenu) {
  GameHarness game;
  game.Launch();
  Node* box = game.Find("mesSetting");
  Node* list = game.Find("listLanguageBox");
  for (bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "back key" : "close buttons");
    OpenSettings(game);
    OpenLanguages(game);
    if (backKey)
      game.Key(KeyCode::escape);
    else
      game.Tap(list->Find("ButtonClose"));
    game.Seconds(kBoxAnimation);
    EXPECT_FALSE(GameHarness::Shown(list));
    ASSERT_TRUE(MessageBox::TakesAnswers(box));
    if (backKey)
      game.Key(KeyCode::escape);
    else
      game.Tap(box->Find("ButtonCloseMessage"));
    game.Seconds(kBoxAnimation);
    EXPECT_FALSE(GameHarness::Shown(box));
    EXPECT_TRUE(PageMainGame::Instance->CheckNoMessageShow());
    EXPECT_EQ(Modules::indexLanguage, 0) << "closing picks no language";
  }
}

TEST(SettingsBoxTest, ADoubleTapOnALanguageIsOneAnswerAndTouchesNothingBelow) {
  GameHarness game;
  game.Launch();
  OpenSettings(game);
  // Every entry of the list over some row of the box: the second tap of each lands where the
  // box's rows lie.
  for (int language : {7, 1, 9, 0}) {
    SCOPED_TRACE(AllLanguages::listLangShort[language]);
    OpenLanguages(game);
    std::vector<Text*> names = game.Find("listLanguageBox")->Find("Content")->GetComponentsInChildren<Text>();
    const Vector2 p = GameHarness::TouchPoint(*names[language]->GetNode().Parent());
    for (int tap = 0; tap < 2; ++tap) {
      Input::Queue(InputEvent::PointerDown(p));
      game.Frames(1);
      Input::Queue(InputEvent::PointerUp(p));
      game.Frames(1);
    }
    game.Seconds(kBoxAnimation);
    EXPECT_EQ(Modules::indexLanguage, language);
    EXPECT_FALSE(GameHarness::Shown(game.Find("listLanguageBox")));
    EXPECT_TRUE(MessageBox::TakesAnswers(game.Find("mesSetting")));
    for (const Row& row : Rows()) EXPECT_EQ(Stored(*row.key), row.key->fallback) << row.value;
    EXPECT_EQ(Stored(K::sensitivity), 60);
  }
}

TEST(SettingsBoxTest, QuitGameEndsTheProgramAfterTheFrame) {
  GameHarness game;
  game.Launch();
  OpenSettings(game);
  ASSERT_FALSE(game.session->QuitAsked());
  game.Tap(game.Find("mesSetting")->Find("ButtonQuitGame"));
  EXPECT_TRUE(game.session->QuitAsked());
}

}  // namespace
}  // namespace dashra
