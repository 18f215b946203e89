// Admission, the lobby and rooms: version and peer-count refusals, random join, join by name and
// its refusals, mastership passing on, and the notices of a player leaving.

#include "RelayFixture.hpp"

namespace dashra::testing {
namespace {

using RoomsTest = RelayFixture;

TEST_F(RoomsTest, AnotherGameVersionIsRefusedWithTheReason) {
  Player& old = StartConnecting("v0.9");
  ASSERT_TRUE(WaitFor([&] { return old.SawPrefix("disconnected:"); })) << relay_->Log();
  EXPECT_EQ(old.events, std::vector<std::string>{"disconnected:refused: game version v0.9 is not v1.0"});
  EXPECT_FALSE(old.client.IsConnected());
  // The relay goes on admitting the right version.
  Player& current = Connect();
  EXPECT_TRUE(current.client.InsideLobby());
}

TEST_F(RoomsTest, PeersOverTheLimitAreRefused) {
  StartRelay({"--max-peers", "2"});
  Connect();
  Connect();
  Player& third = StartConnecting("v1.0");
  ASSERT_TRUE(WaitFor([&] { return third.SawPrefix("disconnected:"); })) << relay_->Log();
  EXPECT_EQ(third.events.back(), "disconnected:refused: the relay is full");
}

TEST_F(RoomsTest, RandomJoinPairsTwoPlayersAndAThirdGetsANewRoom) {
  Player& first = Connect();
  ASSERT_TRUE(first.client.JoinRandomRoom());
  ASSERT_TRUE(WaitFor([&] { return first.SawPrefix("randomFailed:"); }));
  // As the matchmaking dialog does: no room to join, so one named by the relay.
  ASSERT_TRUE(first.client.CreateRoom("", 2));
  ASSERT_TRUE(WaitFor([&] { return first.Saw("joined"); }));
  EXPECT_TRUE(first.Saw("created"));
  EXPECT_TRUE(first.client.IsMasterClient());
  const std::string firstRoom = first.client.CurrentRoom()->name;
  EXPECT_FALSE(firstRoom.empty());

  Player& second = Connect();
  ASSERT_TRUE(second.client.JoinRandomRoom());
  ASSERT_TRUE(WaitFor([&] { return second.Saw("joined") && first.Saw("entered:2"); }));
  EXPECT_FALSE(second.Saw("created"));
  EXPECT_EQ(second.client.CurrentRoom()->name, firstRoom);
  EXPECT_EQ(second.client.CurrentRoom()->actors, (std::vector<int>{1, 2}));
  EXPECT_EQ(second.client.CurrentRoom()->masterActor, 1);
  EXPECT_FALSE(second.client.IsMasterClient());
  EXPECT_EQ(first.client.CurrentRoom()->actors, (std::vector<int>{1, 2}));

  Player& third = Connect();
  ASSERT_TRUE(third.client.JoinRandomRoom());
  ASSERT_TRUE(WaitFor([&] { return third.SawPrefix("randomFailed:"); }));
  ASSERT_TRUE(third.client.CreateRoom("", 2));
  ASSERT_TRUE(WaitFor([&] { return third.Saw("joined"); }));
  EXPECT_NE(third.client.CurrentRoom()->name, firstRoom);

  // The lobby's list, oldest room first, as a player in the lobby sees it.
  Player& looker = Connect();
  const auto& rooms = looker.client.RoomList();
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0].name, firstRoom);
  EXPECT_EQ(rooms[0].playerCount, 2);
  EXPECT_EQ(rooms[0].maxPlayers, 2);
  EXPECT_EQ(rooms[1].playerCount, 1);
}

TEST_F(RoomsTest, JoinByNameAndItsRefusals) {
  InRoom("Alpha", true);
  Player& guest = InRoom("Alpha", false);
  EXPECT_EQ(guest.client.CurrentRoom()->name, "Alpha");
  Player& closer = InRoom("Closed", true);
  ASSERT_TRUE(closer.client.SetRoomOpen(false));
  ASSERT_TRUE(WaitFor([&] { return closer.Saw("closed"); }));

  struct Case {
    bool create;
    std::string room;
    std::string expected;
  };
  const Case cases[] = {
      {false, "Alpha", "joinFailed:the room is full"},
      {false, "Closed", "joinFailed:the room is closed"},
      {false, "Nowhere", "joinFailed:no room named Nowhere"},
      {true, "Alpha", "createFailed:a room named Alpha exists"},
  };
  for (const Case& c : cases) {
    Player& player = Connect();
    ASSERT_TRUE(c.create ? player.client.CreateRoom(c.room, 2) : player.client.JoinRoom(c.room));
    EXPECT_TRUE(WaitFor([&] { return player.SawPrefix(c.create ? "createFailed:" : "joinFailed:"); }));
    EXPECT_TRUE(player.Saw(c.expected)) << c.room;
    EXPECT_TRUE(player.client.InsideLobby());
  }
  // A closed room cannot be found by a random join either.
  Player& random = Connect();
  ASSERT_TRUE(random.client.JoinRandomRoom());
  EXPECT_TRUE(WaitFor([&] { return random.SawPrefix("randomFailed:"); }));
}

TEST_F(RoomsTest, MastershipPassesOnAndTheOtherIsToldThatAPlayerLeft) {
  Player& master = InRoom("Race", true);
  Player& other = InRoom("Race", false);
  ASSERT_TRUE(master.client.LeaveRoom());
  ASSERT_TRUE(WaitFor([&] { return other.Saw("playerLeft:1") && master.Saw("left"); }));
  EXPECT_TRUE(other.Saw("master:2"));
  EXPECT_TRUE(other.client.IsMasterClient());
  EXPECT_EQ(other.client.CurrentRoom()->actors, std::vector<int>{2});
  EXPECT_TRUE(master.client.InsideLobby());

  // The next joiner gets the next actor number and finds the new master; a player that drops
  // its connection leaves the room as one that leaves it.
  Player& next = InRoom("Race", false);
  EXPECT_EQ(next.Actor(), 3);
  EXPECT_EQ(next.client.CurrentRoom()->masterActor, 2);
  other.client.Disconnect();
  EXPECT_TRUE(WaitFor([&] { return next.Saw("playerLeft:2") && next.Saw("master:3"); }));
  EXPECT_TRUE(next.client.IsMasterClient());
}

}  // namespace
}  // namespace dashra::testing
