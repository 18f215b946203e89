#pragma once
// Reading back what was drawn, and writing it as PNG.

#include <string>

#include "platform/engine/Texture.hpp"

namespace dashra {

namespace Screenshot {
// The current framebuffer (the back buffer before the swap, or `readBuffer` of a bound
// framebuffer object), rows from the top. Needs a context.
// keepAlpha: the framebuffer's own alpha (an offscreen picture drawn on a clear background);
// otherwise opaque, as the window has no meaningful alpha.
Texture Capture(int width, int height, unsigned readBuffer = 0, bool keepAlpha = false);
// False when the picture is empty or the file cannot be written.
bool WritePng(const Texture& picture, const std::string& path);
}  // namespace Screenshot

}  // namespace dashra
