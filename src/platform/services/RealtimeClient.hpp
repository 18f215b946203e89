#pragma once
// The game's realtime multiplayer service: a connection to a relay with the game's version, its
// lobby and room list, rooms of at most two players with a master, remote procedure calls with
// typed arguments, objects instantiated over the network, a streamed view per object and the ping
// time. Polled once per frame on the main thread: every callback runs inside Poll(), never on
// another thread, and a request never blocks. Requests return whether they could be sent; their
// outcome comes later as a callback.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/RelayProtocol.hpp"

namespace dashra {

class RealtimeClient {
 public:
  using Bytes = relay::Bytes;
  // A typed RPC argument: std::string (text), Bytes, std::int32_t or float.
  using Argument = relay::Value;
  using Target = relay::Target;

  // A room of the lobby's list.
  struct RoomInfo {
    std::string name;
    int playerCount = 0;
    int maxPlayers = 0;
    bool open = false;
  };

  // The room this client is in. Actor numbers count the players of a room from 1 in join order.
  struct Room {
    std::string name;
    bool open = true;
    int maxPlayers = 0;
    int ownActor = 0;
    int masterActor = 0;
    std::vector<int> actors;  // join order, own included
  };

  // An RPC as delivered: the relay stamps who sent it and whether that player was the room's
  // master, so a receiver can obey a master-only message (a kick) from the master alone.
  struct Rpc {
    int senderActor = 0;
    bool senderIsMaster = false;
    int viewId = 0;
    std::string method;
    std::vector<Argument> arguments;
  };

  struct NetworkObject {
    int actor = 0;  // who instantiated it
    int viewId = 0;
    std::string templateName;
  };

  struct ViewFrame {
    int actor = 0;
    int viewId = 0;
    Bytes data;
  };

  // Every callback is empty by default; an empty one is skipped.
  struct Callbacks {
    std::function<void()> onConnectedToLobby;
    std::function<void()> onRoomListUpdated;
    std::function<void()> onCreatedRoom;  // followed by onJoinedRoom
    std::function<void()> onJoinedRoom;
    std::function<void()> onLeftRoom;
    std::function<void(const std::string& reason)> onCreateRoomFailed;
    std::function<void(const std::string& reason)> onJoinRoomFailed;
    std::function<void(const std::string& reason)> onJoinRandomFailed;
    std::function<void(int actor)> onPlayerEntered;
    std::function<void(int actor)> onPlayerLeft;  // "another player left"
    std::function<void(int actor)> onMasterChanged;
    std::function<void(bool open)> onRoomOpenChanged;
    // The connection ended or could not be made; not after a Disconnect() of the game's own.
    std::function<void(const std::string& reason)> onDisconnected;
    std::function<void(const Rpc& rpc)> onRpc;
    std::function<void(const NetworkObject& object)> onInstantiated;
    // At the serialization rate, for each view this client instantiated: the frame to stream
    // now, if any.
    std::function<std::optional<Bytes>(int viewId)> onSerializeView;
    std::function<void(const ViewFrame& frame)> onViewFrame;
  };

  virtual ~RealtimeClient() = default;

  Callbacks callbacks;

  // Starts connecting to "host:port" and, once connected, asks to be admitted with this game
  // version. False when the address is unusable or a connection is already made or under way.
  virtual bool Connect(const std::string& address, const std::string& gameVersion) = 0;
  virtual void Disconnect() = 0;
  // Sends and receives what is due and runs the callbacks. Once per frame, main thread.
  virtual void Poll() = 0;

  virtual bool IsConnected() const = 0;  // admitted by the relay
  virtual bool InsideLobby() const = 0;  // admitted and not in a room nor joining one
  virtual bool InRoom() const = 0;
  virtual bool IsMasterClient() const = 0;

  // Each false when it cannot be sent now (not in the lobby, or the name is too long).
  virtual bool JoinRandomRoom() = 0;
  virtual bool JoinRoom(const std::string& name) = 0;
  // An empty name lets the relay name the room.
  virtual bool CreateRoom(const std::string& name, int maxPlayers) = 0;
  virtual bool LeaveRoom() = 0;
  // Master only: an open room can be joined.
  virtual bool SetRoomOpen(bool open) = 0;

  // nullptr when not in a room.
  virtual const Room* CurrentRoom() const = 0;
  // The lobby's rooms as last received (on entering the lobby and after RefreshRoomList()).
  virtual const std::vector<RoomInfo>& RoomList() const = 0;
  virtual bool RefreshRoomList() = 0;

  // False when not in a room or the call is over the relay's size limit.
  virtual bool SendRpc(int viewId, const std::string& method, Target target,
                       const std::vector<Argument>& arguments) = 0;
  // Tells the room's other players to create an object from this template; the view identifier
  // it is known by, or 0 when not in a room. Its view streams from then on (onSerializeView).
  virtual int Instantiate(const std::string& templateName) = 0;
  // Stops streaming a view of this client (its object was destroyed).
  virtual void ForgetView(int viewId) = 0;

  // The round-trip time to the relay in milliseconds (0 when not connected).
  virtual int PingMilliseconds() const = 0;
};

}  // namespace dashra
