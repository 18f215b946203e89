/*
 * Keeps one connection to a relay and turns its messages into callbacks. Requests check the
 * current state, queue a message and return; the answers are read in Poll, which updates the state
 * first and then runs the game's callback. Joining a room is a two-step affair: the request moves
 * the state from lobby to joining, and the relay's answer moves it on to room or back to lobby.
 * Since a callback may itself leave or disconnect, code that goes on after one checks the state
 * again. Poll has to run regularly, because receiving, sending view frames and flushing the queue
 * all happen there.
 */
#include "platform/services/EnetRealtimeClient.hpp"

#include <enet/enet.h>

#include <algorithm>

namespace dashra {

namespace {

using relay::Kind;
using relay::Reader;
using relay::Writer;

// An unset callback is skipped. The two packs are deduced separately, so a value may convert to
// the callback's parameter type.
template <typename... Arguments, typename... Values>
void Call(const std::function<void(Arguments...)>& callback, Values&&... values) {
  if (callback) callback(std::forward<Values>(values)...);
}

}  // namespace

EnetRealtimeClient::EnetRealtimeClient() : EnetRealtimeClient(Options{}) {}

EnetRealtimeClient::EnetRealtimeClient(const Options& options) : options_(options) {
  // ENet's set-up (nothing on Linux), balanced by the destructor; without a host every request
  // is refused.
  if (enet_initialize() != 0) return;
  // Without an address the host accepts no incoming connections; the two zeros leave the bandwidth
  // unlimited in both directions.
  host_ = enet_host_create(nullptr, 1, relay::channelCount, 0, 0);
  // Nothing the relay sends is larger; ENet drops a larger reassembly before it is kept.
  if (host_) host_->maximumPacketSize = relay::maxRpcBytes;
}

EnetRealtimeClient::~EnetRealtimeClient() {
  // Sends the notice at once, as no later Poll would carry an ordinary disconnect out. It has to
  // come before the host is destroyed, because the peer lives in the host's memory.
  if (peer_) enet_peer_disconnect_now(peer_, static_cast<enet_uint32>(relay::DisconnectCode::normal));
  if (!host_) return;
  enet_host_destroy(host_);
  enet_deinitialize();
}

// Only starts an attempt: true means it is under way, and Poll later reports onConnectedToLobby or
// onDisconnected. The host name is resolved here, so a slow lookup holds up the caller.
bool EnetRealtimeClient::Connect(const std::string& address, const std::string& gameVersion) {
  if (!host_ || state_ != State::disconnected || gameVersion.size() > relay::maxNameBytes) return false;
  // Splits at the last colon: "localhost:7000" gives the host "localhost" and the port text
  // "7000", while ":7000" is refused for its empty host.
  std::size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string portText = address.substr(colon + 1);
  // Five digits at most keep std::stoi from throwing on overflow; 99999 still passes here and is
  // caught by the range check below.
  if (portText.empty() || portText.size() > 5 ||
      !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const int port = std::stoi(portText);
  ENetAddress target{};
  if (port < 1 || port > 65535 || enet_address_set_host(&target, address.substr(0, colon).c_str()) != 0) {
    return false;
  }
  target.port = static_cast<enet_uint16>(port);
  peer_ = enet_host_connect(host_, &target, relay::channelCount, 0);
  if (!peer_) return false;
  // Kept until the ENet connection stands, since Poll sends it in the hello message only then.
  gameVersion_ = gameVersion;
  // A reason left from an earlier attempt would otherwise be reported for the next disconnection.
  refusal_.clear();
  state_ = State::connecting;
  return true;
}

// Ends the connection without onDisconnected: ENet raises no event for an immediate disconnect,
// and an onLeftRoom still waiting is dropped too. Clearing peer_ also ends the loop in Poll when a
// callback calls this.
void EnetRealtimeClient::Disconnect() {
  if (!peer_) return;
  enet_peer_disconnect_now(peer_, static_cast<enet_uint32>(relay::DisconnectCode::normal));
  peer_ = nullptr;
  state_ = State::disconnected;
  leftRoomPending_ = false;
  rooms_.clear();
  ownViews_.clear();
}

void EnetRealtimeClient::Poll() {
  if (!host_) return;
  // Runs before any event is read, so the game hears of its own leave ahead of the relay's next
  // messages.
  if (leftRoomPending_) {
    leftRoomPending_ = false;
    Call(callbacks.onLeftRoom);
  }
  ENetEvent event;
  // A callback may disconnect; the loop then stops (the host stays valid).
  while (peer_ && enet_host_service(host_, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        // The state stays at connecting until the relay answers with welcome; the ENet connection
        // alone does not count as connected.
        Send(Writer(Kind::hello).Text(gameVersion_));
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        OnReceive(event.packet->data, event.packet->dataLength);
        // ENet hands a received packet over to the caller, so it is released here, and nothing may
        // keep a pointer into its data after OnReceive.
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        OnDisconnected(event.data);
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
  // Comes after the events, so the frames reflect what has just arrived and leave with the flush
  // below, together with whatever the callbacks queued.
  SerializeViews();
  enet_host_flush(host_);
}

// Serves a failed attempt as well as a lost connection, because ENet reports both with the same
// event. The state is reset first, so the callback may call Connect again.
void EnetRealtimeClient::OnDisconnected(std::uint32_t code) {
  peer_ = nullptr;
  state_ = State::disconnected;
  rooms_.clear();
  ownViews_.clear();
  // The conditional makes a new string, so a callback that calls Connect, which clears refusal_,
  // does not change its own argument.
  Call(callbacks.onDisconnected, refusal_.empty() ? std::string(relay::DisconnectText(code)) : refusal_);
}

// Fields are read into locals, and members change only after Finish accepts the packet. The first
// switch takes the kinds that need no room; the others fall through to the second.
void EnetRealtimeClient::OnReceive(const unsigned char* data, std::size_t size) {
  // A packet that does not read whole is dropped, whatever it claims to be.
  Reader reader(data, size);
  switch (static_cast<Kind>(reader.KindByte())) {
    case Kind::welcome:
      if (!reader.Finish() || state_ != State::connecting) return;
      state_ = State::lobby;
      Call(callbacks.onConnectedToLobby);
      return;
    case Kind::refused: {
      std::string reason = reader.Text(relay::maxReasonBytes);
      // Only stored here; OnDisconnected passes it on in place of the text for the disconnect
      // code.
      if (reader.Finish()) refusal_ = "refused: " + reason;
      return;
    }
    case Kind::roomList: {
      // The count is capped before the vector is sized, so a packet cannot demand more than
      // maxListedRooms entries.
      std::vector<RoomInfo> rooms(std::min<std::size_t>(reader.U16(), relay::maxListedRooms));
      for (RoomInfo& room : rooms) {
        room.name = reader.Text(relay::maxNameBytes);
        room.playerCount = reader.U8();
        room.maxPlayers = reader.U8();
        room.open = reader.Flag();
      }
      if (!reader.Finish() || !IsConnected()) return;
      rooms_ = std::move(rooms);
      Call(callbacks.onRoomListUpdated);
      return;
    }
    case Kind::joined:
      OnJoined(reader);
      return;
    case Kind::joinFailed: {
      auto operation = static_cast<relay::Operation>(reader.U8());
      std::string reason = reader.Text(relay::maxReasonBytes);
      if (!reader.Finish() || state_ != State::joining) return;
      // Back in the lobby before the callback, so that onJoinRandomFailed, for example, can call
      // CreateRoom directly.
      state_ = State::lobby;
      if (operation == relay::Operation::create) Call(callbacks.onCreateRoomFailed, reason);
      if (operation == relay::Operation::join) Call(callbacks.onJoinRoomFailed, reason);
      if (operation == relay::Operation::random) Call(callbacks.onJoinRandomFailed, reason);
      return;
    }
    default:
      break;
  }
  // The rest concern the room; after a leave of our own, what the old room still sent is stale.
  if (state_ != State::room) return;
  switch (static_cast<Kind>(reader.KindByte())) {
    case Kind::playerEntered: {
      int actor = static_cast<int>(reader.U32());
      if (!reader.Finish()) return;
      room_.actors.push_back(actor);
      Call(callbacks.onPlayerEntered, actor);
      return;
    }
    case Kind::playerLeft: {
      int actor = static_cast<int>(reader.U32());
      int master = static_cast<int>(reader.U32());
      if (!reader.Finish()) return;
      std::erase(room_.actors, actor);
      const bool masterChanged = master != room_.masterActor;
      room_.masterActor = master;
      Call(callbacks.onPlayerLeft, actor);
      // onPlayerLeft may have left the room or disconnected, and a new master of that room is then
      // of no interest.
      if (masterChanged && state_ == State::room) Call(callbacks.onMasterChanged, master);
      return;
    }
    case Kind::roomOpen: {
      bool open = reader.Flag();
      if (!reader.Finish()) return;
      room_.open = open;
      Call(callbacks.onRoomOpenChanged, open);
      return;
    }
    case Kind::rpcDelivered: {
      Rpc rpc;
      rpc.senderActor = static_cast<int>(reader.U32());
      rpc.senderIsMaster = reader.Flag();
      rpc.viewId = static_cast<int>(reader.U32());
      rpc.method = reader.Text(relay::maxNameBytes);
      rpc.arguments = reader.Values();
      if (reader.Finish()) Call(callbacks.onRpc, rpc);
      return;
    }
    case Kind::instantiated: {
      NetworkObject object;
      object.actor = static_cast<int>(reader.U32());
      object.viewId = static_cast<int>(reader.U32());
      object.templateName = reader.Text(relay::maxNameBytes);
      if (reader.Finish()) Call(callbacks.onInstantiated, object);
      return;
    }
    case Kind::frameDelivered: {
      ViewFrame frame;
      frame.actor = static_cast<int>(reader.U32());
      frame.viewId = static_cast<int>(reader.U32());
      frame.data = reader.Rest();
      if (reader.Finish()) Call(callbacks.onViewFrame, frame);
      return;
    }
    default:
      return;
  }
}

// Fills a separate Room, so a packet that is cut short or arrives outside joining leaves room_ as
// it was.
void EnetRealtimeClient::OnJoined(Reader& reader) {
  Room room;
  room.name = reader.Text(relay::maxNameBytes);
  const bool created = reader.Flag();
  room.maxPlayers = reader.U8();
  room.open = reader.Flag();
  room.ownActor = static_cast<int>(reader.U32());
  room.masterActor = static_cast<int>(reader.U32());
  room.actors.resize(reader.U8());
  for (int& actor : room.actors) actor = static_cast<int>(reader.U32());
  if (!reader.Finish() || state_ != State::joining) return;
  room_ = std::move(room);
  ownViews_.clear();
  // View numbers start again with each room, as the ids are built from the actor number held
  // there.
  nextView_ = 1;
  state_ = State::room;
  if (created) Call(callbacks.onCreatedRoom);
  // onCreatedRoom comes first and may already have left the room.
  if (state_ == State::room) Call(callbacks.onJoinedRoom);
}

// True means ENet has queued the message, not that it has arrived. Messages over the channel's
// size limit are refused.
bool EnetRealtimeClient::Send(const Writer& message, std::uint8_t channel) {
  if (!peer_) return false;
  const relay::Bytes& data = message.Data();
  const bool stream = channel == relay::streamChannel;
  if (data.size() > (stream ? relay::maxFrameBytes : relay::maxRpcBytes)) return false;
  // A lost view frame is replaced by the next one, so frames go unreliably even when split into
  // fragments; everything else is resent until it arrives.
  ENetPacket* packet = enet_packet_create(
      data.data(), data.size(), stream ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE);
  // ENet owns the packet only after a successful send; on failure it is still ours to free.
  if (enet_peer_send(peer_, channel, packet) != 0) {
    enet_packet_destroy(packet);
    return false;
  }
  return true;
}

// The state changes only once the message is queued. While it is joining, InsideLobby refuses a
// second request.
bool EnetRealtimeClient::JoinRandomRoom() {
  if (!InsideLobby() || !Send(Writer(Kind::joinRandom))) return false;
  state_ = State::joining;
  return true;
}

bool EnetRealtimeClient::JoinRoom(const std::string& name) {
  if (!InsideLobby() || name.size() > relay::maxNameBytes || !Send(Writer(Kind::joinRoom).Text(name)))
    return false;
  state_ = State::joining;
  return true;
}

// The player limit is checked before it is narrowed to one byte, where 257 would become 1.
bool EnetRealtimeClient::CreateRoom(const std::string& name, int maxPlayers) {
  if (!InsideLobby() || name.size() > relay::maxNameBytes || maxPlayers < 1 ||
      maxPlayers > relay::maxPlayersPerRoom ||
      !Send(Writer(Kind::createRoom).Text(name).U8(static_cast<std::uint8_t>(maxPlayers)))) {
    return false;
  }
  state_ = State::joining;
  return true;
}

// Does not wait for the relay: the state is lobby at once, so another join may follow directly,
// and OnReceive drops what the old room still sends.
bool EnetRealtimeClient::LeaveRoom() {
  if (!InRoom() || !Send(Writer(Kind::leaveRoom))) return false;
  state_ = State::lobby;
  ownViews_.clear();
  leftRoomPending_ = true;
  return true;
}

bool EnetRealtimeClient::SetRoomOpen(bool open) {
  return IsMasterClient() && Send(Writer(Kind::setRoomOpen).U8(open));
}

bool EnetRealtimeClient::RefreshRoomList() {
  return IsConnected() && Send(Writer(Kind::listRooms));
}

bool EnetRealtimeClient::SendRpc(int viewId, const std::string& method, Target target,
                                 const std::vector<Argument>& arguments) {
  if (!InRoom() || method.size() > relay::maxNameBytes || arguments.size() > 0xFF) return false;
  Writer message(Kind::rpc);
  message.U8(static_cast<std::uint8_t>(target)).U32(static_cast<std::uint32_t>(viewId)).Text(method);
  return Send(message.Values(arguments));
}

// Returns the new view's id, or 0 on failure. Ids are grouped by actor: the first view of actor 3
// is 3 * viewsPerActor + 1. The counter advances only after a successful send, so a failed call
// uses up no number.
int EnetRealtimeClient::Instantiate(const std::string& templateName) {
  if (!InRoom() || templateName.size() > relay::maxNameBytes) return 0;
  // In u32, as on the wire: the actor number is the relay's, and may be any.
  const int viewId = static_cast<int>(static_cast<std::uint32_t>(room_.ownActor) * relay::viewsPerActor +
                                      static_cast<std::uint32_t>(nextView_));
  if (!Send(Writer(Kind::instantiate).U32(static_cast<std::uint32_t>(viewId)).Text(templateName))) return 0;
  ++nextView_;
  ownViews_.push_back(viewId);
  return viewId;
}

// Only stops the sending of frames for this view; the relay is not told, and the number is not
// used again in this room.
void EnetRealtimeClient::ForgetView(int viewId) {
  std::erase(ownViews_, viewId);
}

void EnetRealtimeClient::SerializeViews() {
  if (!InRoom() || ownViews_.empty() || !callbacks.onSerializeView) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < nextSerialize_) return;
  // At 10 a second the step is 100000 microseconds. It counts from now rather than from the
  // previous due time, so a long pause is not followed by a burst; the lower bound of 1 prevents a
  // division by zero.
  nextSerialize_ = now + std::chrono::microseconds(1000000 / std::max(1, options_.serializationsPerSecond));
  // A copy: a callback may forget a view.
  const std::vector<int> views = ownViews_;
  for (int viewId : views) {
    std::optional<Bytes> frame = callbacks.onSerializeView(viewId);
    // No frame means there is nothing to send for this view in this round. The room is checked
    // again because the callback may have left it.
    if (!frame || !InRoom()) continue;
    Writer message(Kind::viewFrame);
    message.U32(static_cast<std::uint32_t>(viewId)).Raw(frame->data(), frame->size());
    Send(message, relay::streamChannel);
  }
}

// ENet's smoothed round trip. Before the relay's welcome it gives 0, not the initial estimate ENet
// puts in a new peer.
int EnetRealtimeClient::PingMilliseconds() const {
  return peer_ && IsConnected() ? static_cast<int>(peer_->roundTripTime) : 0;
}

}  // namespace dashra
