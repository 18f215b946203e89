// Races as players see them: this test's game against a second game on the same relay, and
// against a scripted racer that leaves, kicks, sends damaged pictures or loses its relay.

#include "RaceFixture.hpp"
#include "core/MessageBox.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "online/SendViewEnemyNew.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/JpegCodec.hpp"

namespace dashra::testing {
namespace {

using Target = RealtimeClient::Target;

std::string TextOf(Node* node) {
  Text* t = node ? node->GetComponent<Text>() : nullptr;
  return t ? t->text : "";
}

// A JPEG of a width × height picture of one colour.
RealtimeClient::Bytes Picture(int width, int height) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 4, 200);
  JpegCodec codec;
  JpegCodec::Bytes jpeg;
  EXPECT_TRUE(codec.Encode(rgb.data(), width, height, 75, jpeg));
  return jpeg;
}

// The player presses ONLINE and records what the find-opponent box's number shows while it waits.
class RaceTest : public RaceFixture {
 protected:
  void OpenFindOpponent() {
    game.Launch();
    Modules::gameGuide = "NO";
    game.Tap("ButtonOnline");
    ASSERT_TRUE(GameHarness::Shown(Find("findOpponentsBox")));
  }
  // The scripted racer joins the room the game created (the game waits in it as master).
  void PeerJoinsGameRoom(ScriptedRacer& peer) {
    ASSERT_TRUE(Until([&] { return GameInRoom() && peer.client.InsideLobby(); })) << relay->Log();
    ASSERT_TRUE(peer.client.JoinRandomRoom());
    ASSERT_TRUE(Until([&] { return peer.client.InRoom() && Manager()->PlayerCount() == 2; })) << relay->Log();
    peer.Send("AskJoinRoom", Target::master, {std::string("Peer")});
    ASSERT_TRUE(Until([&] { return peer.Count("SendJoinRoom") == 1; }));
  }
  // The racer joins the game's room and answers the master's handshake as a game would: the race
  // is under way, its view panel up.
  void RaceAgainst(ScriptedRacer& peer) {
    PeerJoinsGameRoom(peer);
    ASSERT_TRUE(Until([&] { return peer.Count("SendSyncServer") == 1; }, 30));
    EXPECT_NE(peer.client.Instantiate("PreSyncClient"), 0);
    peer.Send("SendSyncClient", Target::master);
    ASSERT_TRUE(Until([&] { return GameHarness::Shown(Modules::panelViewEnemy); }, 30));
  }
  // The game processed everything the racer sent before: its answer to a join request arrived.
  void Settle(ScriptedRacer& peer) {
    const int before = peer.Count("SendJoinRoom");
    peer.Send("AskJoinRoom", Target::master, {std::string("Peer")});
    ASSERT_TRUE(Until([&] { return peer.Count("SendJoinRoom") > before; }));
  }
};

// Two games meet through the find-opponent box, count down 3-2-1-0, start together and stream
// their views both ways; the one that crashes first loses, and the winner's tally reaches the
// score server with the lobby's next post. This game's player has won twice before, so a win here
// is the third and pays the 1000-coin milestone.
TEST_F(RaceTest, TwoGamesRaceAndTheFirstToCrashLoses) {
  game.options.bot = true;
  game.options.settings.push_back("botRace=1");
  game.Launch();
  Modules::totalWin = 2;
  Modules::SaveBonusWinFirst();
  const int coinsBefore = Modules::totalCoin;
  // The other game stops steering 120 of its seconds into the race; it runs headless as fast as
  // it can, while this game plays at 60 frames a second, so it is the one that crashes first.
  StartOpponentGame({"botRaceCrashSeconds=120"});

  std::vector<std::string> countdown;
  Node* number = Find("numLoading");
  ASSERT_TRUE(Until(
      [&] {
        if (GameHarness::Shown(number) && (countdown.empty() || countdown.back() != TextOf(number)))
          countdown.push_back(TextOf(number));
        return Modules::startViewOnline;
      },
      60))
      << "no race started; relay log:\n"
      << relay->Log();
  EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1", "0"}));
  // Neither player has a picture: each shows the default one for the other.
  Node* enemy = Find("enemyAvatar");
  EXPECT_TRUE(enemy->GetComponent<Image>()->Enabled());
  EXPECT_FALSE(enemy->GetComponent<RawImage>()->Enabled());
  EXPECT_FALSE(GameHarness::Shown(Find("findOpponentsBox")));

  RawImage* live = Find("imageCheck")->GetComponent<RawImage>();
  auto* view = Find("panelViewEnemy")->GetComponent<RunEffectViewEnemy>();
  ASSERT_TRUE(Until([&] { return view->statusRun; }, 120, true)) << "the race never ended";
  const bool won = view->mesWin;
  EXPECT_TRUE(won) << "this game crashed first (its hero: " << (GameHarness::Hero() ? "present" : "none")
                   << ")";
  EXPECT_EQ(TextOf(Find("textMessage")), won ? "YOU\nWIN" : "YOU\nLOSE");
  EXPECT_GT(SendViewEnemyNew::framesShownTotal, 0) << "no frame of the other game was shown";
  EXPECT_GT(SendViewEnemyNew::framesSentTotal, 0);
  if (won) {
    ASSERT_TRUE(live->texture && live->texture->width == 60 && live->texture->height == 80);
  }

  ASSERT_TRUE(Until([&] { return GameHarness::Shown(Find("resultOnlineBox")); }, 10, true))
      << "the result box did not open after the result";
  game.session->StopBot();
  EXPECT_FALSE(Modules::startViewOnline);
  EXPECT_EQ(Modules::winNow, won ? 1 : 0);
  EXPECT_EQ(Modules::loseNow, won ? 0 : 1);
  EXPECT_EQ(Modules::totalWin, won ? 3 : 2);
  EXPECT_EQ(Modules::bonusWin, won ? 1 : 0);
  if (won) {
    EXPECT_GE(Modules::totalCoin - coinsBefore, 1000) << "the third win's milestone was not paid";
  }
  game.Seconds(0.5);
  game.Tap(Find("resultOnlineBox")->Find("ButtonOkay"));
  game.WaitForAdvert();
  ASSERT_TRUE(game.RunUntil([] { return Modules::statusGame == StatusGame::menu; }, 10));

  // The lobby's ranking posts the score with the race tallies and shows the race board.
  Node* lobby = Find("networkBox");
  MessageBox::Open(lobby);
  game.Seconds(0.5);
  game.Tap(lobby->Find("ButtonRanking"));
  Node* board = Find("contentB");
  ASSERT_TRUE(Until([&] { return GameHarness::Shown(board); }, 30)) << scores->Log();
  EXPECT_EQ(Modules::winNow + Modules::loseNow, 0) << "the tallies were not accepted";
  // Neither player is logged in to the social network ("No name"). The other game posts its own
  // tallies too, from its results page, unless it has not come to that yet: then they are still
  // pending in its report.
  std::vector<std::string> rows;
  for (auto& row : board->FindChild("Content")->Children())
    if (row->ActiveSelf())
      rows.push_back(TextOf(row->FindChild("Name")) + " " + TextOf(row->FindChild("Score")));
  const bool otherPosted = rows.size() == 2;
  if (otherPosted)
    EXPECT_EQ(rows, (std::vector<std::string>{"No name 1", "No name -1"})) << "the winner ranks first";
  else
    EXPECT_EQ(rows, std::vector<std::string>{won ? "No name 1" : "No name -1"});

  nlohmann::json other = StopOpponentGame();
  EXPECT_EQ(other["race"]["loseNow"], otherPosted ? 0 : (won ? 1 : 0)) << other["race"].dump();
  EXPECT_EQ(other["race"]["winNow"], otherPosted ? 0 : (won ? 0 : 1));
  EXPECT_GT(other["race"]["framesShown"].get<long long>(), 0)
      << "the other game showed no frame of this one";
}

// The opponent leaves before the race starts: the game leaves the room too and hides the box.
TEST_F(RaceTest, TheOpponentLeavingBeforeTheRaceClosesTheBox) {
  OpenFindOpponent();
  ScriptedRacer& peer = NewPeer();
  PeerJoinsGameRoom(peer);
  ASSERT_TRUE(peer.client.LeaveRoom());
  ASSERT_TRUE(Until([&] { return !GameInRoom(); }));
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(Find("findOpponentsBox")));
  EXPECT_FALSE(Modules::startViewOnline);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_TRUE(Modules::listNamePlayer.empty());
  EXPECT_EQ(Modules::winNow + Modules::loseNow + Modules::failNow, 0);
}

// Only the room's master can kick: the game obeys a kick that names it only when the relay says it
// came from the master.
class RaceKickTest : public RaceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RaceKickTest, OnlyTheMastersKickIsObeyed) {
  const bool peerIsMaster = GetParam();
  ScriptedRacer& peer = NewPeer();
  if (peerIsMaster) {
    ASSERT_TRUE(Until([&] { return peer.client.InsideLobby(); }));
    ASSERT_TRUE(peer.client.CreateRoom("", 2));
    ASSERT_TRUE(Until([&] { return peer.client.InRoom(); }));
    OpenFindOpponent();
    ASSERT_TRUE(Until([&] { return GameInRoom() && peer.Count("AskJoinRoom") == 1; })) << relay->Log();
  } else {
    OpenFindOpponent();
    PeerJoinsGameRoom(peer);
  }
  peer.Send("SendKickPlayer", Target::others, {Modules::namePlayOnline});
  if (peerIsMaster) {
    ASSERT_TRUE(Until([&] { return peer.playerLeft; }));
    EXPECT_FALSE(GameInRoom());
  } else {
    Settle(peer);
    EXPECT_TRUE(GameInRoom());
    EXPECT_FALSE(peer.playerLeft);
  }
}

INSTANTIATE_TEST_SUITE_P(FromMasterOrNot, RaceKickTest, ::testing::Bool(), [](const auto& info) {
  return info.param ? "FromTheMaster" : "FromTheOtherPlayer";
});

// The room holds two players: a joiner asking to join again and again (under other names) is still
// one competitor, named by its last request, and the master's answer lists two names.
TEST_F(RaceTest, RepeatedJoinRequestsNameOneCompetitor) {
  OpenFindOpponent();
  ScriptedRacer& peer = NewPeer();
  PeerJoinsGameRoom(peer);
  for (int i = 0; i < 20; ++i) peer.Send("AskJoinRoom", Target::master, {"Peer" + std::to_string(i)});
  ASSERT_TRUE(Until([&] { return peer.Count("SendJoinRoom") == 21; }));
  EXPECT_EQ(Modules::listNamePlayer, (StringList{Modules::namePlayOnline, "Peer19"}));
  const RealtimeClient::Rpc& answer = peer.rpcs.back();
  ASSERT_EQ(answer.method, "SendJoinRoom");
  ASSERT_EQ(answer.arguments.size(), 1u);
  EXPECT_EQ(std::get<std::string>(answer.arguments[0]), Modules::namePlayOnline + ";Peer19");
}

// Damaged, cut and oversized pictures are dropped: the room and the box go on, and a good
// picture after them is shown.
TEST_F(RaceTest, DamagedPicturesDoNotDisturbTheRoom) {
  OpenFindOpponent();
  ScriptedRacer& peer = NewPeer();
  PeerJoinsGameRoom(peer);
  const RealtimeClient::Bytes good = Picture(64, 64);
  struct Bad {
    const char* what;
    RealtimeClient::Bytes bytes;
  };
  const Bad bad[] = {
      {"empty", {}},
      {"not a JPEG", RealtimeClient::Bytes(500, 0x5a)},
      {"cut short", RealtimeClient::Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"larger than 128 x 128", Picture(200, 100)},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    peer.Send("SendSyncAvatar", Target::others, {b.bytes});
    Settle(peer);
    EXPECT_TRUE(GameInRoom());
    EXPECT_EQ(Modules::fbEnemyAvatar, nullptr);
  }
  peer.Send("SendSyncAvatar", Target::others, {good});
  Settle(peer);
  ASSERT_NE(Modules::fbEnemyAvatar, nullptr);
  EXPECT_EQ(Modules::fbEnemyAvatar->width, 64);
  RawImage* shown = Find("enemyAvatar")->GetComponent<RawImage>();
  EXPECT_TRUE(shown->Enabled());
  EXPECT_EQ(shown->texture, Modules::fbEnemyAvatar);
}

// The other player's sync object made again during the race (the same template, or the master's):
// the game reads the new one instead of the one it replaced, and the other player leaving then
// wins the race.
TEST_F(RaceTest, TheOtherPlayersSyncObjectMadeAgainDuringTheRaceIsReadInstead) {
  OpenFindOpponent();
  ScriptedRacer& peer = NewPeer();
  RaceAgainst(peer);
  EXPECT_NE(peer.client.Instantiate("PreSyncClient"), 0);
  EXPECT_NE(peer.client.Instantiate("PreSyncServer"), 0);
  Node* first = Manager()->syncRead;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Until([&] {
    Node* now = Manager()->GetNode().FindChild("PreSyncClient(Clone)");
    return now && now != first;
  }));
  Settle(peer);
  Node* now = Manager()->GetNode().FindChild("PreSyncClient(Clone)");
  EXPECT_EQ(Manager()->syncRead, now) << "not reading from the object that replaced the first";
  auto* reader = now->GetComponent<SendViewEnemyNew>();
  ASSERT_NE(reader, nullptr);
  EXPECT_FALSE(reader->isWriting);
  EXPECT_EQ(reader->myImage, Manager()->imageShowLive);
  peer.client.LeaveRoom();
  // The room left and reset: both sync objects gone.
  ASSERT_TRUE(Until([&] { return !GameInRoom() && !Manager()->syncWrite; }, 30));
  EXPECT_EQ(Modules::winNow, 1);
  EXPECT_EQ(TextOf(Find("textMessage")), "YOU\nWIN");
}

// The relay goes away during a race: an abandoned race and a loss.
TEST_F(RaceTest, ALostConnectionCountsAnAbandonedRaceAndALoss) {
  OpenFindOpponent();
  ScriptedRacer& peer = NewPeer();
  RaceAgainst(peer);
  EXPECT_TRUE(Modules::startViewOnline);
  EXPECT_EQ(relay->Stop(), 0);
  relayStopped = true;
  ASSERT_TRUE(Until([&] { return Modules::failNow == 1; }, 30));
  EXPECT_EQ(Modules::loseNow, 1);
  EXPECT_EQ(TextOf(Find("textMessage")), "YOU\nLOSE");
}

}  // namespace
}  // namespace dashra::testing
