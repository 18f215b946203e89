// Packets of the race protocol from both ends. The first byte picks the side: even, the relay
// handles packets from three peers (its packet handler driven directly, with peers of an ENet
// host of this program's own, which never connect); odd, the game's realtime client handles
// packets from the relay (a stand-in relay on loopback sends them) between the game's own
// requests. Then records: a tag byte, a little-endian u16 length and that many bytes.
//
// Relay side, tag: bits 0-1 the peer (3: peer (tag >> 2) % 3 leaves and connects again), bit 2
// the stream channel. Client side, tag % 8: 0 a control packet, 1 a stream packet, 2 join a
// random room, 3 create the room named by the bytes, 4 leave the room, 5 an RPC with the bytes
// as its values, 6 instantiate the template named by the bytes, 7 ask for the room list.

#include <enet/enet.h>

#include <chrono>

#include "FuzzInput.hpp"
#include "Relay.hpp"
#include "ServerLog.hpp"
#include "platform/services/EnetRealtimeClient.hpp"
#include "platform/services/RelayProtocol.hpp"

using namespace dashra;

namespace {

struct Record {
  std::uint8_t tag;
  std::vector<unsigned char> bytes;  // exactly the record's, so that a read past them is caught
};

std::vector<Record> Records(std::string_view text) {
  std::vector<Record> records;
  while (text.size() >= 3) {
    const auto length = static_cast<std::size_t>(static_cast<unsigned char>(text[1]) |
                                                 static_cast<unsigned char>(text[2]) << 8);
    const std::string_view bytes = text.substr(3, length);
    records.push_back({static_cast<std::uint8_t>(text[0]), {bytes.begin(), bytes.end()}});
    text.remove_prefix(3 + bytes.size());
  }
  return records;
}

class RelaySide {
 public:
  static constexpr int peers = 3;

  RelaySide() : host_(enet_host_create(nullptr, peers, relay::channelCount, 0, 0)), relay_(Options()) {
    if (!host_) std::abort();
  }

  void Run(const std::vector<Record>& records) {
    for (int i = 0; i < peers; ++i) Connect(&host_->peers[i]);
    for (const Record& record : records) {
      ENetPeer* peer = &host_->peers[(record.tag & 3) == 3 ? (record.tag >> 2) % peers : record.tag & 3];
      if ((record.tag & 3) == 3) {
        Leave(peer);
        Connect(peer);
        continue;
      }
      ENetPacket packet{};
      packet.data = const_cast<unsigned char*>(record.bytes.data());
      packet.dataLength = record.bytes.size();
      relay_.OnReceive(peer, packet, record.tag & 4 ? relay::streamChannel : relay::controlChannel);
    }
    for (int i = 0; i < peers; ++i) Leave(&host_->peers[i]);
  }

 private:
  static relay::RelayOptions Options() {
    relay::RelayOptions options;
    // No packet is dropped for the rate; a peer is cut off after a burst of malformed packets.
    options.peerRate = 1e9;
    options.peerBurst = 1e9;
    options.badPackets = 20;
    return options;
  }
  // Each connection from an address of its own: the relay refuses for a while the address of a peer
  // it cut off, which would leave the other peers (and the next inputs) refused at once.
  void Connect(ENetPeer* peer) {
    peer->address.host = ++lastAddress_;
    relay_.OnConnect(peer);
  }
  void Leave(ENetPeer* peer) {
    relay_.OnDisconnect(peer);
    enet_peer_reset(peer);  // frees what the relay queued for it (never sent)
  }

  ENetHost* host_;
  relay::Relay relay_;
  enet_uint32 lastAddress_ = 0;
};

class ClientSide {
 public:
  ClientSide() {
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    server_ = enet_host_create(&address, 1, relay::channelCount, 0, 0);
    if (!server_) std::abort();
    ENetAddress bound{};
    enet_socket_get_address(server_->socket, &bound);
    address_ = "127.0.0.1:" + std::to_string(bound.port);
    client_.callbacks.onConnectedToLobby = [this] { connecting_ = false; };
    client_.callbacks.onDisconnected = [this](const std::string&) { connecting_ = false; };
    client_.callbacks.onJoinedRoom = [this] {
      if (!client_.InRoom() || !client_.CurrentRoom()) std::abort();
    };
  }

  void Run(const std::vector<Record>& records) {
    Settle();
    for (const Record& record : records) {
      const std::string text(record.bytes.begin(), record.bytes.end());
      switch (record.tag % 8) {
        case 0:
        case 1:
          if (peer_) Send(record.bytes, record.tag % 8 == 1);
          break;
        case 2:
          client_.JoinRandomRoom();
          break;
        case 3:
          client_.CreateRoom(text, relay::maxPlayersPerRoom);
          break;
        case 4:
          client_.LeaveRoom();
          break;
        case 5: {
          relay::Writer values(relay::Kind::rpc);
          values.Raw(record.bytes.data(), record.bytes.size());
          relay::Reader reader(values.Data().data(), values.Data().size());
          client_.SendRpc(1, "RpcFuzz", RealtimeClient::Target::others, reader.Values());
          break;
        }
        case 6:
          client_.Instantiate(text);
          break;
        case 7:
          client_.RefreshRoomList();
          break;
      }
      Pump();
    }
  }

 private:
  // Back to the lobby, connected, before each input: a join waiting for its answer is refused, a
  // room is left, a lost connection is made again. In rounds, because an answer the input asked
  // for may still be on its way (a join answered after the refusal puts the client in a room).
  // Bounded in real time, not in rounds: a loaded machine delivers loopback packets late.
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!client_.InsideLobby()) {
      if (std::chrono::steady_clock::now() > deadline) std::abort();
      if (client_.InRoom()) {
        client_.LeaveRoom();
      } else if (client_.IsConnected()) {
        Send(relay::Writer(relay::Kind::joinFailed).U8(3).Text("settle").Data(), false);
      } else if (!connecting_) {
        client_.Disconnect();
        if (!client_.Connect(address_, std::string(relay::defaultGameVersion))) std::abort();
        connecting_ = true;
      }
      Pump();
    }
  }

  void Send(const std::vector<unsigned char>& bytes, bool stream) {
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(),
                           stream ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(peer_, stream ? relay::streamChannel : relay::controlChannel, packet) != 0)
      enet_packet_destroy(packet);
  }

  // Both ends serviced until what the stand-in relay sent has been delivered and acknowledged,
  // or a second has passed (a lost datagram waits for ENet's resend).
  void Pump() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < deadline) {
      client_.Poll();
      ENetEvent event;
      bool moved = false;
      while (enet_host_service(server_, &event, 0) > 0) {
        moved = true;
        if (event.type == ENET_EVENT_TYPE_CONNECT) peer_ = event.peer;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) peer_ = nullptr;
        if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        relay::Reader reader(event.packet->data, event.packet->dataLength);
        // The stand-in relay welcomes the client's hello.
        if (reader.KindByte() == static_cast<std::uint8_t>(relay::Kind::hello) && peer_)
          Send(relay::Writer(relay::Kind::welcome).Data(), false);
        enet_packet_destroy(event.packet);
      }
      enet_host_flush(server_);
      const bool delivered = !peer_ || (enet_list_empty(&peer_->sentReliableCommands) &&
                                        enet_list_empty(&peer_->outgoingCommands));
      if (!moved && delivered) return;
    }
  }

  ENetHost* server_ = nullptr;
  ENetPeer* peer_ = nullptr;  // the client, as the stand-in relay sees it
  std::string address_;
  bool connecting_ = false;
  EnetRealtimeClient client_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    SetLogQuiet(true);
    score::ServerLog::SetQuiet(true);
    return enet_initialize() == 0;
  }();
  if (!ready || size == 0) return 0;
  const std::vector<Record> records = Records(fuzz::Text(data + 1, size - 1));
  if (data[0] % 2 == 0) {
    static RelaySide relaySide;
    relaySide.Run(records);
  } else {
    static ClientSide clientSide;
    clientSide.Run(records);
  }
  return 0;
}
