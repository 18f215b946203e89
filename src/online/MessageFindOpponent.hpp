#pragma once
// The find-opponent box of the menu's ONLINE button: connects to the relay, joins a random room
// (or creates one when none is waiting), shows both players' pictures once the room is full and
// counts 3, 2, 1, 0 before the master starts the race handshake. Nothing times out while it
// waits; closing it leaves the room and prevents a late room creation.

#include <memory>

#include "platform/engine/Component.hpp"
#include "platform/engine/Texture.hpp"

namespace dashra {

class Node;
class Text;

class MessageFindOpponent : public ComponentOf<MessageFindOpponent> {
 public:
  static constexpr const char* gameVersion = "v1.0";
  static constexpr float checkPeriod = 1.0f;  // seconds between room checks and countdown steps

  Node *myAvatar = nullptr, *enemyAvatar = nullptr, *iconLoading = nullptr;
  Text* numLoading = nullptr;
  bool randomRoom = false;  // a random join was already requested
  bool createRoom = false;  // a room was asked for after the random join found none; not yet made
  int countTime = 3;
  bool isClose = false;  // the player closed the box

  void CallStart();
  void CheckRooms();
  void OnJoinRandomFailed();
  void RunCountTime();
  void ButtonCloseBox();
  // Shows this picture in a slot, or the default picture when there is none.
  static void ShowPicture(Node* slot, const std::shared_ptr<const Texture>& picture);
  void ShowEnemyPicture();
};

}  // namespace dashra
