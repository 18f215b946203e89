// RPCs by target with typed arguments and the sender's stamp, senders outside a room, the message
// rate, network-instantiated objects and the view stream in both directions.

#include "RelayFixture.hpp"

namespace dashra::testing {
namespace {

using Argument = RealtimeClient::Argument;

// Every test starts with two players already in the room "Race". The tests write out actor numbers
// and view ids by hand, so they depend on this setup giving the creator actor 1 and the second
// player actor 2.
class RpcAndStreamTest : public RelayFixture {
 protected:
  void SetUp() override {
    RelayFixture::SetUp();
    // Order matters: the player who creates the room becomes actor 1 and its master, and the one
    // who joins becomes actor 2. Swapping these lines would break the literal ids below, such as
    // 1001, 2001 and "playerLeft:2".
    master_ = &InRoom("Race", true);
    other_ = &InRoom("Race", false);
    // The second player can be in the room before the first has heard of it. Waiting for the event
    // gives each test a start where the master knows of actor 2.
    ASSERT_TRUE(WaitFor([&] { return master_->Saw("entered:2"); }));
  }

  // Points at the player that InRoom returned by reference; nothing here deletes it.
  Player* master_ = nullptr;
  Player* other_ = nullptr;
};

TEST_F(RpcAndStreamTest, RpcsReachTheirTargetWithTheSenderAndItsMastership) {
  // One argument of each type, with values that are easy to damage on the way: a separator inside
  // the text, a zero and a 255 among the bytes, a negative number, and 2.5, which a float holds
  // exactly and so can be compared with ==.
  const std::vector<Argument> arguments{std::string("Ann;Bob"), Bytes{0, 255, 7}, std::int32_t{-42}, 2.5f};
  struct Case {
    bool fromMaster;
    Target target;
    bool masterGets;
    bool otherGets;
  };
  // Both senders with each of the three targets. "others" leaves out the sender, while "master"
  // means actor 1 even when the master itself sends, hence the third row, where only the sender
  // receives.
  const Case cases[] = {
      {true, Target::all, true, true},      {true, Target::others, false, true},
      {true, Target::master, true, false},  {false, Target::all, true, true},
      {false, Target::others, true, false}, {false, Target::master, true, false},
  };
  int sent = 0;
  for (const Case& c : cases) {
    Player& sender = c.fromMaster ? *master_ : *other_;
    // The received RPCs pile up over the cases, so each case has a name of its own, Send1 to
    // Send6, and a search can't find an RPC of an earlier case.
    const std::string method = "Send" + std::to_string(++sent);
    ASSERT_TRUE(sender.client.SendRpc(1, method, c.target, arguments));
    // A marker to all after it: once both have it, the case's RPC has come wherever it goes.
    ASSERT_TRUE(sender.client.SendRpc(1, "Marker" + method, Target::all, {}));
    // This relies on RPCs arriving in the order sent: with the marker last in both lists, an RPC
    // still absent was not delivered at all, and the negative cases need no fixed delay.
    ASSERT_TRUE(WaitFor([&] {
      auto got = [&](Player& p) { return !p.rpcs.empty() && p.rpcs.back().method == "Marker" + method; };
      return got(*master_) && got(*other_);
    }));
    for (Player* receiver : {master_, other_}) {
      const bool expected = receiver == master_ ? c.masterGets : c.otherGets;
      auto found = std::find_if(receiver->rpcs.begin(), receiver->rpcs.end(),
                                [&](const RealtimeClient::Rpc& rpc) { return rpc.method == method; });
      // Checks both ways: an RPC that should have come and one that should not. It has to be
      // fatal, since the lines below read through the iterator.
      ASSERT_EQ(found != receiver->rpcs.end(), expected) << method << " at actor " << receiver->Actor();
      if (!expected) continue;
      EXPECT_EQ(found->senderActor, sender.Actor());
      EXPECT_EQ(found->senderIsMaster, c.fromMaster);
      EXPECT_EQ(found->viewId, 1);
      EXPECT_EQ(found->arguments, arguments);
    }
  }
}

TEST_F(RpcAndStreamTest, AnRpcFromAPeerOutsideTheRoomIsIgnored) {
  // This peer has got as far as the lobby but is in no room, so its messages have no room to go
  // to.
  RawPeer& outsider = RawInLobby();
  outsider.Send(
      relay::Writer(relay::Kind::rpc).U8(0).U32(1).Text("SendKickPlayer").Values({std::string("Bob")}));
  outsider.Send(relay::Writer(relay::Kind::instantiate).U32(5001).Text("PreSyncServer"));
  // Both packets must be counted as ignored before the marker is sent. Had the relay passed either
  // on, it would have gone out ahead of the marker and would show in the checks below.
  ASSERT_TRUE(WaitFor([&] { return Counter("dashra_relay_packets_ignored_total") == 2; })) << relay_->Log();
  ASSERT_TRUE(master_->client.SendRpc(1, "Marker", Target::all, {}));
  ASSERT_TRUE(WaitFor([&] { return master_->rpcs.size() == 1 && other_->rpcs.size() == 1; }));
  EXPECT_EQ(other_->rpcs[0].method, "Marker");
  EXPECT_TRUE(master_->objects.empty() && other_->objects.empty());
  EXPECT_EQ(outsider.Count(relay::Kind::rpcDelivered), 0u);
}

TEST_F(RpcAndStreamTest, MessagesOverAPeersRateAreDropped) {
  // At 0.01 messages a second a peer earns one more only after 100 s, so the burst of 12 is in
  // effect all it has during the test.
  StartRelay({"--peer-rate", "0.01", "--peer-burst", "12"});
  Player& sender = InRoom("Slow", true);  // a hello and a create: 2 of the 12
  Player& receiver = InRoom("Slow", false);
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(sender.client.SendRpc(1, "Rpc", Target::others, {}));
  // The hello and the create leave 10 of the 12, so of 20 RPCs 10 pass and 10 are dropped. Both
  // numbers are checked: the drops here, the deliveries on the receiver's side.
  ASSERT_TRUE(WaitFor([&] { return Counter("dashra_relay_packets_over_rate_total") == 10; }))
      << relay_->Log();
  EXPECT_TRUE(WaitFor([&] { return receiver.rpcs.size() == 10; }));
  // Going over the rate costs the messages only; the sender keeps its place in the room.
  EXPECT_TRUE(sender.client.InRoom());
}

TEST_F(RpcAndStreamTest, InstantiatedObjectsStreamTheirViewsBothWays) {
  // A view id is the actor number times 1000 plus a count from 1, so the first object of actor 1
  // is 1001 and that of actor 2 is 2001. Two clients can thus number their objects without asking
  // each other.
  const int serverView = master_->client.Instantiate("PreSyncServer");
  EXPECT_EQ(serverView, 1 * 1000 + 1);
  ASSERT_TRUE(WaitFor([&] { return other_->objects.size() == 1; }));
  EXPECT_EQ(other_->objects[0].actor, 1);
  EXPECT_EQ(other_->objects[0].viewId, serverView);
  EXPECT_EQ(other_->objects[0].templateName, "PreSyncServer");
  const int clientView = other_->client.Instantiate("PreSyncClient");
  EXPECT_EQ(clientView, 2 * 1000 + 1);
  ASSERT_TRUE(WaitFor([&] { return master_->objects.size() == 1; }));
  EXPECT_EQ(master_->objects[0].templateName, "PreSyncClient");

  // A frame the size of a small JPEG, more than one datagram.
  Bytes frame(3000);
  // The cast keeps the low byte, so byte 37 is 259 - 256 = 3. The changing pattern lets the
  // comparison notice pieces lost or put together wrongly, which a frame of equal bytes would
  // hide.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<unsigned char>(i * 7);
  master_->streamed = frame;
  other_->streamed = Bytes{1, 2, 3};
  // The data is set once, yet three frames must come from each side, which shows that the stream
  // repeats by itself. FramesFrom takes the actor number of the sender.
  ASSERT_TRUE(WaitFor([&] { return master_->FramesFrom(2) >= 3 && other_->FramesFrom(1) >= 3; }));
  EXPECT_EQ(other_->frames.back().viewId, serverView);
  EXPECT_EQ(other_->frames.back().data, frame);
  EXPECT_EQ(master_->frames.back().viewId, clientView);
  EXPECT_EQ(master_->frames.back().data, (Bytes{1, 2, 3}));
  // A sender never gets its own frames back.
  EXPECT_EQ(master_->FramesFrom(1), 0u);
  EXPECT_EQ(other_->FramesFrom(2), 0u);
}

TEST_F(RpcAndStreamTest, APlayerWhoJoinsLaterGetsTheObjectsOfThoseStillThere) {
  const int kept = master_->client.Instantiate("PreSyncServer");
  other_->client.Instantiate("PreSyncClient");
  // Both objects must be known to the other side before the second player leaves; only then does
  // the test tell an object removed from one that never arrived.
  ASSERT_TRUE(WaitFor([&] { return master_->objects.size() == 1 && other_->objects.size() == 1; }));
  ASSERT_TRUE(other_->client.LeaveRoom());
  // The leave must have gone through the relay before the late player joins, or the object of
  // actor 2 could rightly still be in the room.
  ASSERT_TRUE(WaitFor([&] { return master_->Saw("playerLeft:2"); }));
  Player& late = InRoom("Race", false);
  // Sent after the join, so it comes after everything the join brought.
  ASSERT_TRUE(master_->client.SendRpc(1, "Marker", Target::all, {}));
  ASSERT_TRUE(WaitFor([&] { return late.rpcs.size() == 1; }));
  // Exactly one: the master's object is handed on, and that of the player who left went with its
  // owner.
  ASSERT_EQ(late.objects.size(), 1u);
  EXPECT_EQ(late.objects[0].actor, 1);
  EXPECT_EQ(late.objects[0].viewId, kept);
  EXPECT_EQ(late.objects[0].templateName, "PreSyncServer");
}

}  // namespace
}  // namespace dashra::testing
