// The menu's share and invitation boxes with the local social provider, as a player meets them:
// the first login pays its gift once, invitations pay 300 coins a friend within the day's
// allowance, sharing unlocks its character once, and a player who cannot log in reads so in the
// box while the profile stays as it was.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameServices.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/PreferencesStore.hpp"
#include "support/GameHarness.hpp"

namespace dashra {
namespace {

constexpr double kBoxAnimation = 0.4;
const char* const kToken = "SECRET-TOKEN-5551";

std::string ProviderFile(int friends, bool loggedIn) {
  std::string list;
  for (int i = 1; i <= friends; ++i)
    list += std::string(i > 1 ? "," : "") + R"({"id": "f)" + std::to_string(i) + R"(", "name": "Friend )" +
            std::to_string(i) + R"(", "score": )" + std::to_string(i * 10) + "}";
  return R"({"player": {"id": "1001", "firstName": "Ana", "picture": "https://example.org/ana.png",
             "accessToken": ")" +
         std::string(kToken) + R"("}, "friends": [)" + list +
         "], \"loggedIn\": " + (loggedIn ? "true" : "false") + "}";
}

class SocialBoxesTest : public ::testing::Test {
 protected:
  void WriteProvider(const std::string& content) {
    const std::string profile = game.folder.Path() + "/data/dashra/player";
    std::filesystem::create_directories(profile);
    testing::WriteBytes(profile + "/social.json", content);
  }
  // Opens a box from the menu and presses its button.
  void Press(const char* opener, const char* box, const char* button) {
    game.Tap(opener);
    game.Seconds(kBoxAnimation);
    ASSERT_TRUE(GameHarness::Shown(game.Find(box)));
    game.Tap(game.Find(box)->Find(button));
    game.Seconds(kBoxAnimation);
  }
  void Invite() { Press("ButtonInviteFacebook", "inviteFBBox", "ButtonInvite"); }
  void Share() { Press("ButtonShareFacebook", "shareFBBox", "ButtonShare"); }
  std::string Note(const char* box) { return game.Find(box)->Find("textNote")->GetComponent<Text>()->text; }
  static std::string Stored(const char* key) { return GameServices::store->GetString(key).value_or("none"); }

  GameHarness game;
};

struct Invitation {
  const char* name;
  int friends;
  int paid;       // coins the first invitation pays
  int allowance;  // left for the day
};
const Invitation kInvitations[] = {{"TwentyFriends", 20, 5000, 0}, {"ThreeFriends", 3, 900, 4100}};
void PrintTo(const Invitation& c, std::ostream* os) {
  *os << c.name;
}

class InvitationTest : public SocialBoxesTest, public ::testing::WithParamInterface<Invitation> {};

TEST_P(InvitationTest, PaysThreeHundredCoinsAFriendWithinTheDaysAllowanceWhichTheNextDayRenews) {
  const Invitation& c = GetParam();
  WriteProvider(ProviderFile(c.friends, true));
  game.Launch();
  ASSERT_EQ(Modules::coinMaxInvite, 5000) << "a fresh day";
  const int coins = Modules::totalCoin;
  Invite();
  EXPECT_FALSE(GameHarness::Shown(game.Find("inviteFBBox"))) << "the box closes with the dialog";
  EXPECT_EQ(Modules::totalCoin, coins + c.paid);
  EXPECT_EQ(Modules::coinMaxInvite, c.allowance);
  EXPECT_EQ(Stored("SaveCheckInviteFB"), std::to_string(c.allowance));
  // The same invitation again the same day pays what is left of the allowance.
  Invite();
  EXPECT_EQ(Modules::totalCoin, coins + std::min(2 * c.paid, 5000));
  game.Quit();
  game.options.clock = "2026-12-24T09:00:00";
  game.Launch();
  EXPECT_EQ(Modules::coinMaxInvite, 5000);
  EXPECT_EQ(Stored("SaveCheckInviteFB"), "5000");
}

INSTANTIATE_TEST_SUITE_P(Invitations, InvitationTest, ::testing::ValuesIn(kInvitations),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocialBoxesTest, TheFirstLoginPaysItsGiftOnceAndFillsThePlayersNameAndPicture) {
  WriteProvider(ProviderFile(2, false));
  game.Launch();
  ASSERT_EQ(Modules::bonusFacebook, "No");
  Modules::totalHeadStart = 8;
  Modules::SaveHeadStart();
  const int coins = Modules::totalCoin, keys = Modules::totalKey, boards = Modules::totalSkis;
  SetLogQuiet(false);
  ::testing::internal::CaptureStderr();
  Share();  // logs the player in first
  const std::string log = ::testing::internal::GetCapturedStderr();
  SetLogQuiet(true);
  EXPECT_EQ(Modules::totalHeadStart, 13);
  EXPECT_EQ(Stored("SaveHeadStart"), "13");
  EXPECT_EQ(Modules::totalCoin, coins + 5000);
  EXPECT_EQ(Modules::totalKey, keys + 10);
  EXPECT_EQ(Modules::totalSkis, boards + 25);
  EXPECT_TRUE(Modules::CheckReceivedFB()) << "the character 002 comes with the gift";
  EXPECT_EQ(Modules::bonusFacebook, "Yes");
  EXPECT_EQ(Stored("SaveBonusFacebook"), "Yes");
  EXPECT_EQ(Modules::fbName, "Ana");
  EXPECT_EQ(Modules::fbID, "1001");
  EXPECT_EQ(Modules::fbLinkAvatar, "https://example.org/ana.png");
  EXPECT_NE(log.find("FB is logged in"), std::string::npos) << log;
  EXPECT_EQ(log.find(kToken), std::string::npos) << "the access token reached the log";
  EXPECT_TRUE(GameHarness::Shown(game.Find("loginFBComplte"))) << "the login's dialog, over the menu";
  game.Key(KeyCode::escape);
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(game.Find("loginFBComplte"))) << "the back key closes the dialog";
  EXPECT_FALSE(GameHarness::Shown(game.Find("mesSetting"))) << "the back key was the dialog's, not the menu's";

  // A later launch logs in again and gets nothing more; the head starts the gift put past their
  // cap of 10 are all still there, and a further gain does not cut them back.
  game.Quit();
  game.Launch();
  EXPECT_EQ(Modules::totalHeadStart, 13);
  Modules::BonusMissionsChallenge(3, "", 1, Vector3{});
  EXPECT_EQ(Modules::totalHeadStart, 13);
  const int after = Modules::totalCoin;
  game.Tap("ButtonShareFacebook");  // the character is owned: it shares at once, after the login
  game.Seconds(kBoxAnimation);
  EXPECT_EQ(Modules::fbName, "Ana");
  EXPECT_EQ(Modules::totalCoin, after);
  EXPECT_EQ(Modules::bonusFacebook, "Yes");
  EXPECT_FALSE(GameHarness::Shown(game.Find("shareFBBox")));
}

TEST_F(SocialBoxesTest, SharingUnlocksItsCharacterOnceAndASecondShareChangesNothing) {
  WriteProvider(ProviderFile(2, true));
  game.Launch();
  Modules::bonusFacebook = "Yes";  // the login gift was given long ago, without the character
  Modules::SaveBonusFacebook();
  ASSERT_FALSE(Modules::CheckReceivedFB());
  Share();
  EXPECT_TRUE(Modules::CheckReceivedFB());
  EXPECT_FALSE(GameHarness::Shown(game.Find("shareFBBox")));
  const std::string unlocked = Stored("SaveHeroUnlock");
  EXPECT_NE(unlocked.find("002"), std::string::npos);
  const int coins = Modules::totalCoin;
  game.Tap("ButtonShareFacebook");  // shares at once, no box
  game.Seconds(kBoxAnimation);
  EXPECT_FALSE(GameHarness::Shown(game.Find("shareFBBox")));
  EXPECT_EQ(Stored("SaveHeroUnlock"), unlocked);
  EXPECT_EQ(Modules::totalCoin, coins);
}

// Without a usable provider file, each social button opens (or keeps) its box with "Not logged in"
// and nothing of the profile changes.
struct Provider {
  const char* name;
  std::string file;    // "" for none
  const char* logged;  // what the log says about the file
};
const Provider kUnusable[] = {
    {"NoFile", "", "create "},
    {"Malformed", "{\"player\": [", "was refused"},
    {"Oversized", "{\"friends\": [" + std::string(2 << 20, ' ') + "]}", "was refused"},
    {"WrongTypes", R"({"player": {"id": 7}, "friends": []})", "was refused"},
};
void PrintTo(const Provider& c, std::ostream* os) {
  *os << c.name;
}

class UnusableProviderTest : public SocialBoxesTest, public ::testing::WithParamInterface<Provider> {};

TEST_P(UnusableProviderTest, EverySocialButtonSaysNotLoggedInAndTheProfileSurvives) {
  const Provider& c = GetParam();
  game.Launch();
  Modules::totalCoin = 1234;
  Modules::SaveCoin();
  game.Quit();
  if (!c.file.empty()) WriteProvider(c.file);
  SetLogQuiet(false);
  ::testing::internal::CaptureStderr();
  game.Launch();
  const std::string log = ::testing::internal::GetCapturedStderr();
  SetLogQuiet(true);
  EXPECT_NE(log.find("social.json"), std::string::npos) << log;
  EXPECT_NE(log.find(c.logged), std::string::npos) << log;
  EXPECT_EQ(Modules::totalCoin, 1234);

  for (auto [opener, box, button] : {std::tuple{"ButtonShareFacebook", "shareFBBox", "ButtonShare"},
                                     std::tuple{"ButtonInviteFacebook", "inviteFBBox", "ButtonInvite"}}) {
    SCOPED_TRACE(box);
    Press(opener, box, button);
    EXPECT_TRUE(GameHarness::Shown(game.Find(box)));
    EXPECT_EQ(Note(box), "Not logged in");
    game.Tap(game.Find(box)->Find("ButtonClose"));
    game.Seconds(kBoxAnimation);
  }
  // Owning the sharing character, the menu's share button shares at once: it opens the box to say so.
  Modules::listHeroUnlock.push_back(Modules::codeHeroReward);
  game.Tap("ButtonShareFacebook");
  game.Seconds(kBoxAnimation);
  EXPECT_TRUE(GameHarness::Shown(game.Find("shareFBBox")));
  EXPECT_EQ(Note("shareFBBox"), "Not logged in");
  EXPECT_EQ(Modules::totalCoin, 1234);
  EXPECT_EQ(Modules::bonusFacebook, "No");
  EXPECT_EQ(Modules::fbID, "Null");
  EXPECT_EQ(Stored("SaveCoin"), "1234");
}

INSTANTIATE_TEST_SUITE_P(Providers, UnusableProviderTest, ::testing::ValuesIn(kUnusable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dashra
