// What a broken or hostile peer sends: malformed, truncated and oversized packets, datagrams that
// are not ENet at all, and a flood of garbage. Each bad packet is dropped alone; a peer that
// keeps sending them is disconnected, and nobody else notices.

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "RelayFixture.hpp"

namespace dashra::testing {
namespace {

using relay::Kind;
using relay::Writer;

class BadPacketsTest : public RelayFixture {
 protected:
  // A raw peer in a room with a real player, the player streaming to it.
  void SetUp() override {
    RelayFixture::SetUp();
    raw_ = &RawInLobby();
    raw_->Send(Writer(Kind::createRoom).Text("Raw").U8(2));
    ASSERT_TRUE(WaitFor([&] { return raw_->Count(Kind::joined) == 1; }));
    player_ = &InRoom("Raw", false);
    ASSERT_GT(player_->client.Instantiate("PreSyncClient"), 0);
    player_->streamed = Bytes{9, 9, 9};
  }

  // The room streams both ways: the raw peer gets the player's frames and the player the raw
  // peer's next frame, which must be the one with this marker.
  void ExpectStreaming(unsigned char marker) {
    const std::size_t before = raw_->Count(Kind::frameDelivered);
    raw_->Send(Writer(Kind::viewFrame).U32(1001).U8(marker), relay::streamChannel);
    const std::size_t framesBefore = player_->FramesFrom(1);
    // Unreliable: resend until one arrives.
    ASSERT_TRUE(WaitFor([&] {
      if (player_->FramesFrom(1) == framesBefore) {
        raw_->Send(Writer(Kind::viewFrame).U32(1001).U8(marker), relay::streamChannel);
      }
      return player_->FramesFrom(1) > framesBefore && raw_->Count(Kind::frameDelivered) > before;
    })) << relay_->Log();
    for (const auto& frame : player_->frames) EXPECT_EQ(frame.data.size(), 1u);
    EXPECT_EQ(player_->frames.back().data, Bytes{marker});
    EXPECT_TRUE(raw_->Connected());
  }

  RawPeer* raw_ = nullptr;
  Player* player_ = nullptr;
};

Bytes Packet(std::initializer_list<unsigned char> bytes) {
  return Bytes(bytes);
}

TEST_F(BadPacketsTest, EachMalformedPacketIsDroppedAlone) {
  const Bytes goodRpc =
      Writer(Kind::rpc).U8(0).U32(1).Text("SendJoinRoom").Values({std::string("A;B")}).Data();
  Bytes truncated(goodRpc.begin(), goodRpc.end() - 2);
  Bytes trailing = goodRpc;
  trailing.push_back(0);
  Bytes badVersion = goodRpc;
  badVersion[0] = 99;
  Bytes longName =
      Writer(Kind::rpc).U8(0).U32(1).Text(std::string(relay::maxNameBytes + 1, 'x')).U8(0).Data();
  Bytes hugeLength = Writer(Kind::rpc).U8(0).U32(1).Text("M").U8(1).U8(2).U32(0xFFFFFFFF).Data();
  struct Case {
    const char* what;
    Bytes packet;
    std::uint8_t channel;
  };
  const Case cases[] = {
      {"empty", {}, relay::controlChannel},
      {"one byte", Packet({1}), relay::controlChannel},
      {"unknown kind", Packet({1, 200}), relay::controlChannel},
      {"a relay's kind", Writer(Kind::welcome).Data(), relay::controlChannel},
      {"other protocol version", badVersion, relay::controlChannel},
      {"truncated rpc", truncated, relay::controlChannel},
      {"rpc with a byte after its end", trailing, relay::controlChannel},
      {"rpc target past master", Writer(Kind::rpc).U8(3).U32(1).Text("M").U8(0).Data(),
       relay::controlChannel},
      {"argument of unknown type", Writer(Kind::rpc).U8(0).U32(1).Text("M").U8(1).U8(9).Data(),
       relay::controlChannel},
      {"bytes longer than the packet", hugeLength, relay::controlChannel},
      {"method name over the limit", longName, relay::controlChannel},
      {"open flag of 2", Writer(Kind::setRoomOpen).U8(2).Data(), relay::controlChannel},
      {"frame on the control channel", Writer(Kind::viewFrame).U32(1001).U8(7).Data(), relay::controlChannel},
      {"rpc on the stream channel", goodRpc, relay::streamChannel},
      {"frame over 4 KB",
       Writer(Kind::viewFrame).U32(1001).Raw(Bytes(relay::maxFrameBytes).data(), relay::maxFrameBytes).Data(),
       relay::streamChannel},
  };
  unsigned char marker = 0;
  long malformed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raw_->Send(c.packet, c.channel);
    ASSERT_TRUE(WaitFor([&] { return Counter("dashra_relay_packets_malformed_total") == malformed + 1; }))
        << relay_->Log();
    ++malformed;
    ExpectStreaming(++marker);
    EXPECT_TRUE(player_->rpcs.empty());
  }
  // An RPC over 64 KB never gets through ENet's reassembly; the room streams on.
  Bytes huge(relay::maxRpcBytes + 1000, 0);
  raw_->Send(Writer(Kind::rpc)
                 .U8(0)
                 .U32(1)
                 .Text("M")
                 .U8(1)
                 .U8(2)
                 .U32(static_cast<std::uint32_t>(huge.size()))
                 .Raw(huge.data(), huge.size()));
  ExpectStreaming(++marker);
  EXPECT_TRUE(player_->rpcs.empty());
  EXPECT_TRUE(player_->client.InRoom());
}

TEST_F(BadPacketsTest, DatagramsThatAreNotEnetAreDropped) {
  int udp = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(relay_->Port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::vector<Bytes> datagrams = {Bytes{}, Bytes{0xFF}, Bytes(4, 0), Bytes(1400, 0xAB),
                                        Bytes(60000, 0x01)};
  for (const Bytes& datagram : datagrams) {
    sendto(udp, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  close(udp);
  ExpectStreaming(1);
}

TEST_F(BadPacketsTest, AFloodOfGarbageDisconnectsThatPeerOnly) {
  // Another race beside it, streaming.
  Player& master = InRoom("Beside", true);
  Player& other = InRoom("Beside", false);
  ASSERT_GT(master.client.Instantiate("PreSyncServer"), 0);
  master.streamed = Bytes{5};

  for (int i = 0; i < 200; ++i) raw_->Send(Packet({1, 200, static_cast<unsigned char>(i)}));
  ASSERT_TRUE(WaitFor([&] { return !raw_->Connected(); })) << relay_->Log();
  EXPECT_EQ(raw_->disconnectCode, static_cast<std::uint32_t>(relay::DisconnectCode::badPackets));
  EXPECT_TRUE(WaitFor([&] { return player_->Saw("playerLeft:1") && player_->client.IsMasterClient(); }));
  const std::size_t before = other.FramesFrom(1);
  EXPECT_TRUE(WaitFor([&] { return other.FramesFrom(1) > before + 2; }));
  EXPECT_TRUE(player_->client.InRoom() && master.client.InRoom() && other.client.InRoom());
  EXPECT_EQ(Counter("dashra_relay_peers_disconnected_bad_packets_total"), 1);
}

}  // namespace
}  // namespace dashra::testing
