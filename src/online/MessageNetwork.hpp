#pragma once
// The named lobby: the player's and the room's names, the relay's room list (refreshed every 3 s,
// at most 10 rows), create, random join and join by name with a quick message when a request
// cannot be sent, and a ranking panel with the race board, fetched after this screen's score post.

#include <string>

#include "online/BoardAnswer.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class InputField;
class Text;

class MessageNetwork : public ComponentOf<MessageNetwork> {
 public:
  static constexpr float refreshPeriod = 3.0f;  // seconds between room list refreshes
  static constexpr int mostRooms = 10;
  static constexpr float quickSeconds = 1.0f;
  // The quick messages of a request that could not be sent or that the relay refused.
  static constexpr const char* textNameTaken = "Room name already exists, please enter another name!";
  static constexpr const char* textNoRoom = "No room is found at this time, please create a new room!";
  static constexpr const char* textRaceStarted =
      "The race was started in this room, please choose another room!";

  InputField *inputNamePlayer = nullptr, *inputNameRoom = nullptr;
  Text *placeholderPlayer = nullptr, *placeholderRoom = nullptr;
  Color colorPlayer, colorRoom;  // the placeholders' colours, put back a second after an empty name
  bool coloursRead = false;
  Node* contentRooms = nullptr;  // the list's rows; "Item" is the template
  Node *boxQuickMessage = nullptr, *panelNetwork = nullptr, *panelRanking = nullptr;
  Text* textQuickMessage = nullptr;
  Node *textLoadingA = nullptr, *textLoadingB = nullptr, *contentB = nullptr;
  bool statusPost = false;
  bool roomsShown = false;  // the room list was shown since the connection was found

  void CallStart();
  // However the lobby goes (its close button, or hidden as a race starts), its room list refresh
  // stops: delayed calls outlive their owner's hiding.
  void OnDisable() override;
  void UpdateRooms();
  void ButtonCreateRoom();
  void ButtonJoinRandom();
  void ButtonJoinSelect(const std::string& nameRoom);
  void ButtonCloseBox();
  void ButtonNetwork();
  void ButtonRanking();
  void ShowQuickMessage(const std::string& text);

 private:
  bool CheckName(InputField* field, Text* placeholder, Color normal, std::string& value);
  void BuildRanking(const BoardAnswer& answer);
};

}  // namespace dashra
