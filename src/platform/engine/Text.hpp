#pragma once
// A UTF-8 label. Texts may carry colour tags ("<color=green>…</color>") and line breaks ("\n").

#include <string>

#include "platform/engine/Graphic.hpp"

namespace dashra {

enum class TextAlignment {
  upperLeft,
  upperCenter,
  upperRight,
  middleLeft,
  middleCenter,
  middleRight,
  lowerLeft,
  lowerCenter,
  lowerRight
};
enum class FontSlot { a, b };  // per-language bold (A) and regular (B) fonts

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  FontSlot font = FontSlot::a;
  int fontLanguage = 0;  // language whose font the renderer uses (set with the text)
  int fontSize = 28;     // reference pixels
  TextAlignment alignment = TextAlignment::middleCenter;
  bool outline = true;
  // Vertical gradient: the colour runs from `color` at the top to `gradientEndColor` at the bottom.
  bool useGradient = false;
  Color gradientEndColor = Color::White();
  // The text without colour tags, as the player reads it.
  std::string PlainText() const;
};

}  // namespace dashra
