/*
 * Paints the UI's icons, flags and stretchable backgrounds from hard-coded shapes and packs them
 * into an atlas under the names the UI looks up. A table pairs each name with a canvas size and a
 * painter; AddAll gives the painter a canvas, turns the result into a texture and adds it.
 * Painters hold no state of their own, and their coordinates are absolute pixels for the size in
 * the table, so size and shapes must change together. Later shapes cover earlier ones, which is
 * why outlines come first, fills next and highlights last.
 */
#include "platform/sdl/SpriteFactory.hpp"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/SpriteCanvas.hpp"

namespace dashra {

namespace {

Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
          static_cast<float>(rgb & 255) / 255.0f, a};
}

const Color kWhite = Color::White();
const Color kOutline = Hex(0x2b2140);
// Translucent white lightens what is already there, so it must come after the fill: over an opaque
// channel of 0.2 it gives 0.2 * 0.55 + 0.45 = 0.56.
const Color kShine{1, 1, 1, 0.45f};

using Painter = std::function<void(SpriteCanvas&)>;

// A round badge behind an icon.
void Badge(SpriteCanvas& c, Color fill) {
  // Radius 60 under radius 54 leaves a 6 pixel rim. The pale disc is 14 pixels higher with radius
  // 40, and 14 + 40 = 54, so it touches the fill's top edge from inside and never spills onto the
  // rim.
  c.FillCircle(64, 64, 60, kOutline);
  c.FillCircle(64, 64, 54, fill);
  c.FillCircle(64, 50, 40, Color{1, 1, 1, 0.12f});
}

void Coin(SpriteCanvas& c) {
  // Both discs have their top at y 6 (64 - 58 and 60 - 54), but the dark one reaches y 122 and the
  // bright one only 114. The 8 pixels left at the bottom read as the coin's thickness.
  c.FillCircle(64, 64, 58, Hex(0xb7791f));
  c.FillCircle(64, 60, 54, Hex(0xffc93c));
  c.FillRing(64, 60, 36, 42, Hex(0xe8a317));
  c.FillRoundRect(56, 34, 72, 86, 6, Hex(0xfff1b8));
  c.FillCircle(44, 40, 8, kShine);
}

void Key(SpriteCanvas& c) {
  Color gold = Hex(0x4fc3f7), dark = Hex(0x0d47a1);
  // The dark silhouette of shaft and ring is finished before any light part. Shaft widths 20 and
  // 12 and ring radii 14..32 and 18..28 each leave a 4 pixel edge. Despite its name, gold holds a
  // light blue.
  c.Line({44, 84}, {104, 24}, 20, dark);
  c.FillRing(40, 88, 14, 32, dark);
  c.Line({44, 84}, {104, 24}, 12, gold);
  c.FillRing(40, 88, 18, 28, gold);
  c.Line({88, 40}, {104, 56}, 12, gold);
  c.Line({76, 52}, {90, 66}, 12, gold);
  c.FillCircle(32, 80, 5, kShine);
}

void Hoverboard(SpriteCanvas& c) {
  std::vector<Vector2> board{{12, 84}, {96, 22}, {118, 36}, {34, 104}};
  // The outline has its own point list and is not derived from board, so moving a corner means
  // editing both.
  c.FillPolygon({{8, 86}, {96, 16}, {124, 36}, {34, 110}}, kOutline);
  c.FillPolygon(board, Hex(0xff4f9a));
  c.Line({30, 86}, {100, 34}, 8, Hex(0xffe14d));
  c.FillCircle(38, 108, 9, Hex(0x7cf3ff));
  c.FillCircle(106, 56, 9, Hex(0x7cf3ff));
}

void Sneakers(SpriteCanvas& c) {
  std::vector<Vector2> shoe{{14, 90}, {16, 50}, {46, 44}, {62, 62}, {104, 74}, {118, 92}};
  c.FillRoundRect(8, 84, 124, 106, 10, kOutline);
  c.FillPolygon(shoe, Hex(0x43d17a));
  c.FillRoundRect(12, 88, 120, 102, 7, kWhite);
  c.Line({40, 56}, {52, 68}, 5, kWhite);
  c.Line({50, 54}, {62, 66}, 5, kWhite);
  // The two yellow triangles come after the shoe because their right tips, at x 18 and 16, lie
  // over its back edge at about x 15.
  c.FillPolygon({{10, 56}, {0, 70}, {18, 68}}, Hex(0xffe14d));
  c.FillPolygon({{10, 72}, {0, 86}, {16, 84}}, Hex(0xffe14d));
}

void Magnet(SpriteCanvas& c) {
  // A U: two bars joined by the lower half of a ring, silver tips at the top.
  c.SetClip(0, 62, 128, 128);
  // With the clip starting at the ring's centre, y 62, only the lower half appears. The bars end
  // at y 63, one pixel past that cut, so no seam shows, and their sides match the ring's radii: 64
  // - 48 = 16 and 64 - 18 = 46.
  c.FillRing(64, 62, 18, 48, kOutline);
  c.ClearClip();
  c.FillRect(16, 16, 46, 63, kOutline);
  c.FillRect(82, 16, 112, 63, kOutline);
  c.SetClip(0, 62, 128, 128);
  c.FillRing(64, 62, 22, 44, Hex(0xe53935));
  // The clip has to go before the bars are drawn, since they lie almost wholly above y 62.
  c.ClearClip();
  c.FillRect(20, 38, 42, 63, Hex(0xe53935));
  c.FillRect(86, 38, 108, 63, Hex(0xe53935));
  c.FillRect(20, 20, 42, 38, Hex(0xe0e0e0));
  c.FillRect(86, 20, 108, 38, Hex(0xe0e0e0));
}

void Jetpack(SpriteCanvas& c) {
  // Flames come first so that the tanks, which reach down to y 100, cover the flat tops of the
  // flames at y 96.
  c.FillPolygon({{30, 96}, {42, 124}, {54, 96}}, Hex(0xff9800));
  c.FillPolygon({{74, 96}, {86, 124}, {98, 96}}, Hex(0xff9800));
  c.FillPolygon({{36, 96}, {42, 114}, {48, 96}}, Hex(0xffee58));
  c.FillPolygon({{80, 96}, {86, 114}, {92, 96}}, Hex(0xffee58));
  c.FillRoundRect(22, 14, 62, 100, 18, kOutline);
  c.FillRoundRect(66, 14, 106, 100, 18, kOutline);
  c.FillRoundRect(27, 19, 57, 95, 14, Hex(0x90a4ae));
  c.FillRoundRect(71, 19, 101, 95, 14, Hex(0x90a4ae));
  // The band runs from the left tank's inner edge at x 27 to the right one's at 101, across the
  // gap between them, and so ties the two tanks together.
  c.FillRect(27, 40, 101, 52, Hex(0xe53935));
  c.FillRoundRect(32, 24, 40, 80, 4, kShine);
}

void Multiplier(SpriteCanvas& c) {
  Badge(c, Hex(0x8e44ad));
  // "x2"
  c.Line({28, 52}, {52, 84}, 9, kWhite);
  c.Line({52, 52}, {28, 84}, 9, kWhite);
  std::vector<Vector2> two;
  for (int i = 0; i <= 12; ++i) {
    // With y pointing down, growing angles turn clockwise on screen. The arc runs from 200
    // degrees, near (65, 47), over the top at 270 to 400, near (92, 61). The two points added
    // after it form the slanted stroke and the base of the digit.
    float a = (200 + 200 * i / 12.0f) * kDegToRad;
    two.push_back({80 + std::cos(a) * 16, 52 + std::sin(a) * 14});
  }
  two.push_back({64, 94});
  two.push_back({98, 94});
  c.Polyline(two, 10, kWhite);
}

void Hoverbike(SpriteCanvas& c) {
  c.FillPolygon({{10, 76}, {30, 50}, {84, 46}, {120, 64}, {110, 84}, {20, 88}}, kOutline);
  c.FillPolygon({{16, 76}, {33, 55}, {82, 52}, {112, 66}, {104, 80}, {24, 83}}, Hex(0x29b6f6));
  c.FillPolygon({{46, 52}, {58, 30}, {74, 30}, {70, 52}}, Hex(0x1565c0));
  c.FillRoundRect(18, 92, 58, 104, 6, Hex(0x7cf3ff));
  c.FillRoundRect(72, 92, 112, 104, 6, Hex(0x7cf3ff));
  c.FillRoundRect(36, 60, 96, 66, 3, kShine);
}

void ScoreBooster(SpriteCanvas& c) {
  Badge(c, Hex(0x2e9e4f));
  c.FillPolygon({{64, 20}, {100, 60}, {78, 60}, {78, 100}, {50, 100}, {50, 60}, {28, 60}}, kWhite);
}

void HeadStart(SpriteCanvas& c) {
  Badge(c, Hex(0xf57c00));
  c.FillPolygon({{64, 18}, {82, 46}, {82, 86}, {46, 86}, {46, 46}}, kWhite);
  // The fins share the hull's side edges at x 46 and 82, so a change to the hull's width must move
  // them too.
  c.FillPolygon({{46, 64}, {32, 92}, {46, 86}}, Hex(0xffe14d));
  c.FillPolygon({{82, 64}, {96, 92}, {82, 86}}, Hex(0xffe14d));
  c.FillPolygon({{54, 88}, {64, 112}, {74, 88}}, Hex(0xffee58));
  c.FillCircle(64, 54, 8, Hex(0x29b6f6));
}

void MysteryBox(SpriteCanvas& c) {
  c.FillRoundRect(12, 30, 116, 118, 10, kOutline);
  c.FillRoundRect(18, 36, 110, 112, 7, Hex(0xab47bc));
  c.FillRect(56, 36, 72, 112, Hex(0xffd54f));
  // The lid is wider than the body and covers its top from y 30 to 48. That hides the ribbon
  // there, so the ribbon is painted a second time on the lid.
  c.FillRoundRect(8, 24, 120, 48, 8, kOutline);
  c.FillRoundRect(13, 29, 115, 44, 6, Hex(0xce93d8));
  c.FillRect(56, 29, 72, 44, Hex(0xffe082));
  std::vector<Vector2> q;
  for (int i = 0; i <= 10; ++i) {
    // The hook starts at 180 degrees, at (82, 66), passes over the top and ends at 410, near (98,
    // 74). The next point pulls the stroke back to (92, 84), above the dot.
    float a = (180 + 230 * i / 10.0f) * kDegToRad;
    q.push_back({92 + std::cos(a) * 10, 66 + std::sin(a) * 10});
  }
  q.push_back({92, 84});
  c.Polyline(q, 7, kWhite);
  c.FillCircle(92, 96, 4.5f, kWhite);
}

void Lock(SpriteCanvas& c) {
  // Clipping at y 64 removes the lower part of the shackle ring. The body is painted later and
  // starts at y 56, so it covers the cut ends.
  c.SetClip(0, 0, 128, 64);
  c.FillRing(64, 56, 22, 38, kOutline);
  c.FillRing(64, 56, 26, 34, Hex(0xb0bec5));
  c.ClearClip();
  c.FillRect(26, 54, 34, 64, Hex(0xb0bec5));
  c.FillRect(94, 54, 102, 64, Hex(0xb0bec5));
  c.FillRoundRect(16, 56, 112, 120, 14, kOutline);
  c.FillRoundRect(22, 62, 106, 114, 10, Hex(0xffb300));
  c.FillCircle(64, 82, 10, kOutline);
  c.FillRoundRect(59, 84, 69, 104, 4, kOutline);
}

void Arrow(SpriteCanvas& c, float angleDegrees) {
  // Drawn pointing right, then rotated about the centre.
  std::vector<Vector2> pts{{16, 50}, {70, 50}, {70, 24}, {116, 64}, {70, 104}, {70, 78}, {16, 78}};
  float a = angleDegrees * kDegToRad;
  for (auto& p : pts) {
    // Both offsets are read before p is overwritten, as each new coordinate needs both old ones.
    // With y down, positive angles turn clockwise: the tip (116, 64) goes to (64, 116) at 90
    // degrees, so 90 points down and 270 up.
    float x = p.x - 64, y = p.y - 64;
    p = {64 + x * std::cos(a) - y * std::sin(a), 64 + x * std::sin(a) + y * std::cos(a)};
  }
  c.FillPolygon(pts, kWhite);
}

void Check(SpriteCanvas& c) {
  c.Polyline({{22, 66}, {52, 96}, {108, 32}}, 18, kWhite);
}
void Cross(SpriteCanvas& c) {
  c.Line({28, 28}, {100, 100}, 18, kWhite);
  c.Line({100, 28}, {28, 100}, 18, kWhite);
}

void Star(SpriteCanvas& c) {
  // The second star shrinks the radii from 60 and 26 to 52 and 22, so the border is 8 pixels at
  // the points and 4 at the notches.
  c.Star(64, 68, 60, 26, 5, 0, kOutline);
  c.Star(64, 68, 52, 22, 5, 0, Hex(0xffd54f));
}

void Trophy(SpriteCanvas& c) {
  Color g = Hex(0xffc107);
  // The handles are whole rings. The cup comes afterwards and hides about half of each: at the
  // rings' height, y 46, its left edge is at x 30, the left ring's centre.
  c.FillRing(30, 46, 10, 20, g);
  c.FillRing(98, 46, 10, 20, g);
  c.FillPolygon({{26, 20}, {102, 20}, {96, 60}, {76, 82}, {52, 82}, {32, 60}}, g);
  c.FillRect(56, 80, 72, 100, g);
  c.FillRoundRect(36, 98, 92, 116, 4, Hex(0x8d6e63));
  c.FillRoundRect(40, 26, 50, 60, 4, kShine);
}

void Gear(SpriteCanvas& c) {
  c.Star(64, 64, 58, 44, 8, 0, kWhite);
  // The disc of radius 46 fills the star's notches, which go in to 44, so only the outer 12 pixels
  // of the points remain as teeth.
  c.FillCircle(64, 64, 46, kWhite);
  c.FillCircle(64, 64, 18, kOutline);  // painting is "over" only, so the hub is dark, not a hole
}

void Pause(SpriteCanvas& c) {
  c.FillRoundRect(30, 22, 54, 106, 6, kWhite);
  c.FillRoundRect(74, 22, 98, 106, 6, kWhite);
}

void Home(SpriteCanvas& c) {
  c.FillPolygon({{64, 16}, {118, 62}, {10, 62}}, kWhite);
  c.FillRect(24, 58, 104, 112, kWhite);
  c.FillRect(54, 78, 74, 112, kOutline);
}

void Heart(SpriteCanvas& c) {
  c.FillCircle(44, 48, 28, Hex(0xe53935));
  c.FillCircle(84, 48, 28, Hex(0xe53935));
  c.FillPolygon({{18, 60}, {110, 60}, {64, 112}}, Hex(0xe53935));
}

// Who has no picture yet: a head and shoulders on a slate disc.
void Avatar(SpriteCanvas& c) {
  c.FillCircle(64, 64, 63, Hex(0x78909c));
  c.FillCircle(64, 50, 23, Hex(0xeceff1));
  // The shoulders are a disc spanning y 80 to 164; the clip cuts it at 118 so the slate rim stays
  // visible below.
  c.SetClip(0, 0, 128, 118);
  c.FillCircle(64, 122, 42, Hex(0xeceff1));
  c.ClearClip();
}

// ---- mission items (the tokens of content/prefabs/tools/make_daily_items.py) ------------------

void MissionStar(SpriteCanvas& c) {
  c.Star(64, 68, 62, 28, 5, 0, kOutline);
  c.Star(64, 68, 54, 24, 5, 0, Hex(0xffd23f));
  c.FillCircle(64, 70, 16, Hex(0xc77800));
}

void MissionHeart(SpriteCanvas& c) {
  // All three outline shapes come before any red. The lobes overlap between x 54 and 74, so
  // finishing one lobe at a time would draw the second outline across the first fill.
  c.FillCircle(42, 48, 32, kOutline);
  c.FillCircle(86, 48, 32, kOutline);
  c.FillPolygon({{12, 62}, {116, 62}, {64, 122}}, kOutline);
  c.FillCircle(42, 48, 26, Hex(0xff3b5c));
  c.FillCircle(86, 48, 26, Hex(0xff3b5c));
  c.FillPolygon({{20, 60}, {108, 60}, {64, 112}}, Hex(0xff3b5c));
  c.FillCircle(36, 40, 8, kShine);
}

void MissionGem(SpriteCanvas& c) {
  c.FillPolygon({{34, 14}, {94, 14}, {124, 46}, {64, 122}, {4, 46}}, kOutline);
  c.FillPolygon({{38, 22}, {90, 22}, {114, 46}, {14, 46}}, Hex(0x3ee6ff));
  // The upper facet ends at y 46 and this one starts at 50, so the outline colour shows between
  // them as a dividing line.
  c.FillPolygon({{14, 50}, {114, 50}, {64, 110}}, Hex(0x1478c8));
  c.FillPolygon({{44, 26}, {60, 26}, {50, 42}}, kShine);
}

void MissionCup(SpriteCanvas& c) {
  Color bronze = Hex(0xff9a1f);
  c.FillRing(26, 46, 10, 22, kOutline);
  c.FillRing(102, 46, 10, 22, kOutline);
  c.FillRing(26, 46, 14, 18, bronze);
  c.FillRing(102, 46, 14, 18, bronze);
  c.FillPolygon({{18, 14}, {110, 14}, {64, 92}}, kOutline);
  c.FillPolygon({{26, 20}, {102, 20}, {64, 84}}, bronze);
  c.FillRect(56, 80, 72, 104, bronze);
  c.FillRoundRect(34, 100, 94, 118, 4, Hex(0x8a4b00));
  c.FillRoundRect(40, 24, 50, 46, 4, kShine);
}

void MissionBolt(SpriteCanvas& c) {
  std::vector<Vector2> bolt{{76, 6}, {28, 72}, {60, 72}, {48, 122}, {100, 50}, {68, 50}, {84, 6}};
  // A stroke of width 12 along the edges reaches 6 pixels beyond the polygon, and filling the same
  // points closes the middle.
  c.Polyline(bolt, 12, kOutline);
  c.FillPolygon(bolt, kOutline);
  c.FillPolygon({{74, 14}, {36, 66}, {66, 66}, {56, 108}, {92, 56}, {62, 56}, {78, 14}}, Hex(0xb05cff));
}

// ---- flags (120 x 80) -------------------------------------------------------------------------

void Stripes(SpriteCanvas& c, bool vertical, std::initializer_list<std::pair<float, unsigned>> parts) {
  // Shares are fractions of the flag's width (vertical) or height and should add up to 1. Each
  // stripe starts at the exact edge where the last one ended, so no gap opens: shares 0.25, 0.5
  // and 0.25 of 80 give edges at 20, 60 and 80.
  float at = 0;
  float total = vertical ? 120.0f : 80.0f;
  for (auto [share, rgb] : parts) {
    float next = at + share * total;
    if (vertical)
      c.FillRect(at, 0, next, 80, Hex(rgb));
    else
      c.FillRect(0, at, 120, next, Hex(rgb));
    at = next;
  }
}

void FlagEn(SpriteCanvas& c) {
  c.FillRect(0, 0, 120, 80, Hex(0x012169));
  c.SetClip(0, 0, 120, 80);
  c.Line({0, 0}, {120, 80}, 16, kWhite);
  c.Line({120, 0}, {0, 80}, 16, kWhite);
  c.Line({0, 0}, {120, 80}, 5, Hex(0xc8102e));
  c.Line({120, 0}, {0, 80}, 5, Hex(0xc8102e));
  c.ClearClip();
  // The upright cross follows the diagonals so that it cuts through them. White is 24 pixels wide
  // and red 16, which leaves 4 pixels of white on either side.
  c.FillRect(0, 28, 120, 52, kWhite);
  c.FillRect(48, 0, 72, 80, kWhite);
  c.FillRect(0, 32, 120, 48, Hex(0xc8102e));
  c.FillRect(52, 0, 68, 80, Hex(0xc8102e));
}

void FlagSa(SpriteCanvas& c) {
  c.FillRect(0, 0, 120, 80, Hex(0x006c35));
  c.Polyline({{30, 30}, {44, 24}, {58, 32}, {72, 24}, {90, 30}}, 4, kWhite);
  c.Line({30, 56}, {92, 56}, 4, kWhite);
  c.Line({86, 50}, {92, 56}, 3, kWhite);
}

void FlagKr(SpriteCanvas& c) {
  c.FillRect(0, 0, 120, 80, kWhite);
  // The same disc is painted twice, each time clipped to one half: red above y 40, blue below.
  c.SetClip(0, 0, 120, 40);
  c.FillCircle(60, 40, 20, Hex(0xcd2e3a));
  c.SetClip(0, 40, 120, 80);
  c.FillCircle(60, 40, 20, Hex(0x0047a0));
  c.ClearClip();
  // Two discs of half the radius, one on each side of the centre, push red into the lower half and
  // blue into the upper, which bends the straight border into an S.
  c.FillCircle(50, 40, 10, Hex(0xcd2e3a));
  c.FillCircle(70, 40, 10, Hex(0x0047a0));
  Color k = Color::Black();
  for (int i = 0; i < 3; ++i) {
    float o = static_cast<float>(i) * 5;
    c.Line({14 + o, 22 - o}, {26 + o, 34 - o}, 3, k);
    c.Line({94 - o, 22 - o}, {106 - o, 34 - o}, 3, k);
    c.Line({14 + o, 58 + o}, {26 + o, 46 + o}, 3, k);
    c.Line({94 - o, 58 + o}, {106 - o, 46 + o}, 3, k);
  }
}

void FlagCn(SpriteCanvas& c) {
  c.FillRect(0, 0, 120, 80, Hex(0xde2910));
  c.Star(20, 20, 12, 4.6f, 5, 0, Hex(0xffde00));
  c.Star(40, 8, 4, 1.6f, 5, 20, Hex(0xffde00));
  c.Star(48, 16, 4, 1.6f, 5, 40, Hex(0xffde00));
  c.Star(48, 28, 4, 1.6f, 5, 0, Hex(0xffde00));
  c.Star(40, 36, 4, 1.6f, 5, 20, Hex(0xffde00));
}

void FlagPt(SpriteCanvas& c) {
  Stripes(c, true, {{0.4f, 0x006600}, {0.6f, 0xff0000}});
  // The disc sits on the seam between the stripes, 0.4 * 120 = 48, so its x must follow the first
  // share.
  c.FillCircle(48, 40, 17, Hex(0xffcc00));
  c.FillRoundRect(40, 28, 56, 50, 6, kWhite);
  c.FillRoundRect(43, 31, 53, 47, 4, Hex(0xff0000));
}

// Because paint is a std::function, the table takes plain painters as well as lambdas that fix an
// argument, such as the four arrow directions.
struct Entry {
  const char* name;
  int width, height;
  Painter paint;
};

}  // namespace

// Returns how many sprites were added. A sprite that does not fit counts as 0 and the loop carries
// on, so a full atlas shows up only as a lower count.
int SpriteFactory::AddAll(SpriteAtlas& atlas) {
  std::vector<Entry> entries = {
      {"white", 8, 8, [](SpriteCanvas& c) { c.FillRect(0, 0, 8, 8, kWhite); }},
      {"circle", 128, 128, [](SpriteCanvas& c) { c.FillCircle(64, 64, 63, kWhite); }},
      {"avatar", 128, 128, Avatar},
      {"ring", 128, 128, [](SpriteCanvas& c) { c.FillRing(64, 64, 48, 63, kWhite); }},
      {"radialBar", 128, 128, [](SpriteCanvas& c) { c.FillRing(64, 64, 40, 62, kWhite); }},
      {"coin", 128, 128, Coin},
      {"key", 128, 128, Key},
      {"hoverboard", 128, 128, Hoverboard},
      {"sneakers", 128, 128, Sneakers},
      {"magnet", 128, 128, Magnet},
      {"jetpack", 128, 128, Jetpack},
      {"multiplier", 128, 128, Multiplier},
      {"hoverbike", 128, 128, Hoverbike},
      {"scoreBooster", 128, 128, ScoreBooster},
      {"headStart", 128, 128, HeadStart},
      {"mysteryBox", 128, 128, MysteryBox},
      {"lock", 128, 128, Lock},
      {"arrow", 128, 128, [](SpriteCanvas& c) { Arrow(c, 0); }},
      {"arrowRight", 128, 128, [](SpriteCanvas& c) { Arrow(c, 0); }},
      {"arrowDown", 128, 128, [](SpriteCanvas& c) { Arrow(c, 90); }},
      {"arrowLeft", 128, 128, [](SpriteCanvas& c) { Arrow(c, 180); }},
      {"arrowUp", 128, 128, [](SpriteCanvas& c) { Arrow(c, 270); }},
      {"check", 128, 128, Check},
      {"close", 128, 128, Cross},
      {"star", 128, 128, Star},
      {"trophy", 128, 128, Trophy},
      {"settings", 128, 128, Gear},
      {"pause", 128, 128, Pause},
      {"home", 128, 128, Home},
      {"heart", 128, 128, Heart},
      {"missionStar", 128, 128, MissionStar},
      {"missionHeart", 128, 128, MissionHeart},
      {"missionGem", 128, 128, MissionGem},
      {"missionCup", 128, 128, MissionCup},
      {"missionBolt", 128, 128, MissionBolt},
      // Reward kinds (mystery-box prizes and timer rewards).
      {"rewardCoins", 128, 128,
       [](SpriteCanvas& c) {
         // The top coin comes last and so lies in front of the other two. Only the first pair
         // spells out its type; the remaining braces take theirs from it.
         for (auto [x, y] : {std::pair{40.0f, 80.0f}, {88.0f, 80.0f}, {64.0f, 48.0f}}) {
           c.FillCircle(x, y, 34, Hex(0xb7791f));
           c.FillCircle(x, y - 3, 30, Hex(0xffc93c));
           c.FillRing(x, y - 3, 18, 23, Hex(0xe8a317));
         }
       }},
      {"rewardKeys", 128, 128, Key},
      {"rewardHoverboards", 128, 128, Hoverboard},
      {"rewardHeadStarts", 128, 128, HeadStart},
      {"rewardScoreBoosters", 128, 128, ScoreBooster},
      // Flags of the eleven languages, by language code.
      {"flag_EN", 120, 80, FlagEn},
      {"flag_RU", 120, 80,
       [](SpriteCanvas& c) {
         Stripes(c, false, {{1 / 3.0f, 0xffffff}, {1 / 3.0f, 0x0039a6}, {1 / 3.0f, 0xd52b1e}});
       }},
      {"flag_FR", 120, 80,
       [](SpriteCanvas& c) {
         Stripes(c, true, {{1 / 3.0f, 0x0055a4}, {1 / 3.0f, 0xffffff}, {1 / 3.0f, 0xef4135}});
       }},
      {"flag_DE", 120, 80,
       [](SpriteCanvas& c) {
         Stripes(c, false, {{1 / 3.0f, 0x000000}, {1 / 3.0f, 0xdd0000}, {1 / 3.0f, 0xffce00}});
       }},
      {"flag_ES", 120, 80,
       [](SpriteCanvas& c) {
         Stripes(c, false, {{0.25f, 0xaa151b}, {0.5f, 0xf1bf00}, {0.25f, 0xaa151b}});
       }},
      {"flag_PT", 120, 80, FlagPt},
      {"flag_SA", 120, 80, FlagSa},
      {"flag_JP", 120, 80,
       [](SpriteCanvas& c) {
         c.FillRect(0, 0, 120, 80, kWhite);
         c.FillCircle(60, 40, 24, Hex(0xbc002d));
       }},
      {"flag_KR", 120, 80, FlagKr},
      {"flag_CN", 120, 80, FlagCn},
      {"flag_VN", 120, 80,
       [](SpriteCanvas& c) {
         c.FillRect(0, 0, 120, 80, Hex(0xda251d));
         c.Star(60, 42, 26, 10, 5, 0, Hex(0xffff00));
       }},
  };
  int added = 0;
  for (const Entry& e : entries) {
    // A new canvas for each entry means that neither paint nor a clip carries over to the next
    // sprite.
    SpriteCanvas canvas(e.width, e.height);
    e.paint(canvas);
    added += atlas.Add(e.name, canvas.ToTexture());
  }
  // Nine-sliced backgrounds: corners keep their shape at any size.
  const float panelBorder[4] = {40, 40, 40, 40};
  SpriteCanvas panel(96, 96);
  // The corner radius of 32 fits within the 40 pixel borders, so stretching affects only the 16
  // pixels in the middle (96 - 2 * 40) and the corners stay round.
  panel.FillRoundRect(0, 0, 96, 96, 32, kWhite);
  added += atlas.Add("panel", panel.ToTexture(), panelBorder);
  SpriteCanvas button(96, 96);
  // The grey shape reaches 8 pixels below the white one and forms a lower lip. The bottom corners
  // begin at y 66 and 58, both below the stretched middle, which ends at 56, so the lip keeps its
  // height on tall buttons.
  button.FillRoundRect(0, 4, 96, 96, 30, Color{0.72f, 0.72f, 0.72f, 1});
  button.FillRoundRect(0, 0, 96, 88, 30, kWhite);
  added += atlas.Add("button", button.ToTexture(), panelBorder);
  return added;
}

}  // namespace dashra
