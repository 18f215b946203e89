/*
 * Runs the network side of the rooms on one ENet host: Serve turns ENet events into OnConnect,
 * OnReceive and OnDisconnect, and what the handlers queue goes out with its closing flush. A
 * packet passes Receive, which applies the rate and size limits, then Handle, which checks its
 * shape, changes the Lobby where the kind asks for it, and answers or forwards. The ENet peer's
 * data pointer leads to the Peer owned by peers_, and a member of a room keeps its entry there for
 * as long as it is a member. Bind has to succeed before Serve is called.
 */
#include "Relay.hpp"

#include <arpa/inet.h>

#include <cstring>

#include "ServerLog.hpp"

namespace dashra::relay {

namespace {

using score::ServerLog;
using score::TokenBucket;

// Slots beyond maxPeers, so that a peer over the limit still gets its refusal instead of silence.
constexpr std::size_t spareSlots = 64;
constexpr int socketBufferBytes = 4 * 1024 * 1024;
// How often the peers are looked at for their hello.
constexpr std::chrono::milliseconds sweepInterval{250};

// ENet keeps the host in network byte order, as inet_ntop wants it, but the port in host order, so
// the port is printed without conversion.
std::string AddressText(const ENetAddress& address) {
  char host[INET_ADDRSTRLEN] = "?";
  in_addr raw{address.host};
  inet_ntop(AF_INET, &raw, host, sizeof host);
  return std::string(host) + ":" + std::to_string(address.port);
}

std::string Quoted(const std::string& text) {
  return "\"" + ServerLog::Escaped(text) + "\"";
}

}  // namespace

Relay::Relay(RelayOptions options) : options_(std::move(options)) {}

Relay::~Relay() {
  // Still null when Bind was not called or did not get as far as creating the host.
  if (host_) enet_host_destroy(host_);
}

bool Relay::Bind(std::string& error) {
  if (enet_initialize() != 0) {
    error = "ENet could not be initialised";
    return false;
  }
  ENetAddress address{};
  if (options_.host == "0.0.0.0") {
    address.host = ENET_HOST_ANY;
  } else if (enet_address_set_host_ip(&address, options_.host.c_str()) != 0) {
    error = "--listen: \"" + options_.host + "\" is not an IPv4 address";
    return false;
  }
  address.port = static_cast<enet_uint16>(options_.port);
  // ENet refuses to create a host with more peers than its protocol can number, 4095. A maxPeers
  // of 1000 gives 1064 slots; 4090 gives 4095, so fewer are spare.
  const std::size_t slots = std::min<std::size_t>(static_cast<std::size_t>(options_.maxPeers) + spareSlots,
                                                  ENET_PROTOCOL_MAXIMUM_PEER_ID);
  // The two zeros leave incoming and outgoing bandwidth unlimited.
  host_ = enet_host_create(&address, slots, channelCount, 0, 0);
  if (!host_) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  // ENet drops a reassembled packet above this before it is handed over.
  host_->maximumPacketSize = maxRpcBytes;
  // A thousand streaming peers send some 20 000 datagrams a second: ENet's 256 KB socket buffers
  // would hold about 10 ms of them while the thread is busy. The kernel caps this at rmem_max.
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_RCVBUF, socketBufferBytes);
  enet_socket_set_option(host_->socket, ENET_SOCKOPT_SNDBUF, socketBufferBytes);
  ENetAddress bound{};
  // Asked of the socket rather than copied from the options: with port 0 the system picks one, and
  // port_ then holds the real number.
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return true;
}

void Relay::Serve(std::chrono::milliseconds timeout) {
  ENetEvent event;
  // One wait, then every event already queued: the peer scan of an ENet service call is done
  // once per batch, not once per packet.
  int got = enet_host_service(host_, &event, static_cast<enet_uint32>(timeout.count()));
  while (got > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        OnDisconnect(event.peer);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        OnReceive(event.peer, *event.packet, event.channelID);
        // A received packet belongs to the receiver. The handlers copy what they forward, so
        // nothing points into it by now.
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    got = enet_host_check_events(host_, &event);
  }
  // After the events, so a hello that was already queued is handled before its sender can be
  // judged silent.
  const auto now = Clock::now();
  if (now >= nextSweep_) {
    Sweep(now);
    nextSweep_ = now + sweepInterval;
  }
  // Sends the answers queued above now; they would otherwise wait for the next service call.
  enet_host_flush(host_);
}

void Relay::Sweep(Clock::time_point now) {
  // Collected first, because OnDisconnect erases from peers_ and would invalidate the iterator of
  // the loop.
  std::vector<Peer*> silent;
  for (auto& [id, peer] : peers_) {
    if (!peer->admitted && !peer->closing && now - peer->connected >= helloTimeout)
      silent.push_back(peer.get());
  }
  for (Peer* peer : silent) {
    ++metrics_.peersRefused;
    ServerLog::Event("peer " + peer->address + " let go: no hello within " +
                     std::to_string(helloTimeout.count()) + " s");
    // At once: its slot is what a flood of silent connections is after.
    ENetPeer* enet = peer->enet;
    // Called by hand, since enet_peer_disconnect_now raises no disconnect event. It destroys the
    // Peer, which is why the ENet pointer was copied out beforehand.
    OnDisconnect(enet);
    enet_peer_disconnect_now(enet, static_cast<enet_uint32>(DisconnectCode::refused));
  }
  // Expired entries no longer refuse anyone; dropping them keeps the map from growing with old
  // addresses.
  std::erase_if(coolingOff_, [&](const auto& entry) { return entry.second <= now; });
}

// Asks the peers to disconnect, then keeps serving in waits of up to 10 ms, so that OnDisconnect
// empties peers_ as the acknowledgements arrive. Peers that have not answered by the deadline are
// left as they are.
void Relay::Stop(std::chrono::milliseconds deadline) {
  for (auto& [id, peer] : peers_) {
    enet_peer_disconnect(peer->enet, static_cast<enet_uint32>(DisconnectCode::relayStopping));
  }
  const auto until = Clock::now() + deadline;
  while (!peers_.empty() && Clock::now() < until) Serve(std::chrono::milliseconds(10));
}

std::string Relay::Metrics() {
  // The lobby holds the room counts, so they are copied in when asked for; the other numbers are
  // updated as things happen.
  metrics_.rooms = lobby_.RoomCount();
  metrics_.roomsWaiting = lobby_.WaitingCount();
  return metrics_.Render();
}

void Relay::OnConnect(ENetPeer* enet) {
  const auto now = Clock::now();
  auto cooling = coolingOff_.find(enet->address.host);
  if (cooling != coolingOff_.end() && cooling->second > now) {
    ++metrics_.peersRefused;
    // ENet reuses its peer slots; with null here OnReceive and OnDisconnect have no Peer to act
    // on.
    enet->data = nullptr;
    enet_peer_disconnect_now(enet, static_cast<enet_uint32>(DisconnectCode::badPackets));
    return;
  }
  auto peer = std::make_unique<Peer>(Peer{nextPeer_++, enet, AddressText(enet->address), false, false,
                                          TokenBucket(options_.peerRate, options_.peerBurst, now),
                                          TokenBucket(1, options_.badPackets, now), now});
  // The Peer lives on the heap behind a unique_ptr, so this address stays good when peers_
  // changes, until OnDisconnect erases the entry.
  enet->data = peer.get();
  peers_[peer->id] = std::move(peer);
  // ENet's throttle drops unreliable packets when round trips vary, and drops a frame's
  // fragments one by one, so it loses frames on an idle line. A race stream is paced by its
  // sender (ten small frames a second) and a late frame is dropped anyway: never throttle, in
  // either direction (the peer is told the same).
  enet_peer_throttle_configure(enet, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

void Relay::OnDisconnect(ENetPeer* enet) {
  auto* peer = static_cast<Peer*>(enet->data);
  // Cleared first, so a second call for the same ENet peer returns at the check below.
  enet->data = nullptr;
  if (!peer) return;
  // Before the erase: the others are told through peers_.at, which needs each remaining member to
  // have an entry, and the leaver's address is still wanted for the log.
  LeaveRoom(*peer);
  if (peer->admitted) {
    --metrics_.peers;
    ServerLog::Event("peer " + peer->address + " disconnected");
  }
  peers_.erase(peer->id);
}

void Relay::OnReceive(ENetPeer* enet, const ENetPacket& packet, std::uint8_t channel) {
  if (auto* peer = static_cast<Peer*>(enet->data)) Receive(*peer, packet, channel);
}

// Counts the packet, then applies the checks from cheapest on: a closing peer is dropped without a
// strike, one over its rate gets a strike unread, and the rest go to Handle. A packet costs at
// most one strike.
void Relay::Receive(Peer& peer, const ENetPacket& packet, std::uint8_t channel) {
  ++metrics_.packetsIn;
  metrics_.bytesIn += packet.dataLength;
  if (peer.closing) return;
  if (!peer.rate.Take(Clock::now())) {
    ++metrics_.packetsOverRate;
    Strike(peer);
    return;
  }
  // ENet's own maximum is one number for the whole host, so the stream channel's limit has to be
  // applied here.
  const std::size_t limit = channel == streamChannel ? maxFrameBytes : maxRpcBytes;
  Reader reader(packet.data, packet.dataLength);
  if (packet.dataLength > limit || reader.Failed() || !Handle(peer, reader, packet, channel)) Malformed(peer);
}

// Returns false for a packet of the wrong shape, which earns a strike, and true for one that was
// acted on or merely came at the wrong time, such as leaveRoom outside a room. Cases read their
// fields to the end before acting, so a malformed packet changes no room; viewFrame alone leaves
// its payload unread.
bool Relay::Handle(Peer& peer, Reader& reader, const ENetPacket& packet, std::uint8_t channel) {
  const auto kind = static_cast<Kind>(reader.KindByte());
  // Both sides have to agree: a viewFrame on another channel gives true != false, any other kind
  // on the stream channel gives false != true, and both are malformed.
  if ((kind == Kind::viewFrame) != (channel == streamChannel)) return false;
  Room* room = lobby_.RoomOf(peer.id);
  auto ignored = [&] {
    ++metrics_.packetsIgnored;
    return true;
  };
  if (!peer.admitted && kind != Kind::hello) {
    // Its shape still counts: garbage before the hello is garbage.
    reader.SkipRest();
    // Depends on the numbering of Kind: what a client may send has to lie between hello and
    // viewFrame.
    return kind >= Kind::hello && kind <= Kind::viewFrame ? ignored() : false;
  }
  switch (kind) {
    case Kind::hello: {
      std::string version = reader.Text(maxNameBytes);
      if (!reader.Finish()) return false;
      if (peer.admitted) return ignored();
      if (version != options_.gameVersion) {
        Refuse(peer, "game version " + version + " is not " + options_.gameVersion);
      } else if (metrics_.peers >= static_cast<std::uint64_t>(options_.maxPeers)) {
        Refuse(peer, "the relay is full");
      } else {
        peer.admitted = true;
        // More than a statistic: the check for a full relay reads it, so this increment has to
        // stay paired with the decrement in OnDisconnect.
        ++metrics_.peers;
        ++metrics_.peersAdmitted;
        Send(peer, Writer(Kind::welcome));
        SendRoomList(peer);
      }
      return true;
    }
    case Kind::listRooms:
      if (!reader.Finish()) return false;
      SendRoomList(peer);
      return true;
    case Kind::createRoom:
    case Kind::joinRoom:
    case Kind::joinRandom: {
      std::string name = kind == Kind::joinRandom ? "" : reader.Text(maxNameBytes);
      // The 0 is not used: only createRoom passes maxPlayers on, and the lobby refuses values
      // outside its range.
      int maxPlayers = kind == Kind::createRoom ? reader.U8() : 0;
      if (!reader.Finish()) return false;
      Lobby::Outcome outcome = kind == Kind::createRoom ? lobby_.Create(peer.id, name, maxPlayers)
                               : kind == Kind::joinRoom ? lobby_.Join(peer.id, name)
                                                        : lobby_.JoinRandom(peer.id);
      if (!outcome.room) {
        Operation operation = kind == Kind::createRoom ? Operation::create
                              : kind == Kind::joinRoom ? Operation::join
                                                       : Operation::random;
        Send(peer, Writer(Kind::joinFailed).U8(static_cast<std::uint8_t>(operation)).Text(outcome.failure));
        return true;
      }
      SendJoined(peer, *outcome.room, kind == Kind::createRoom);
      return true;
    }
    case Kind::leaveRoom:
      if (!reader.Finish()) return false;
      if (!room) return ignored();
      LeaveRoom(peer);
      SendRoomList(peer);
      return true;
    case Kind::setRoomOpen: {
      bool open = reader.Flag();
      if (!reader.Finish()) return false;
      // Null outside a room, so one test below covers both a peer with no room and a member who is
      // not the master.
      const Room::Member* member = room ? room->Find(peer.id) : nullptr;
      if (!member || member->actor != room->MasterActor()) return ignored();
      if (room->open != open) {
        lobby_.SetOpen(*room, open);
        ServerLog::Event("room " + Quoted(room->name) + (open ? " opened" : " closed"));
        // The master is among the recipients and learns of the change by the same message as the
        // others.
        SendTo(Members(*room), Writer(Kind::roomOpen).U8(open).Data(), controlChannel,
               ENET_PACKET_FLAG_RELIABLE);
      }
      return true;
    }
    case Kind::rpc:
      return HandleRpc(peer, reader, packet);
    case Kind::instantiate: {
      NetworkObject object;
      object.viewId = reader.U32();
      object.templateName = reader.Text(maxNameBytes);
      if (!reader.Finish()) return false;
      if (!room) return ignored();
      // Find cannot return null here: the lobby changes roomOf_ and the member list together.
      object.actor = room->Find(peer.id)->actor;
      ++metrics_.objectsInstantiated;
      Writer message(Kind::instantiated);
      message.U32(object.actor).U32(object.viewId).Text(object.templateName);
      // With 32 objects kept, a 33rd still reaches the members present but is not given to later
      // ones. The message is already written, so the name can be moved away.
      if (room->objects.size() < Room::maxObjects) room->objects.push_back(std::move(object));
      SendTo(Members(*room, peer.id), message.Data(), controlChannel, ENET_PACKET_FLAG_RELIABLE);
      return true;
    }
    case Kind::viewFrame: {
      std::uint32_t viewId = reader.U32();
      if (reader.Failed()) return false;
      if (!room) return ignored();
      // The relay's header, then the sender's payload copied once, straight into the packet ENet
      // sends to every other member.
      Writer header(Kind::frameDelivered);
      header.U32(room->Find(peer.id)->actor).U32(viewId);
      const std::size_t payload = packet.dataLength - reader.Offset();
      // With null data ENet allocates the buffer and leaves it to be filled. The flag keeps a
      // frame larger than the MTU unreliable; without it ENet would send the fragments reliably.
      ENetPacket* frame =
          enet_packet_create(nullptr, header.Data().size() + payload, ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT);
      if (!frame) return true;  // out of memory: the frame is lost, as a late one would be
      std::memcpy(frame->data, header.Data().data(), header.Data().size());
      std::memcpy(frame->data + header.Data().size(), packet.data + reader.Offset(), payload);
      ++metrics_.framesRouted;
      for (const Room::Member& member : room->members)
        if (member.peer != peer.id) Deliver(*peers_.at(member.peer), frame, streamChannel);
      // Each accepted send raises the count, and ENet frees the packet after the last one. Alone
      // in the room there is no send, the count is 0 and the packet is still ours.
      if (frame->referenceCount == 0) enet_packet_destroy(frame);
      return true;
    }
    default:
      return false;  // relay-to-client kinds and unknown kinds
  }
}

// Reads through the call only to check its shape, then forwards the bytes from tail on unchanged.
// Just the target is taken off and the sender's actor number and master flag put in front.
bool Relay::HandleRpc(Peer& peer, Reader& reader, const ENetPacket& packet) {
  const std::uint8_t target = reader.U8();
  const std::size_t tail = reader.Offset();  // viewId, method and values, forwarded as they came
  reader.U32();
  reader.Text(maxNameBytes);
  reader.SkipValues();
  // Depends on master being the highest Target, and makes the cast in the switch below valid.
  if (!reader.Finish() || target > static_cast<std::uint8_t>(Target::master)) return false;
  Room* room = lobby_.RoomOf(peer.id);
  if (!room) {
    ++metrics_.packetsIgnored;
    return true;
  }
  // Taken from the room rather than the packet, so the receivers need not rely on what the sender
  // says of itself.
  const std::uint32_t sender = room->Find(peer.id)->actor;
  const bool senderIsMaster = sender == room->MasterActor();
  std::vector<Peer*> to;
  switch (static_cast<Target>(target)) {
    case Target::all:
      to = Members(*room);
      break;
    case Target::others:
      to = Members(*room, peer.id);
      break;
    case Target::master:
      // The first member, as in MasterActor; this can be the sender, who then gets its own call
      // back.
      to.push_back(peers_.at(room->members.front().peer).get());
      break;
  }
  Writer message(Kind::rpcDelivered);
  message.U32(sender).U8(senderIsMaster).Raw(packet.data + tail, packet.dataLength - tail);
  ++metrics_.rpcsRouted;
  SendTo(to, message.Data(), controlChannel, ENET_PACKET_FLAG_RELIABLE);
  return true;
}

void Relay::Malformed(Peer& peer) {
  ++metrics_.packetsMalformed;
  Strike(peer);
}

void Relay::Strike(Peer& peer) {
  const auto now = Clock::now();
  // While the bucket still has a token, an offence costs that and nothing more.
  if (peer.bad.Take(now)) return;
  ++metrics_.peersDisconnectedBadPackets;
  peer.closing = true;
  // Keyed by host without the port, so OnConnect refuses new connections from the whole address;
  // peers already connected from it stay.
  coolingOff_[peer.enet->address.host] = now + coolOff;
  ServerLog::Event("peer " + peer.address +
                   " disconnected: too many malformed or over-rate packets; its address is refused for " +
                   std::to_string(coolOff.count()) + " s");
  // The peer remains in its room and in peers_ until ENet reports the disconnect; meanwhile
  // closing makes Receive drop its packets.
  enet_peer_disconnect(peer.enet, static_cast<enet_uint32>(DisconnectCode::badPackets));
}

void Relay::Refuse(Peer& peer, const std::string& reason) {
  ++metrics_.peersRefused;
  // Set at once, as the connection lives on until the refusal is delivered and further packets may
  // arrive.
  peer.closing = true;
  ServerLog::Event("peer " + peer.address + " refused: " + ServerLog::Escaped(reason));
  Send(peer, Writer(Kind::refused).Text(reason));
  // After the refusal, which goes first on the same reliable channel.
  enet_peer_disconnect_later(peer.enet, static_cast<enet_uint32>(DisconnectCode::refused));
}

void Relay::Send(Peer& peer, const Writer& message, std::uint8_t channel) {
  SendTo({&peer}, message.Data(), channel, ENET_PACKET_FLAG_RELIABLE);
}

void Relay::SendTo(const std::vector<Peer*>& to, const Bytes& data, std::uint8_t channel,
                   std::uint32_t flags) {
  if (to.empty()) return;
  // One packet, reference-counted by ENet across its recipients.
  ENetPacket* packet = enet_packet_create(data.data(), data.size(), flags);
  for (Peer* peer : to) Deliver(*peer, packet, channel);
  // Reached with a count of 0 when no recipient accepted the packet; ENet then holds no reference
  // and will not free it.
  if (packet->referenceCount == 0) enet_packet_destroy(packet);
}

void Relay::Deliver(Peer& peer, ENetPacket* packet, std::uint8_t channel) {
  // ENet refuses to queue for a peer that is already disconnecting, which can still be a room
  // member. That copy is skipped and not counted.
  if (enet_peer_send(peer.enet, channel, packet) != 0) return;
  ++metrics_.packetsOut;
  metrics_.bytesOut += packet->dataLength;
}

// Gives the peers in join order. The pointers hold until a peer is erased from peers_, so use the
// list at once and do not store it.
std::vector<Relay::Peer*> Relay::Members(const Room& room, PeerId except) {
  std::vector<Peer*> members;
  for (const Room::Member& member : room.members) {
    if (member.peer != except) members.push_back(peers_.at(member.peer).get());
  }
  return members;
}

void Relay::SendRoomList(Peer& peer) {
  std::vector<const Room*> rooms = lobby_.Listed(maxListedRooms);
  Writer message(Kind::roomList);
  // The count goes first so the reader knows how many entries follow; maxListedRooms has to fit in
  // 16 bits. Closed and full rooms are listed too, hence the open flag and both player numbers.
  message.U16(static_cast<std::uint16_t>(rooms.size()));
  for (const Room* room : rooms) {
    message.Text(room->name).U8(static_cast<std::uint8_t>(room->members.size()));
    message.U8(static_cast<std::uint8_t>(room->maxPlayers)).U8(room->open);
  }
  Send(peer, message);
}

void Relay::SendJoined(Peer& peer, Room& room, bool created) {
  // The newcomer is the last member only right after Lobby::Enter, so call this before anyone else
  // can join.
  const std::uint32_t actor = room.members.back().actor;
  Writer message(Kind::joined);
  message.Text(room.name).U8(created).U8(static_cast<std::uint8_t>(room.maxPlayers)).U8(room.open);
  message.U32(actor).U32(room.MasterActor()).U8(static_cast<std::uint8_t>(room.members.size()));
  for (const Room::Member& member : room.members) message.U32(member.actor);
  Send(peer, message);
  // After the joined message on the same reliable channel, so the newcomer knows its room before
  // the objects in it arrive.
  for (const NetworkObject& object : room.objects) {
    Send(peer, Writer(Kind::instantiated).U32(object.actor).U32(object.viewId).Text(object.templateName));
  }
  SendTo(Members(room, peer.id), Writer(Kind::playerEntered).U32(actor).Data(), controlChannel,
         ENET_PACKET_FLAG_RELIABLE);
  ServerLog::Event("room " + Quoted(room.name) + (created ? " created by " : " joined by ") + peer.address +
                   " as actor " + std::to_string(actor) + " (" + std::to_string(room.members.size()) + "/" +
                   std::to_string(room.maxPlayers) + ")");
}

void Relay::LeaveRoom(Peer& peer) {
  std::optional<Lobby::Departure> departure = lobby_.Leave(peer.id);
  // OnDisconnect calls this for peers that may be in no room, and then there is nobody to tell.
  if (!departure) return;
  std::string line = "room " + Quoted(departure->roomName) + " left by " + peer.address + " (actor " +
                     std::to_string(departure->actor) + ")";
  if (!departure->room) {
    ServerLog::Event(line + "; removed: empty");
    return;
  }
  const Room& room = *departure->room;
  if (departure->masterChanged) line += "; master now actor " + std::to_string(room.MasterActor());
  ServerLog::Event(line);
  // The leaver is already out of the member list, so no exception is needed. The master's number
  // is sent even when unchanged, which spares a separate message.
  SendTo(Members(room), Writer(Kind::playerLeft).U32(departure->actor).U32(room.MasterActor()).Data(),
         controlChannel, ENET_PACKET_FLAG_RELIABLE);
}

}  // namespace dashra::relay
