// The game's realtime client against a stand-in relay on loopback that sends what dashra-relay
// never would: the client reads it without undefined behaviour.

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "platform/services/EnetRealtimeClient.hpp"

namespace dashra::testing {
namespace {

class StandInRelay {
 public:
  StandInRelay() {
    enet_initialize();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    host_ = enet_host_create(&address, 1, relay::channelCount, 0, 0);
    ENetAddress bound{};
    enet_socket_get_address(host_->socket, &bound);
    port_ = bound.port;
  }
  ~StandInRelay() {
    enet_host_destroy(host_);
    enet_deinitialize();
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Handles what has arrived; `kinds` counts the client's packets by kind.
  void Pump() {
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) peer_ = event.peer;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        if (event.packet->dataLength >= 2) ++kinds[event.packet->data[1]];
        enet_packet_destroy(event.packet);
      }
    }
  }
  void Send(const relay::Writer& message) {
    const relay::Bytes& data = message.Data();
    enet_peer_send(peer_, relay::controlChannel,
                   enet_packet_create(data.data(), data.size(), ENET_PACKET_FLAG_RELIABLE));
    enet_host_flush(host_);
  }

  int kinds[256] = {};

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  int port_ = 0;
};

// Polls both until `done` holds; false after 20 s (a failure, not a measure: each wait ends in
// milliseconds).
bool WaitFor(EnetRealtimeClient& client, StandInRelay& relay, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    client.Poll();
    relay.Pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

TEST(StandInRelayTest, ViewIdsOfAHugeActorNumberWrapAsOnTheWire) {
  StandInRelay relay;
  EnetRealtimeClient client;
  ASSERT_TRUE(client.Connect(relay.Address(), std::string(relay::defaultGameVersion)));
  const auto hello = static_cast<std::uint8_t>(relay::Kind::hello);
  ASSERT_TRUE(WaitFor(client, relay, [&] { return relay.kinds[hello] == 1; }));
  relay.Send(relay::Writer(relay::Kind::welcome));
  ASSERT_TRUE(WaitFor(client, relay, [&] { return client.InsideLobby(); }));
  ASSERT_TRUE(client.JoinRandomRoom());

  // The relay numbers actors from 1 in each room; this one says the player is actor 4 000 000.
  constexpr std::uint32_t actor = 4000000;
  relay::Writer joined(relay::Kind::joined);
  joined.Text("r").U8(0).U8(2).U8(1).U32(actor).U32(1).U8(2).U32(1).U32(actor);
  relay.Send(joined);
  ASSERT_TRUE(WaitFor(client, relay, [&] { return client.InRoom(); }));

  EXPECT_EQ(client.Instantiate("Hero"), static_cast<int>(actor * relay::viewsPerActor + 1));
}

}  // namespace
}  // namespace dashra::testing
