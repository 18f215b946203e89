/*
 * Parses a window size such as "540x960", writing the results after every check has passed.
 */
#include "platform/sdl/WindowOptions.hpp"

#include <charconv>

namespace dashra {

bool WindowOptions::ParseSize(std::string_view text, int& width, int& height) {
  size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos || x == 0 || x + 1 >= text.size()) return false;
  int w = 0, h = 0;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Each number must fill its whole side: in "540x960px" the second parse stops at "p", so the
  // text is rejected.
  if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() ||
      b.ptr != text.data() + text.size())
    return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  width = w;
  height = h;
  return true;
}

}  // namespace dashra
