/*
 * Runs the search for a two-player race by looking at the realtime client once every checkPeriod.
 * CallStart resets the dialog and begins CheckRooms, which asks for a random room from the lobby
 * and then waits for a second player; if the join fails, OnJoinRandomFailed creates a room
 * instead. With two players present the looks give way to a countdown, and at its end the master
 * client starts the sync.
 */
#include "online/MessageFindOpponent.hpp"

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

void MessageFindOpponent::ShowPicture(Node* slot, const std::shared_ptr<const Texture>& picture) {
  if (!slot) return;
  // A slot with both components shows one at a time: the RawImage when there is a picture, the
  // Image when there is none.
  if (auto* raw = slot->GetComponent<RawImage>()) {
    raw->texture = picture;
    raw->color = Color::White();
    raw->SetEnabled(picture != nullptr);
  }
  if (auto* image = slot->GetComponent<Image>()) {
    if (!Modules::iconAvatarNull.empty()) image->sprite = Modules::iconAvatarNull;
    image->SetEnabled(picture == nullptr);
  }
}

void MessageFindOpponent::ShowEnemyPicture() {
  ShowPicture(enemyAvatar, Modules::fbEnemyAvatar);
}

void MessageFindOpponent::CallStart() {
  // The relay has no regions to measure: there is no cached choice to clear.
  RealtimeClient* client = GameServices::realtime;
  if (client && !client->IsConnected()) client->Connect(GameServices::relayAddress, gameVersion);
  Modules::fbEnemyAvatar = nullptr;
  ShowPicture(myAvatar, Modules::fbMyAvatar);
  ShowEnemyPicture();
  if (iconLoading) iconLoading->SetActive(true);
  if (numLoading) numLoading->GetNode().SetActive(false);
  randomRoom = false;
  createRoom = false;
  isClose = false;
  // CheckRooms shows the 3, then RunCountTime shows 2, 1 and 0, so the sync starts three periods
  // after the second player is seen.
  countTime = 3;
  CancelInvoke();
  CheckRooms();
}

void MessageFindOpponent::CheckRooms() {
  NetworkMagnager* manager = NetworkMagnager::Find();
  RealtimeClient* client = manager ? manager->Client() : nullptr;
  if (client && client->InRoom()) {
    if (manager->PlayerCount() == 2) {
      manager->SyncAvatar();
      if (iconLoading) iconLoading->SetActive(false);
      if (numLoading) {
        numLoading->GetNode().SetActive(true);
        numLoading->text = std::to_string(countTime);
      }
      Invoke("RunCountTime", checkPeriod, [this] { RunCountTime(); });
      return;
    }
  } else if (client && client->InsideLobby() && !randomRoom) {
    client->JoinRandomRoom();
    // Later looks must not ask again while the join is on its way.
    randomRoom = true;
  }
  Invoke("CheckRooms", checkPeriod, [this] { CheckRooms(); });
}

void MessageFindOpponent::OnJoinRandomFailed() {
  // The failure may arrive after the box was closed; without this check a room would be created
  // with no dialog waiting in it.
  if (isClose) return;
  if (RealtimeClient* client = GameServices::realtime) createRoom = client->CreateRoom("", 2);
}

void MessageFindOpponent::RunCountTime() {
  countTime -= 1;
  if (numLoading) numLoading->text = std::to_string(countTime);
  if (countTime > 0) {
    Invoke("RunCountTime", checkPeriod, [this] { RunCountTime(); });
    return;
  }
  CancelInvoke();
  NetworkMagnager* manager = NetworkMagnager::Find();
  // Both players count down, but only one of them is the master client, so the sync is started
  // once.
  if (manager && manager->Client() && manager->Client()->IsMasterClient()) manager->StartSyncServer();
}

void MessageFindOpponent::ButtonCloseBox() {
  CancelInvoke();
  MessageBox::Close(NodePtr());
  if (NetworkMagnager* manager = NetworkMagnager::Find()) manager->CancelRoom();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  isClose = true;
}

}  // namespace dashra
