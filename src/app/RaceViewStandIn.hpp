#pragma once
// The race view a headless game streams to its opponent: without a renderer there is no camera
// picture, so a small drawing of the same run stands in for it (sky, the three lanes running
// towards the horizon, stripes that move with the distance run, and the hero in its lane), as
// width × height opaque RGBA pixels, rows from the top. Two headless games racing each other thus send
// and show frames that change as their runs go on.

#include <cstdint>
#include <vector>

namespace dashra {

bool DrawRaceViewStandIn(int width, int height, std::vector<std::uint8_t>& rgba);

}  // namespace dashra
