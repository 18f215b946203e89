#pragma once
// The race room manager: the game's side of the relay's rooms. It answers the relay's callbacks
// (rooms created, joined, left, a random join that found nothing, the other player leaving, a lost
// connection), speaks the room protocol with the other player over its network view (identifier
// 1), exchanges the two players' pictures, runs the start handshake that creates the two race-sync
// objects, and leaves and resets the room. One per game, on the scene object it registers in the
// hub as `networkManager`.
//
// Room protocol (RPCs on view 1; "others" never reaches the sender):
//   AskJoinRoom(text name)       -> master   a joiner's online name; the master lists it second and
//   SendJoinRoom(text names)     -> others   answers with the room's names joined by ";"
//   SendKickPlayer(text name)    -> others   the master's kick; only the named player leaves
//   SendSyncAvatar(bytes jpeg)   -> others   the sender's picture, JPEG quality 75
//   SendNullAvatar()             -> others   the sender has no picture
//   SendSyncServer()             -> others   master: its sync object exists; make yours
//   SendSyncClient()             -> master   the other player's sync object exists
//   SendStartGame()              -> all      master: the race starts now
// The relay stamps each RPC with whether its sender is the master: the master's messages
// (SendJoinRoom, SendKickPlayer, SendSyncServer, SendStartGame) are obeyed only from the master,
// and the master alone answers AskJoinRoom and SendSyncClient, so the other player cannot kick,
// rename or start anybody.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/services/JpegCodec.hpp"
#include "platform/services/RealtimeClient.hpp"

namespace dashra {

class MessageFindOpponent;
class MessageNetwork;
class RawImage;
class SendViewEnemyNew;

class NetworkMagnager : public ComponentOf<NetworkMagnager> {
 public:
  static constexpr int viewId = 1;
  static constexpr int pictureQuality = 75;
  static constexpr int receiveSize = 128;  // pixels: received pictures are at most this wide and high
  static constexpr std::size_t maxPictureBytes = 64 * 1024;

  MessageFindOpponent* messageFindBox = nullptr;
  MessageNetwork* messageNetwork = nullptr;  // the named lobby: shows the relay's refusals while open
  std::string tranSyncServer = "PreSyncServer", tranSyncClient = "PreSyncClient";
  Node* syncWrite = nullptr;  // this player's sync object (it streams this player's view)
  Node* syncRead = nullptr;   // the other player's (its frames are shown)
  RawImage* imageShowLive = nullptr;
  Node* cameraRender = nullptr;                 // shown while a race runs

  // Wired by the program: the run starts as from the play button; the race view panel shows a
  // result (RunEffectViewEnemy::StartView); the main screen's pause button is enabled again; the
  // room's names changed (the room dialog refreshes).
  std::function<void()> startRun;
  std::function<void(bool gameWin)> showResult;
  std::function<void()> enablePauseButton;
  std::function<void()> onRoomChanged;
  std::function<void()> onRaceStarted;  // a race starts (the race view panel's ResetView)

  static NetworkMagnager* Find();

  void Awake() override;
  void OnDestroy() override;

  void CancelRoom();
  void ResetRoom();
  void DisconectNetwork();
  // Sends this player's picture (or that it has none) to the other player.
  void SyncAvatar();
  // Master: closes the room, creates its sync object and starts the handshake.
  void StartSyncServer();
  // Master: the second player of the list is asked to leave.
  void SendKickPlayer();

  RealtimeClient* Client() const { return client_; }
  bool InRoom() const { return client_ && client_->InRoom(); }
  int PlayerCount() const;

 private:
  void InstallCallbacks();
  void OnRpc(const RealtimeClient::Rpc& rpc);
  void OnInstantiated(const RealtimeClient::NetworkObject& object);
  void OnReceiveAvatar(const RealtimeClient::Bytes& jpeg);
  void ShowLobbyMessage(const char* text);
  // Finds the other player's object by name and starts it reading into imageShowLive.
  void FindSyncRead(const std::string& templateName);
  // Creates this player's object over the network and starts it writing.
  void CreateSyncWrite(const std::string& templateName);
  Node* NewSyncObject(const std::string& name, int view);
  SendViewEnemyNew* Sender(Node* sync) const;
  void Send(const std::string& method, RealtimeClient::Target target,
            const std::vector<RealtimeClient::Argument>& arguments = {});

  RealtimeClient* client_ = nullptr;
  JpegCodec codec_;
};

}  // namespace dashra
