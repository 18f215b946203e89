#pragma once
// Lays out and rasterises UI text on the CPU: colour tags, line breaks, word wrapping (any
// character boundary in Chinese and Japanese), right-to-left runs (Arabic is shaped by HarfBuzz
// through SDL_ttf and ordered right to left, with embedded numbers and Latin words kept left to
// right), per-piece font fallback, outline and vertical gradient. Results are cached by text and
// style and dropped when unused for a while. Works without a display.
//
// Colours: untagged text takes `color` (running to `gradientEnd` from top to bottom with a
// gradient); tagged text takes the tag's colour. Alpha is left to the caller, who multiplies it
// at draw time (fades do not re-rasterise).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/Text.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/sdl/FontLibrary.hpp"

namespace dashra {

struct TextStyle {
  int language = 0;
  FontSlot slot = FontSlot::a;
  int pixelSize = 28;
  Color color = Color::White();
  bool useGradient = false;
  Color gradientEnd = Color::White();
  bool outline = true;
  TextAlignment alignment = TextAlignment::middleCenter;
  int wrapWidth = 0;  // pixels; 0: no wrapping

  // How a label lays out when drawn `scale` pixels per reference pixel: its language, font slot,
  // size, outline, alignment and its rectangle's width as the wrapping width. Colours are left to
  // the caller.
  static TextStyle Layout(const Text& label, float rectWidth, float scale);
};

// One shaped run as placed in the picture.
struct TextPiece {
  std::string text;
  int logicalIndex = 0;  // order in the source text
  int line = 0;
  int x = 0, width = 0;  // pixels from the picture's left edge
  bool rightToLeft = false;
  Color color;
};

struct RenderedText {
  Texture image;          // straight RGBA; empty for blank text
  int missingGlyphs = 0;  // characters no installed font could draw
  int lines = 0;
  int lineHeight = 0;
  bool rightToLeft = false;  // direction of the first paragraph
  // Where the lines stand: the style's alignment, except that a left alignment becomes a right
  // one in a language written from right to left.
  TextAlignment alignment = TextAlignment::middleCenter;
  std::vector<TextPiece> pieces;
  std::vector<int> lineWidths;
};

class TextRenderer {
 public:
  explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
  std::shared_ptr<const RenderedText> Render(const std::string& text, const TextStyle& style);
  // Once per frame: forgets what was not used for `keepFrames` frames.
  void EndFrame(int keepFrames = 120);
  size_t CacheSize() const { return cache_.size(); }
  size_t Rasterised() const { return rasterised_; }

  // A tag colour by name ("green", "lime", "#ff8800"); false when unknown.
  static bool ParseColor(const std::string& name, Color& out);

 private:
  std::shared_ptr<RenderedText> Build(const std::string& text, const TextStyle& style);
  FontLibrary& fonts_;
  struct Entry {
    std::shared_ptr<const RenderedText> value;
    long long lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> cache_;
  long long frame_ = 0;
  size_t rasterised_ = 0;
};

}  // namespace dashra
