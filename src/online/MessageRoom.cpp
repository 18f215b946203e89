/*
 * Shows who is in the current room and passes the kick, start and close buttons on to the room
 * manager. UpdateStatus reads the shared name list, which the manager fills from the room
 * protocol, and falls back to ResetDefault while the list holds fewer than two names.
 */
#include "online/MessageRoom.hpp"

#include "core/Modules.hpp"
#include "online/NetworkMagnager.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Text.hpp"

namespace dashra {

namespace {

// Empty without a manager, client or room, so a title can be built in each of these cases.
std::string RoomName() {
  NetworkMagnager* manager = NetworkMagnager::Find();
  const RealtimeClient::Room* room =
      manager && manager->Client() ? manager->Client()->CurrentRoom() : nullptr;
  return room ? room->name : "";
}

}  // namespace

void MessageRoom::ResetDefault() {
  if (textTitle) textTitle->text = RoomName() + " (1/2)";
  if (textCompetitor) textCompetitor->text = "COMPETITOR";
  for (Button* b : {buttonKick, buttonStart})
    if (b) b->interactable = false;
}

void MessageRoom::UpdateStatus() {
  const auto& names = Modules::listNamePlayer;
  if (names.size() < 2) {
    ResetDefault();
    return;
  }
  NetworkMagnager* manager = NetworkMagnager::Find();
  const bool master = manager && manager->Client() && manager->Client()->IsMasterClient();
  if (textTitle) textTitle->text = RoomName() + " (2/2)";
  // The master's name stands first in the list: with Ann as master and Bob as joiner, Ann's box
  // shows names[1], Bob, and Bob's shows names[0], Ann.
  if (textCompetitor) textCompetitor->text = master ? names[1] : names[0];
  for (Button* b : {buttonKick, buttonStart})
    if (b) b->interactable = master;
}

void MessageRoom::ButtonKick() {
  if (NetworkMagnager* manager = NetworkMagnager::Find()) manager->SendKickPlayer();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageRoom::ButtonStart() {
  if (NetworkMagnager* manager = NetworkMagnager::Find()) manager->StartSyncServer();
}

void MessageRoom::ButtonClose() {
  if (NetworkMagnager* manager = NetworkMagnager::Find()) manager->CancelRoom();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace dashra
