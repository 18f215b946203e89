#pragma once
// The realtime client on ENet, talking to dashra-relay. It owns one ENet host with one peer and
// does all its work inside Poll(); there is no thread of its own, so the relay's answers wait for
// the next frame (a few milliseconds at 60 frames per second).

#include <chrono>
#include <deque>

#include "platform/services/RealtimeClient.hpp"

struct _ENetHost;
struct _ENetPeer;

namespace dashra {

class EnetRealtimeClient : public RealtimeClient {
 public:
  struct Options {
    // View frames a second per instantiated view.
    int serializationsPerSecond = 10;
  };

  EnetRealtimeClient();
  explicit EnetRealtimeClient(const Options& options);
  EnetRealtimeClient(const EnetRealtimeClient&) = delete;
  EnetRealtimeClient& operator=(const EnetRealtimeClient&) = delete;
  ~EnetRealtimeClient() override;

  bool Connect(const std::string& address, const std::string& gameVersion) override;
  void Disconnect() override;
  void Poll() override;

  bool IsConnected() const override { return state_ >= State::lobby; }
  bool InsideLobby() const override { return state_ == State::lobby; }
  bool InRoom() const override { return state_ == State::room; }
  bool IsMasterClient() const override { return InRoom() && room_.ownActor == room_.masterActor; }

  bool JoinRandomRoom() override;
  bool JoinRoom(const std::string& name) override;
  bool CreateRoom(const std::string& name, int maxPlayers) override;
  bool LeaveRoom() override;
  bool SetRoomOpen(bool open) override;

  const Room* CurrentRoom() const override { return InRoom() ? &room_ : nullptr; }
  const std::vector<RoomInfo>& RoomList() const override { return rooms_; }
  bool RefreshRoomList() override;

  bool SendRpc(int viewId, const std::string& method, Target target,
               const std::vector<Argument>& arguments) override;
  int Instantiate(const std::string& templateName) override;
  void ForgetView(int viewId) override;

  int PingMilliseconds() const override;

 private:
  enum class State { disconnected, connecting, lobby, joining, room };

  bool Send(const relay::Writer& message, std::uint8_t channel = relay::controlChannel);
  void OnReceive(const unsigned char* data, std::size_t size);
  void OnJoined(relay::Reader& reader);
  void OnDisconnected(std::uint32_t code);
  void SerializeViews();

  Options options_;
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  State state_ = State::disconnected;
  std::string gameVersion_;
  std::string refusal_;  // the relay's reason, when it refused us
  Room room_;
  std::vector<RoomInfo> rooms_;
  std::vector<int> ownViews_;
  int nextView_ = 1;
  std::chrono::steady_clock::time_point nextSerialize_{};
  // A room left by the game's own request: onLeftRoom runs in the next Poll, not inside LeaveRoom.
  bool leftRoomPending_ = false;
};

}  // namespace dashra
