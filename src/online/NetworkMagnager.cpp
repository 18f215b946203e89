#include "online/NetworkMagnager.hpp"

#include <utility>

#include "core/GameServices.hpp"
#include "core/Modules.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/MessageNetwork.hpp"
#include "online/SendViewEnemyNew.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/TextureCut.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

namespace {

using Target = RealtimeClient::Target;

const std::string* TextArgument(const RealtimeClient::Rpc& rpc) {
  return rpc.arguments.size() == 1 ? std::get_if<std::string>(&rpc.arguments[0]) : nullptr;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text;
}

// One second after the run enters play, the race view panel replaces the rival banner (unless the
// race already ended: a result shows the panel itself).
Routine ShowViewWhenPlaying() {
  co_await Until([] { return Modules::statusGame == StatusGame::play || !Modules::startViewOnline; });
  co_await WaitSeconds(1.0f);
  if (!Modules::startViewOnline || !Modules::panelViewEnemy || Modules::panelViewEnemy->ActiveSelf())
    co_return;
  if (Modules::panelHighScoreNow) Modules::panelHighScoreNow->SetActive(false);
  Modules::panelViewEnemy->SetActive(true);
}

}  // namespace

NetworkMagnager* NetworkMagnager::Find() {
  return Modules::networkManager ? Modules::networkManager->GetComponent<NetworkMagnager>() : nullptr;
}

void NetworkMagnager::Awake() {
  Modules::networkManager = NodePtr();
  client_ = GameServices::realtime;
  InstallCallbacks();
}

void NetworkMagnager::OnDestroy() {
  if (client_) client_->callbacks = {};
  if (Modules::networkManager == NodePtr()) Modules::networkManager = nullptr;
}

int NetworkMagnager::PlayerCount() const {
  const RealtimeClient::Room* room = client_ ? client_->CurrentRoom() : nullptr;
  return room ? static_cast<int>(room->actors.size()) : 0;
}

void NetworkMagnager::InstallCallbacks() {
  if (!client_) return;
  auto& c = client_->callbacks;
  c.onCreatedRoom = [this] {
    // A room the find-opponent box asked for before it was closed is left at once; rooms created
    // later (in the named lobby) are kept.
    const bool boxRoom = messageFindBox && std::exchange(messageFindBox->createRoom, false);
    if (boxRoom && messageFindBox->isClose) {
      client_->LeaveRoom();
      return;
    }
    Modules::listNamePlayer = {Modules::namePlayOnline};
    if (onRoomChanged) onRoomChanged();
  };
  c.onJoinedRoom = [this] {
    if (!client_->IsMasterClient()) Send("AskJoinRoom", Target::master, {Modules::namePlayOnline});
    if (onRoomChanged) onRoomChanged();
  };
  c.onLeftRoom = [this] { ResetRoom(); };
  c.onJoinRandomFailed = [this](const std::string&) {
    if (messageFindBox) messageFindBox->OnJoinRandomFailed();
    ShowLobbyMessage(MessageNetwork::textNoRoom);
  };
  // The relay refuses a name in use, a full or closed room: the lobby says so as for a request
  // that could not be sent.
  c.onCreateRoomFailed = [this](const std::string&) {
    if (messageFindBox) messageFindBox->createRoom = false;
    ShowLobbyMessage(MessageNetwork::textNameTaken);
  };
  c.onJoinRoomFailed = [this](const std::string&) { ShowLobbyMessage(MessageNetwork::textRaceStarted); };
  c.onPlayerLeft = [this](int) {
    if (Modules::startViewOnline && showResult) showResult(true);
    CancelRoom();
  };
  c.onDisconnected = [this](const std::string& reason) {
    LogInfo("race", "the relay connection ended: " + reason);
    if (Modules::startViewOnline) Modules::failNow += 1;
    ResetRoom();
  };
  c.onRpc = [this](const RealtimeClient::Rpc& rpc) { OnRpc(rpc); };
  c.onInstantiated = [this](const RealtimeClient::NetworkObject& object) { OnInstantiated(object); };
  c.onSerializeView = [this](int view) -> std::optional<RealtimeClient::Bytes> {
    SendViewEnemyNew* sender = Sender(syncWrite);
    if (!sender || sender->viewId != view) return std::nullopt;
    return sender->Serialize();
  };
  c.onViewFrame = [this](const RealtimeClient::ViewFrame& frame) {
    SendViewEnemyNew* reader = Sender(syncRead);
    if (reader && reader->viewId == frame.viewId) reader->Receive(frame.data);
  };
}

void NetworkMagnager::ShowLobbyMessage(const char* text) {
  if (messageNetwork && messageNetwork->GetNode().ActiveInHierarchy()) messageNetwork->ShowQuickMessage(text);
}

void NetworkMagnager::Send(const std::string& method, Target target,
                           const std::vector<RealtimeClient::Argument>& arguments) {
  if (client_) client_->SendRpc(viewId, method, target, arguments);
}

void NetworkMagnager::OnRpc(const RealtimeClient::Rpc& rpc) {
  if (rpc.viewId != viewId || !client_) return;
  const bool master = client_->IsMasterClient();
  const std::string& m = rpc.method;
  if (m == "AskJoinRoom") {
    const std::string* name = TextArgument(rpc);
    if (!master || !name) return;
    // A room holds the master and one joiner: a joiner asking again (under another name) renames
    // itself instead of growing the list the master sends back with every answer.
    const std::string own =
        Modules::listNamePlayer.empty() ? Modules::namePlayOnline : Modules::listNamePlayer[0];
    Modules::listNamePlayer = {own, *name};
    Send("SendJoinRoom", Target::others, {Join(Modules::listNamePlayer, ";")});
    if (onRoomChanged) onRoomChanged();
  } else if (m == "SendJoinRoom") {
    const std::string* names = TextArgument(rpc);
    if (!rpc.senderIsMaster || !names) return;
    Modules::listNamePlayer = Split(*names, ';');
    if (onRoomChanged) onRoomChanged();
  } else if (m == "SendKickPlayer") {
    const std::string* name = TextArgument(rpc);
    if (!name) return;
    if (!rpc.senderIsMaster) {
      LogInfo("race", "a kick from a player who is not the room's master was ignored");
      return;
    }
    if (*name == Modules::namePlayOnline) client_->LeaveRoom();
  } else if (m == "SendSyncAvatar") {
    const auto* jpeg =
        rpc.arguments.size() == 1 ? std::get_if<RealtimeClient::Bytes>(&rpc.arguments[0]) : nullptr;
    if (jpeg) OnReceiveAvatar(*jpeg);
  } else if (m == "SendNullAvatar") {
    if (messageFindBox) messageFindBox->ShowEnemyPicture();
  } else if (m == "SendSyncServer") {
    if (!rpc.senderIsMaster || master || syncWrite) return;
    FindSyncRead(tranSyncServer);
    CreateSyncWrite(tranSyncClient);
    Send("SendSyncClient", Target::master);
  } else if (m == "SendSyncClient") {
    if (!master || !syncWrite) return;
    FindSyncRead(tranSyncClient);
    Send("SendStartGame", Target::all);
  } else if (m == "SendStartGame") {
    if (!rpc.senderIsMaster || Modules::startViewOnline) return;
    if (cameraRender) cameraRender->SetActive(true);
    Modules::startViewOnline = true;
    if (startRun) startRun();
    if (messageFindBox) messageFindBox->GetNode().SetActive(false);
    if (onRaceStarted) onRaceStarted();
    StartRoutine(ShowViewWhenPlaying());
  }
}

void NetworkMagnager::OnReceiveAvatar(const RealtimeClient::Bytes& jpeg) {
  // A picture that is not a whole JPEG of at most 128 × 128 pixels is not shown; the slot keeps
  // what it showed.
  auto picture = std::make_shared<Texture>();
  if (!codec_.Decode(jpeg, receiveSize, receiveSize, maxPictureBytes, picture->rgba, picture->width,
                     picture->height)) {
    LogInfo("race", "a picture from the other player could not be used and was ignored");
    return;
  }
  Modules::fbEnemyAvatar = picture;
  if (messageFindBox) messageFindBox->ShowEnemyPicture();
}

void NetworkMagnager::SyncAvatar() {
  const std::shared_ptr<const Texture>& own = Modules::fbMyAvatar;
  if (own && own->Valid()) {
    // At most the receiver's 128 × 128, from the lower-left corner as pictures are cut elsewhere.
    const std::shared_ptr<const Texture> cut = CutLowerLeft(*own, receiveSize);
    RealtimeClient::Bytes jpeg;
    if (cut->Valid() && codec_.Encode(cut->rgba.data(), cut->width, cut->height, pictureQuality, jpeg)) {
      Send("SendSyncAvatar", Target::others, {jpeg});
      return;
    }
  }
  Send("SendNullAvatar", Target::others);
}

Node* NetworkMagnager::NewSyncObject(const std::string& name, int view) {
  Node* node = GetNode().GetScene().CreateNode(name, NodePtr());
  auto* sender = node->AddComponent<SendViewEnemyNew>();
  sender->viewId = view;
  return node;
}

SendViewEnemyNew* NetworkMagnager::Sender(Node* sync) const {
  return sync ? sync->GetComponent<SendViewEnemyNew>() : nullptr;
}

void NetworkMagnager::OnInstantiated(const RealtimeClient::NetworkObject& object) {
  // Only the two race-sync templates exist; anything else a peer asks for is not created.
  if (object.templateName != tranSyncServer && object.templateName != tranSyncClient) return;
  const std::string name = object.templateName + "(Clone)";
  // The other player made its object again: the old one goes, and when it was the one read from,
  // the new one is read instead (syncRead never points at a destroyed object).
  bool wasRead = false;
  if (Node* old = GetNode().FindChild(name)) {
    wasRead = old == syncRead;
    if (wasRead) syncRead = nullptr;
    GetNode().GetScene().DestroyImmediate(old);
  }
  NewSyncObject(name, object.viewId);
  if (wasRead) FindSyncRead(object.templateName);
}

void NetworkMagnager::FindSyncRead(const std::string& templateName) {
  Node* found = GetNode().FindChild(templateName + "(Clone)");
  SendViewEnemyNew* reader = Sender(found);
  if (!reader) return;
  syncRead = found;
  reader->myImage = imageShowLive;
  reader->isWriting = false;
  reader->CallStart();
}

void NetworkMagnager::CreateSyncWrite(const std::string& templateName) {
  if (!client_) return;
  const int view = client_->Instantiate(templateName);
  if (view == 0) return;
  syncWrite = NewSyncObject(templateName, view);
  SendViewEnemyNew* writer = Sender(syncWrite);
  writer->myImage = imageShowLive;
  writer->isWriting = true;
  writer->CallStart();
}

void NetworkMagnager::StartSyncServer() {
  if (!client_ || !client_->IsMasterClient() || syncWrite) return;
  client_->SetRoomOpen(false);
  CreateSyncWrite(tranSyncServer);
  Send("SendSyncServer", Target::others);
}

void NetworkMagnager::SendKickPlayer() {
  if (Modules::listNamePlayer.size() >= 2)
    Send("SendKickPlayer", Target::others, {Modules::listNamePlayer[1]});
}

void NetworkMagnager::CancelRoom() {
  if (client_ && client_->InRoom()) client_->LeaveRoom();
}

void NetworkMagnager::ResetRoom() {
  Scene& scene = GetNode().GetScene();
  if (syncWrite) {
    if (SendViewEnemyNew* writer = Sender(syncWrite); writer && client_) client_->ForgetView(writer->viewId);
    scene.DestroyImmediate(syncWrite);
  }
  if (syncRead) scene.DestroyImmediate(syncRead);
  for (const std::string& name : {tranSyncServer + "(Clone)", tranSyncClient + "(Clone)"})
    if (Node* left = GetNode().FindChild(name)) scene.DestroyImmediate(left);
  syncWrite = syncRead = nullptr;
  if (cameraRender) cameraRender->SetActive(false);
  Modules::listNamePlayer.clear();
  // A race still running is lost, even when it ends before its panel came up (a crash in the
  // run's first second): the result shows the panel itself, so the run never waits without one.
  if (Modules::startViewOnline && showResult) showResult(false);
  if (enablePauseButton) enablePauseButton();
  if (messageFindBox) {
    messageFindBox->CancelInvoke();
    messageFindBox->GetNode().SetActive(false);
  }
  if (onRoomChanged) onRoomChanged();
}

void NetworkMagnager::DisconectNetwork() {
  if (client_) client_->Disconnect();
}

}  // namespace dashra
