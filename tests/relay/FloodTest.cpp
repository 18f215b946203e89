// A flood from many addresses at once: peers that send garbage or go over their message rate,
// datagrams that are not ENet, and connections that never say hello. The flooders are cut off,
// their addresses refused for a while, the silent ones let go; the race beside them streams on.

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "RelayFixture.hpp"

namespace dashra::testing {
namespace {

using relay::DisconnectCode;
using relay::Kind;
using relay::Writer;

class FloodTest : public RelayFixture {
 protected:
  // Raw peers connected from 127.0.<block>.1 on, `count` of them.
  std::vector<RawPeer*> ConnectFrom(int block, int count) {
    std::vector<RawPeer*> peers;
    for (int i = 1; i <= count; ++i) {
      const std::string from = "127.0." + std::to_string(block) + "." + std::to_string(i);
      raws_.push_back(std::make_unique<RawPeer>(from.c_str()));
      raws_.back()->Connect(relay_->Port());
      peers.push_back(raws_.back().get());
    }
    EXPECT_TRUE(WaitFor([&] {
      for (RawPeer* peer : peers)
        if (!peer->Connected()) return false;
      return true;
    })) << relay_->Log();
    return peers;
  }
  // Every one of the peers is disconnected, with this code.
  void ExpectDisconnected(const std::vector<RawPeer*>& peers, DisconnectCode code) {
    ASSERT_TRUE(WaitFor([&] {
      for (RawPeer* peer : peers)
        if (peer->Connected()) return false;
      return true;
    })) << relay_->Log();
    for (RawPeer* peer : peers) EXPECT_EQ(peer->disconnectCode, static_cast<std::uint32_t>(code));
  }
  // The room's master streams to the other player: more frames arrive.
  void ExpectStreaming(Player& other) {
    const std::size_t before = other.FramesFrom(1);
    EXPECT_TRUE(WaitFor([&] { return other.FramesFrom(1) > before + 3; })) << relay_->Log();
  }
};

TEST_F(FloodTest, FloodersFromManyAddressesAreCutOffAndRefusedWhileARoomStreams) {
  Player& master = InRoom("Race", true);
  Player& other = InRoom("Race", false);
  ASSERT_GT(master.client.Instantiate("PreSyncServer"), 0);
  master.streamed = Bytes{5};
  ExpectStreaming(other);

  constexpr int flooders = 40;
  std::vector<RawPeer*> peers = ConnectFrom(1, flooders);
  for (RawPeer* peer : peers) peer->Send(Writer(Kind::hello).Text("v1.0"));
  ASSERT_TRUE(WaitFor([&] {
    for (RawPeer* peer : peers)
      if (peer->Count(Kind::welcome) != 1) return false;
    return true;
  }));
  // Half send garbage; half send well-formed requests far past their rate.
  for (int n = 0; n < 300; ++n) {
    for (std::size_t i = 0; i < peers.size(); ++i) {
      peers[i]->Send(i % 2 ? Writer(Kind::listRooms).Data() : Bytes{1, 200, static_cast<unsigned char>(n)});
    }
  }
  // And datagrams that are not ENet from as many other addresses.
  for (int i = 1; i <= flooders; ++i) {
    int udp = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    inet_pton(AF_INET, ("127.0.2." + std::to_string(i)).c_str(), &from.sin_addr);
    ASSERT_EQ(bind(udp, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(relay_->Port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const Bytes garbage(600, static_cast<unsigned char>(i));
    for (int n = 0; n < 50; ++n)
      sendto(udp, garbage.data(), garbage.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(udp);
  }
  ExpectDisconnected(peers, DisconnectCode::badPackets);
  ExpectStreaming(other);
  EXPECT_TRUE(master.client.InRoom() && other.client.InRoom());
  EXPECT_EQ(Counter("dashra_relay_peers_disconnected_bad_packets_total"), flooders);

  // A flooder coming back is refused at once; a newcomer from elsewhere is admitted.
  raws_.push_back(std::make_unique<RawPeer>("127.0.1.1"));
  RawPeer& back = *raws_.back();
  back.Connect(relay_->Port());
  ASSERT_TRUE(WaitFor([&] { return back.disconnectCode.has_value(); })) << relay_->Log();
  EXPECT_EQ(back.disconnectCode, static_cast<std::uint32_t>(DisconnectCode::badPackets));
  Player& newcomer = Connect();
  EXPECT_TRUE(newcomer.client.IsConnected());
}

TEST_F(FloodTest, ConnectionsThatNeverSayHelloAreLetGoAndFreeTheirSlots) {
  // Four peers and the 64 spare slots: the silent connections take every slot there is.
  StartRelay({"--max-peers", "4"});
  std::vector<RawPeer*> silent = ConnectFrom(3, 4 + 64);
  ExpectDisconnected(silent, DisconnectCode::refused);
  Player& player = InRoom("AfterTheSilence", true);
  EXPECT_TRUE(player.client.InRoom());
}

}  // namespace
}  // namespace dashra::testing
