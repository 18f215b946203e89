#pragma once
// A board row's picture (a player's avatar, a country flag) downloaded from the address the board
// carries, as a routine of the screen that shows the board:
//
//   DownloadPicture(*this, Modules::GetChildObject(row, "Avatar"), row.pictureUrl, listAvatarWorld,
//                   row.rank - 1);
//
// Once a picture has arrived and decoded, and the target still exists, the texture goes to slot
// `index` of the board's picture list (grown to hold it) and the target's RawImage shows its
// lower-left corner, at most pictureMaxSize × pictureMaxSize pixels (larger pictures are cut, not
// scaled). The address "Null", an empty one, a failed download or an answer that is not a picture
// leave the default picture. Stopping the owner's routines (closing the screen) ends the wait.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Routine.hpp"
#include "platform/engine/Texture.hpp"

namespace dashra {

class Component;
class Node;

using PictureList = std::vector<std::shared_ptr<const Texture>>;

inline constexpr int pictureMaxSize = 128;
inline constexpr float picturePollSeconds = 0.1f;

// The picture at an address, whole as it decoded, to onPicture once it has arrived; nothing for
// "Null", an empty address, a failed download or an answer that is not a picture. A routine of
// the component that wants it (the social glue's own picture):
//
//   StartRoutine(FetchPicture(url, [](std::shared_ptr<const Texture> picture) { ... }));
Routine FetchPicture(std::string address, std::function<void(std::shared_ptr<const Texture>)> onPicture);

// The list is held weakly: a board that replaced its list meanwhile gets nothing in the new one.
void DownloadPicture(Component& owner, Node* target, const std::string& address,
                     const std::shared_ptr<PictureList>& pictures = nullptr, int index = -1);

}  // namespace dashra
