#pragma once
// A small window of its own that tells a player why the game cannot start: a player who started
// it from the desktop has no terminal to read the log in. It waits until the player closes it (its
// OK button, Enter, Escape or the window's close button) or until `stopped` says the program was
// told to end (a stop signal: the game's own handler takes those from SDL). Independent of the game's renderer, so
// it works when the reason is that the game's own window could not be set up.

#include <functional>
#include <string>

namespace dashra {

// False when no window could be shown (no display, no font); the message is then only logged.
bool ShowErrorWindow(const std::string& title, const std::string& message, const std::function<bool()>& stopped);

}  // namespace dashra
