// The named lobby as players meet it: reached from the find-opponent box, its room list, rooms
// created and joined by name, the room box with the master's KICK and START, and leaving.

#include "RaceFixture.hpp"
#include "online/MessageNetwork.hpp"
#include "online/SendViewEnemyNew.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/Text.hpp"

namespace dashra::testing {
namespace {

using Target = RealtimeClient::Target;

std::string TextOf(const Node* node) {
  const Text* t = node ? node->GetComponent<Text>() : nullptr;
  return t ? t->text : "";
}

class LobbyTest : public RaceFixture {
 protected:
  // ONLINE, then ROOM LIST in the find-opponent box; first, if asked, the wait there until the box
  // has made a room of its own (its random join found none).
  void OpenLobby(bool afterWaitingInARoom = false) {
    if (!game.session) game.Launch();
    Modules::gameGuide = "NO";
    game.Tap("ButtonOnline");
    game.Seconds(0.5);
    if (afterWaitingInARoom) {
      ASSERT_TRUE(Until([&] { return GameInRoom(); })) << relay->Log();
    }
    game.Tap(Find("findOpponentsBox")->Find("ButtonRoomList"));
    game.Seconds(0.5);
    ASSERT_FALSE(GameHarness::Shown(Find("findOpponentsBox")));
    ASSERT_TRUE(GameHarness::Shown(Lobby()));
  }
  Node* Lobby() const { return Find("networkBox"); }
  Node* RoomBox() const { return Find("roomBox"); }
  // The first row of the room list (the shown copies of its template), with its name and fill.
  Node* FirstRow() const {
    Node* content = Lobby()->Find("listRooms")->FindChild("Content");
    if (!GameHarness::Shown(content)) return nullptr;
    for (auto& row : content->Children())
      if (row->name == "Row" && row->ActiveSelf()) return row.get();
    return nullptr;
  }
  static std::string RowText(const Node* row) {
    return TextOf(row->FindChild("Name")) + " " + TextOf(row->FindChild("Member"));
  }
  // A tap on the field, its text wiped, the new one typed and Enter.
  void Type(Node* field, const std::string& text) {
    game.Tap(field);
    for (std::size_t i = field->GetComponent<InputField>()->text.size(); i > 0; --i)
      game.Key(KeyCode::backspace);
    Input::Queue(InputEvent::Typed(text));
    game.Frames(1);
    game.Key(KeyCode::enter);
  }
  bool Interactable(const char* button) const {
    return RoomBox()->Find(button)->GetComponent<Button>()->interactable;
  }
};

// The other game (a bot that races "Friend" only) creates a room in the lobby; this game's player
// finds it in the room list, cannot create another of its name, and joins it with a tap. The
// master kicks the stranger back to the lobby; renamed "Friend", the player joins again and the
// master starts the race from the room: both race and see each other's view.
TEST_F(LobbyTest, TwoGamesMeetInANamedRoomAndTheMasterKicksAndStarts) {
  StartOpponentGame({"botLobbyRaceWith=Friend"});
  OpenLobby();
  Node* row = nullptr;
  ASSERT_TRUE(Until([&] { return (row = FirstRow()) != nullptr; }, 60)) << "no room listed\n" << relay->Log();
  const std::string roomName = TextOf(row->FindChild("Name"));
  EXPECT_EQ(RowText(row), roomName + " 1/2");
  EXPECT_TRUE(roomName.starts_with("Room")) << roomName;

  // The relay refuses a second room of that name, and the lobby says so.
  Type(Lobby()->Find("inputNameRoom"), roomName);
  game.Tap(Lobby()->Find("ButtonCreateRoom"));
  Node* quick = Lobby()->Find("boxQuickMessage");
  ASSERT_TRUE(Until([&] {
    return GameHarness::Shown(quick) &&
           TextOf(Lobby()->Find("textQuickMessage")) == MessageNetwork::textNameTaken;
  }));
  EXPECT_FALSE(GameInRoom());

  // Joined under its own name, the player is a stranger to the master: kicked, back in the lobby.
  game.Tap(FirstRow());
  bool inRoom = false, couldKickOrStart = false;
  ASSERT_TRUE(Until(
      [&] {
        inRoom = inRoom || (GameInRoom() && GameHarness::Shown(RoomBox()));
        couldKickOrStart =
            couldKickOrStart || (GameInRoom() && (Interactable("ButtonKick") || Interactable("ButtonStart")));
        return inRoom && !GameInRoom();
      },
      60))
      << "not kicked\n"
      << relay->Log();
  EXPECT_FALSE(couldKickOrStart) << "KICK or START was enabled for the player who is not the master";
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(RoomBox()));
  EXPECT_TRUE(GameHarness::Shown(Lobby()));
  EXPECT_TRUE(Modules::listNamePlayer.empty());
  EXPECT_FALSE(Modules::startViewOnline);

  // As "Friend" the player joins the master's room again (the master made a new one when the
  // stranger left it), and the master starts the race.
  Type(Lobby()->Find("inputNamePlayer"), "Friend");
  ASSERT_TRUE(Until(
      [&] {
        if (!GameInRoom() && !Modules::startViewOnline)
          if (Node* again = FirstRow()) game.Tap(again);
        return Modules::startViewOnline;
      },
      60))
      << "no race started\n"
      << relay->Log();
  EXPECT_EQ(Modules::namePlayOnline, "Friend");
  EXPECT_FALSE(GameHarness::Shown(Lobby()));
  EXPECT_FALSE(GameHarness::Shown(RoomBox()));
  EXPECT_FALSE(Lobby()->GetComponent<MessageNetwork>()->IsInvoking("UpdateRooms"))
      << "the lobby, hidden for the race, still asks the relay for its room list every 3 s";
  ASSERT_TRUE(
      Until([] { return SendViewEnemyNew::framesShownTotal > 0 && SendViewEnemyNew::framesSentTotal > 0; },
            60, true))
      << "no frame of the other game was shown";
  nlohmann::json other = StopOpponentGame();
  EXPECT_GT(other["race"]["framesShown"].get<long long>(), 0) << "the other game showed no frame of this one";
}

// In a room of another player's, KICK and START are disabled and do nothing; the close button
// leaves the room; the master's kick sends the player back to the lobby; the back key closes it.
TEST_F(LobbyTest, TheOtherPlayerCannotKickOrStartAndTheMastersKickIsObeyed) {
  ScriptedRacer& host = NewPeer();
  ASSERT_TRUE(Until([&] { return host.client.InsideLobby(); }));
  ASSERT_TRUE(host.client.CreateRoom("Harbour", 2));
  ASSERT_TRUE(Until([&] { return host.client.InRoom(); }));
  OpenLobby();
  ASSERT_TRUE(Until([&] { return FirstRow() && RowText(FirstRow()) == "Harbour 1/2"; }));

  auto join = [&](int asked) {
    game.Tap(FirstRow());
    ASSERT_TRUE(Until([&] { return host.Count("AskJoinRoom") == asked; })) << relay->Log();
    host.Send("SendJoinRoom", Target::others, {"Host;" + Modules::namePlayOnline});
    ASSERT_TRUE(Until([&] { return TextOf(RoomBox()->Find("textTitle")) == "Harbour (2/2)"; }));
  };
  join(1);
  EXPECT_EQ(TextOf(RoomBox()->Find("textCompetitor")), "Host");
  EXPECT_FALSE(Interactable("ButtonKick"));
  EXPECT_FALSE(Interactable("ButtonStart"));
  game.Seconds(0.5);
  game.Tap(RoomBox()->Find("ButtonKick"));
  game.Tap(RoomBox()->Find("ButtonStart"));
  // Anything those taps sent would reach the master before the leave that follows them.
  game.Tap(RoomBox()->Find("ButtonClose"));
  ASSERT_TRUE(Until([&] { return host.playerLeft; }));
  EXPECT_EQ(host.Count("SendKickPlayer") + host.Count("SendSyncServer") + host.Count("SendSyncClient"), 0);
  EXPECT_FALSE(GameInRoom());
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(RoomBox()));

  ASSERT_TRUE(Until([&] { return FirstRow() && RowText(FirstRow()) == "Harbour 1/2"; }));
  join(2);
  host.Send("SendKickPlayer", Target::others, {Modules::namePlayOnline});
  ASSERT_TRUE(Until([&] { return !GameInRoom(); }));
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(RoomBox()));
  EXPECT_TRUE(GameHarness::Shown(Lobby()));
  EXPECT_TRUE(Modules::listNamePlayer.empty());

  game.Key(KeyCode::escape);
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(Lobby()));
}

// A player who waited in the find-opponent box's own room and went on to the lobby creates a room
// there: it is kept (only a room the box asked for and no longer waits for is left at once).
TEST_F(LobbyTest, ARoomCreatedInTheLobbyAfterTheFindOpponentBoxIsKept) {
  OpenLobby(true);
  ASSERT_TRUE(Until([&] { return !GameInRoom() && FirstRow() == nullptr; }));
  // A field shows its placeholder only while it is empty; an empty room name creates nothing and
  // turns it red.
  Node* roomField = Lobby()->Find("inputNameRoom");
  Node* placeholder = roomField->FindChild("Placeholder");
  EXPECT_FALSE(GameHarness::Shown(placeholder));
  Type(roomField, "");
  ASSERT_TRUE(GameHarness::Shown(placeholder));
  game.Tap(Lobby()->Find("ButtonCreateRoom"));
  const Color red = placeholder->GetComponent<Text>()->color;
  EXPECT_TRUE(red.r == 1 && red.g == 0 && red.b == 0) << red.r << " " << red.g << " " << red.b;
  Type(roomField, "Canyon");
  EXPECT_FALSE(GameHarness::Shown(placeholder));
  game.Tap(Lobby()->Find("ButtonCreateRoom"));
  ASSERT_TRUE(Until([&] { return GameInRoom(); })) << relay->Log();
  game.Seconds(0.5);
  EXPECT_TRUE(GameInRoom());
  EXPECT_EQ(Modules::listNamePlayer, std::vector<std::string>{Modules::namePlayOnline});
  ASSERT_TRUE(GameHarness::Shown(RoomBox()));
  EXPECT_EQ(TextOf(RoomBox()->Find("textTitle")), "Canyon (1/2)");
  EXPECT_EQ(TextOf(RoomBox()->Find("textCompetitor")), "COMPETITOR");
  EXPECT_FALSE(Interactable("ButtonKick"));
  EXPECT_FALSE(Interactable("ButtonStart"));
  // The room box's back key leaves the room.
  game.Key(KeyCode::escape);
  ASSERT_TRUE(Until([&] { return !GameInRoom(); }));
  game.Seconds(0.5);
  EXPECT_FALSE(GameHarness::Shown(RoomBox()));
  EXPECT_TRUE(GameHarness::Shown(Lobby()));
}

// An empty name turns its placeholder red for a second; a box closed and opened again within that
// second still puts the placeholder's own colour back after the next empty name, not the red.
TEST_F(LobbyTest, AnEmptyNamesRedDoesNotOutliveTheBoxClosedAndOpenedAgain) {
  OpenLobby();
  Node* roomField = Lobby()->Find("inputNameRoom");
  Text* placeholder = roomField->FindChild("Placeholder")->GetComponent<Text>();
  const Color own = placeholder->color;
  Type(roomField, "");
  game.Tap(Lobby()->Find("ButtonCreateRoom"));
  ASSERT_EQ(placeholder->color.g, 0) << "an empty name is shown in red";
  game.Key(KeyCode::escape);
  game.Seconds(0.2);
  game.Tap("ButtonOnline");
  game.Seconds(0.2);
  game.Tap(Find("findOpponentsBox")->Find("ButtonRoomList"));
  ASSERT_TRUE(GameHarness::Shown(Lobby()));
  Type(roomField, "");
  game.Tap(Lobby()->Find("ButtonCreateRoom"));
  game.Seconds(2);
  EXPECT_TRUE(placeholder->color == own) << placeholder->color.r << " " << placeholder->color.g;
}

}  // namespace
}  // namespace dashra::testing
