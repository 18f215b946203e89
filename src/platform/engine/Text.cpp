/*
 * Copies the text without its colour tags. An opening tag that lacks its '>' stays as ordinary
 * characters, and tags need not come in pairs.
 */
#include "platform/engine/Text.hpp"

namespace dashra {

std::string Text::PlainText() const {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, 7, "<color=") == 0) {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        i = close + 1;
        continue;
      }
    }
    if (text.compare(i, 8, "</color>") == 0) {
      i += 8;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace dashra
