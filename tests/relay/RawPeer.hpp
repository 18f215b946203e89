#pragma once
// An ENet peer of the relay that sends whatever bytes a test gives it, on either channel: what a
// broken or hostile client would send, which the game's client never does. It keeps what the relay
// sends back and how the connection ended.

#include <enet/enet.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/services/RelayProtocol.hpp"

namespace dashra::testing {

class RawPeer {
 public:
  // From `from` (a loopback address such as 127.0.0.7: all of 127/8 reaches the relay on
  // loopback) or, without one, the system's choice.
  explicit RawPeer(const char* from = nullptr) {
    enet_initialize();
    ENetAddress local{};
    if (from) enet_address_set_host_ip(&local, from);
    host_ = enet_host_create(from ? &local : nullptr, 1, relay::channelCount, 0, 0);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;
  ~RawPeer() {
    if (peer_ && connected_) enet_peer_disconnect_now(peer_, 0);
    enet_host_destroy(host_);
    enet_deinitialize();
  }

  void Connect(int port) {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = static_cast<enet_uint16>(port);
    peer_ = enet_host_connect(host_, &address, relay::channelCount, 0);
  }

  void Send(const relay::Bytes& data, std::uint8_t channel = relay::controlChannel) {
    const std::uint32_t flags =
        channel == relay::streamChannel ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE;
    enet_peer_send(peer_, channel, enet_packet_create(data.data(), data.size(), flags));
    enet_host_flush(host_);
  }
  void Send(const relay::Writer& message, std::uint8_t channel = relay::controlChannel) {
    Send(message.Data(), channel);
  }

  // Handles what has arrived.
  void Pump() {
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        connected_ = false;
        disconnectCode = event.data;
      }
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
      }
    }
  }

  bool Connected() const { return connected_; }
  // How many packets of this kind have come.
  std::size_t Count(relay::Kind kind) const {
    std::size_t count = 0;
    for (const relay::Bytes& packet : received)
      count += packet.size() >= 2 && packet[1] == static_cast<std::uint8_t>(kind);
    return count;
  }

  std::vector<relay::Bytes> received;
  std::optional<std::uint32_t> disconnectCode;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
};

}  // namespace dashra::testing
