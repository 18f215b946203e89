#pragma once
// Where on the screen a finger would press a widget: its centre when nothing covers it there,
// otherwise the first point of a grid over its rectangle whose press goes to it. The bot and the
// tests tap through this, as a player taps what they can see.

#include "platform/engine/Math.hpp"

namespace dashra {

class Node;

// Screen pixels (origin bottom-left); the centre when no point of the widget takes presses.
Vector2 PressPoint(const Node& widget);

}  // namespace dashra
