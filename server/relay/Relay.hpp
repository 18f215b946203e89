#pragma once
// The relay's ENet host and its one thread: admits peers that say the right game version, keeps
// the lobby and its rooms, routes RPCs, instantiations and view frames between the players of a
// room, and enforces the limits: packet sizes, a message rate per peer, a peer count, and a
// disconnect for a peer that keeps sending malformed packets or keeps going over its rate (one such
// packet alone is just dropped). An address whose peer was disconnected so is refused for a while,
// and a peer that says no hello in time is let go, so that a flood of connections from many
// addresses cannot hold the relay's slots. Every packet is read with the bounds-checked protocol
// reader and acted on only when it was read whole.

#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Lobby.hpp"
#include "RelayMetrics.hpp"
#include "RelayOptions.hpp"
#include "TokenBucket.hpp"
#include "platform/services/RelayProtocol.hpp"

namespace dashra::relay {

class Relay {
 public:
  using Clock = score::TokenBucket::Clock;
  // How long a peer may stay connected without its hello.
  static constexpr std::chrono::seconds helloTimeout{5};
  // How long an address whose peer was disconnected for its packets is refused.
  static constexpr std::chrono::seconds coolOff{30};

  explicit Relay(RelayOptions options);
  Relay(const Relay&) = delete;
  Relay& operator=(const Relay&) = delete;
  ~Relay();

  // Opens the UDP socket. False, with the reason in `error`, when it cannot.
  bool Bind(std::string& error);
  int Port() const { return port_; }

  // Waits up to `timeout` for packets and handles every one that has arrived.
  void Serve(std::chrono::milliseconds timeout);
  // Tells every peer that the relay stops and waits up to `deadline` for their goodbyes.
  void Stop(std::chrono::milliseconds deadline);

  std::string Metrics();

  // The events Serve hands over, one peer's at a time. Public so that a peer's packets can be
  // handled without the network (the fuzz target gives it peers of a host of its own).
  void OnConnect(ENetPeer* enet);
  void OnDisconnect(ENetPeer* enet);
  void OnReceive(ENetPeer* enet, const ENetPacket& packet, std::uint8_t channel);

 private:
  struct Peer {
    PeerId id = 0;
    ENetPeer* enet = nullptr;
    std::string address;
    bool admitted = false;
    bool closing = false;  // being disconnected: nothing more from it is read
    score::TokenBucket rate;
    score::TokenBucket bad;
    Clock::time_point connected;
  };

  void Receive(Peer& peer, const ENetPacket& packet, std::uint8_t channel);
  // False when the packet was malformed.
  bool Handle(Peer& peer, Reader& reader, const ENetPacket& packet, std::uint8_t channel);
  bool HandleRpc(Peer& peer, Reader& reader, const ENetPacket& packet);
  void Malformed(Peer& peer);
  // A packet dropped for its shape or its rate; past the peer's allowance it is disconnected.
  void Strike(Peer& peer);
  // Lets go of the peers without a hello in time and forgets the addresses cooled off.
  void Sweep(Clock::time_point now);
  void Refuse(Peer& peer, const std::string& reason);

  void Send(Peer& peer, const Writer& message, std::uint8_t channel = controlChannel);
  // Sends one packet to each of `to` (and frees it when `to` is empty).
  void SendTo(const std::vector<Peer*>& to, const Bytes& data, std::uint8_t channel, std::uint32_t flags);
  // Queues a packet made for several recipients (ENet frees it after its last send).
  void Deliver(Peer& peer, ENetPacket* packet, std::uint8_t channel);
  std::vector<Peer*> Members(const Room& room, PeerId except = 0);
  void SendRoomList(Peer& peer);
  void SendJoined(Peer& peer, Room& room, bool created);
  void LeaveRoom(Peer& peer);

  RelayOptions options_;
  ENetHost* host_ = nullptr;
  int port_ = 0;
  std::unordered_map<PeerId, std::unique_ptr<Peer>> peers_;
  PeerId nextPeer_ = 1;
  // Addresses (ENet's IPv4 host) refused until then: a peer from there was disconnected for its
  // packets.
  std::unordered_map<enet_uint32, Clock::time_point> coolingOff_;
  Clock::time_point nextSweep_{};
  Lobby lobby_;
  RelayMetrics metrics_;
};

}  // namespace dashra::relay
