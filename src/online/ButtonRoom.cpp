/*
 * Passes a click on a room row to the lobby.
 */
#include "online/ButtonRoom.hpp"

#include "online/MessageNetwork.hpp"

namespace dashra {

void ButtonRoom::ClickButton() {
  if (lobby) lobby->ButtonJoinSelect(nameRoom);
}

}  // namespace dashra
