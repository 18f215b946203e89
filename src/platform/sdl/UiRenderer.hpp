#pragma once
// Draws the UI of a scene over the 3D picture, canvas by canvas (lowest sorting order first),
// each node's graphics before its children: Image (plain colour, generated sprites, nine-sliced
// panels, horizontal / vertical / radial fills), RawImage, Text, Button tints and CanvasGroup alpha
// (through Graphic::DrawColor), Slider fill and handle from Slider::Fraction(), InputField caret,
// and clipping to Images with clipChildren (ScrollRect viewports). Canvas reference pixels are
// scaled to screen pixels with Canvas::ScaleFactor(). Needs a current OpenGL 3.3 context.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Texture.hpp"
#include "platform/sdl/GlProgram.hpp"
#include "platform/sdl/SpriteAtlas.hpp"
#include "platform/sdl/TextRenderer.hpp"

namespace dashra {

class Scene;
class Node;
class Image;
class Text;
class RawImage;

class UiRenderer {
 public:
  explicit UiRenderer(TextRenderer& text);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Compiles the shader and paints and uploads the sprite atlas.
  bool Init(std::string& error);
  // Starts a UI pass over a framebuffer of width x height pixels.
  void Begin(int width, int height);
  void DrawScene(Scene& scene);
  // Screen-pixel text with its top-left corner at (x, y from the bottom), for overlays.
  void DrawText(const std::string& text, float x, float y, int pixelSize, Color color);
  // A plain rectangle in screen pixels.
  void DrawRect(Rect screen, Color color);
  // Draws `image` from a texture drawn by the renderer (rows from the bottom, as a framebuffer's)
  // instead of its own picture; 0 goes back to its own. The caller owns the texture.
  void ShowTexture(const RawImage* image, unsigned texture);
  // A new RGBA texture of width x height pixels, clamped at its edges, from `rgba` (tightly
  // packed rows; null: contents undefined, to be drawn into). Needs a current context.
  static unsigned NewTexture(int width, int height, const void* rgba, bool linear);
  void End();

  const SpriteAtlas& Atlas() const { return atlas_; }
  struct Stats {
    int drawCalls = 0;
    int quads = 0;
    int texts = 0;
  };
  const Stats& LastStats() const { return stats_; }

 private:
  struct Vertex {
    float x, y, u, v, r, g, b, a;
  };
  struct Clip {
    bool on = false;
    Rect rect;
  };
  struct Walk {
    float scale = 1;            // screen pixels per canvas pixel
    Vector2 shift;              // canvas-pixel offset of this subtree (slider handles)
    float sliderFraction = -1;  // inside a Slider: its Fraction()
    Rect sliderRect;            // the slider's screen rectangle
    Clip clip;
    float turn = 0;  // radians about the screen's z axis (turned arrows), around `turnPivot`
    Vector2 turnPivot;
  };

  void DrawNode(const Node& node, Walk walk);
  void DrawImage(const Image& image, Rect screen, float fillOverride, float scale);
  void DrawTextWidget(const Text& text, const RectTransform& rt, Rect screen, Vector2 placementScale,
                      float scale);
  void DrawRaw(const RawImage& raw, Rect screen);
  void Quad(Rect r, float u0, float v0, float u1, float v1, Color c);
  void Sprite(const SpriteInfo& s, Rect r, Color c);
  void Sliced(const SpriteInfo& s, Rect r, Color c, float scale);
  void Radial(const SpriteInfo& s, Rect r, Color c, float amount, int origin, bool clockwise);
  void UseTexture(unsigned texture);
  void SetClip(const Clip& clip);
  void Flush();
  unsigned Upload(const Texture& t, bool linear);

  TextRenderer& text_;
  SpriteAtlas atlas_;
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
  size_t capacity_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<float> radialAngles_;  // Radial's, kept to spare an allocation per fill
  // The turn of the widget being drawn: quads rotate about the pivot by this angle.
  float turn_ = 0;
  Vector2 turnPivot_;
  unsigned currentTexture_ = 0;
  Clip currentClip_;
  int width_ = 0, height_ = 0;
  Stats stats_;
  long long frame_ = 0;
  const SpriteInfo* white_ = nullptr;
  struct TextTexture {
    std::shared_ptr<const RenderedText> text;
    unsigned texture = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<const RenderedText*, TextTexture> textTextures_;
  struct RawTexture {
    std::weak_ptr<const Texture> source;
    unsigned texture = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<const Texture*, RawTexture> rawTextures_;
  std::unordered_map<const RawImage*, unsigned> shownTextures_;
  std::unordered_map<std::string, bool> missingSprites_;
  // The caret of a focused input field: where its text ended.
  const Node* caretField_ = nullptr;
  Rect caretRect_;
  bool caretPlaced_ = false;
};

}  // namespace dashra
