/*
 * Interprets flag designs as lists of paint steps and turns them into RGB pixels and then PNG
 * data. Render resolves references, splits the design and hands each step to PaintStep, which
 * parses the words and paints through a Canvas; without a pixel buffer the same path only
 * validates. Check has to finish before other threads call Find or PictureCode, since it fills the
 * map they read without a lock. Find draws and encodes an entry under its once_flag, so the work
 * happens once per code.
 */
#include "FlagPictures.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "FlagDesigns.hpp"

namespace dashra::score {

namespace {

struct Colour {
  unsigned char r, g, b;
};

const std::map<std::string_view, Colour>& Palette() {
  static const std::map<std::string_view, Colour> palette = {
      {"black", {0x00, 0x00, 0x00}},     {"white", {0xFF, 0xFF, 0xFF}},  {"silver", {0xC8, 0xC8, 0xC8}},
      {"red", {0xD2, 0x10, 0x34}},       {"maroon", {0x8D, 0x1B, 0x3D}}, {"orange", {0xFF, 0x88, 0x00}},
      {"yellow", {0xFC, 0xD1, 0x16}},    {"gold", {0xF7, 0xB7, 0x18}},   {"green", {0x00, 0x9A, 0x44}},
      {"darkgreen", {0x00, 0x62, 0x33}}, {"sky", {0x75, 0xAA, 0xDB}},    {"blue", {0x00, 0x38, 0xA8}},
      {"navy", {0x01, 0x21, 0x69}},      {"brown", {0x8B, 0x5A, 0x2B}},
  };
  return palette;
}

// Empty parts are dropped, so repeated spaces between words have no effect. The views point into
// `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

bool ParseColour(std::string_view text, Colour& colour) {
  auto named = Palette().find(text);
  if (named != Palette().end()) {
    colour = named->second;
    return true;
  }
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned value = 0;
  auto [end, problem] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
  // Parsing stops at the first character that is not a hexadecimal digit, so the end check refuses
  // "#12G456".
  if (problem != std::errc() || end != text.data() + 7) return false;
  // "#FF8800" reads as 0xFF8800: shifted by 16 it is 0xFF, and shifted by 8 it is 0xFF88, of which
  // the cast keeps the low byte 0x88.
  colour = {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value)};
  return true;
}

bool ParseNumber(std::string_view text, double& number) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole word must be used up, so "0.5x" is not a number.
  return problem == std::errc() && end == text.data() + text.size();
}

// Whether (x, y) lies within distance halfWidth of the line through (x0, y0) and (x1, y1).
bool NearLine(double x, double y, double x0, double y0, double x1, double y1, double halfWidth) {
  double dx = x1 - x0;
  double dy = y1 - y0;
  // The cross product of the line's direction and the point's offset, divided by the length of the
  // direction, is the perpendicular distance. The line has no ends, and its two points must differ
  // or the divisor is zero.
  return std::abs(dy * (x - x0) - dx * (y - y0)) / std::hypot(dx, dy) <= halfWidth;
}

// Whether (x, y) lies inside a polygon (even-odd rule).
bool InsidePolygon(double x, double y, const std::vector<std::pair<double, double>>& corners) {
  bool inside = false;
  // j trails i by one and starts at the last corner, so that the edge closing the polygon is
  // tested too.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    auto [xi, yi] = corners[i];
    auto [xj, yj] = corners[j];
    // Each edge crossed to the right of the point flips the answer. The first test passes only
    // when the edge's ends lie on different sides of y, which also keeps the divisor yj - yi from
    // being zero.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// Ten corners, 36 degrees apart, alternate between the outer radius and 0.382 of it, the
// proportion of a regular pentagram. The first angle is -pi/2, which points up because v grows
// downwards.
std::vector<std::pair<double, double>> StarCorners(double cx, double cy, double radius) {
  std::vector<std::pair<double, double>> corners;
  for (int i = 0; i < 10; ++i) {
    double r = i % 2 == 0 ? radius : radius * 0.382;
    double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    corners.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return corners;
}

// Paints pixels of a region of the flag where a shape says so. Shapes see the point in flag
// coordinates: u across (0 to 1), v down (0 to 1), and x = u * aspect so that lengths in heights
// are round.
class Canvas {
 public:
  // With no pixels the canvas paints nothing: the design is only checked.
  explicit Canvas(std::vector<unsigned char>* pixels) : pixels_(pixels) {
    // Three bytes per pixel, all zero at first, so whatever no step paints stays black.
    if (pixels_) pixels_->assign(static_cast<std::size_t>(FlagPictures::width * FlagPictures::height * 3), 0);
  }

  // Paints the pixels for which `colourAt(u, v, x)` gives a colour (nullptr leaves a pixel).
  template <typename ColourAt>
  void PaintEach(ColourAt colourAt) {
    if (!pixels_) return;
    const double aspect = Aspect();
    for (int py = top_; py < bottom_; ++py) {
      // Points are sampled at pixel centres: with 64 rows, row 0 gives 0.5 / 64 = 0.0078 and row
      // 63 gives 0.992. They are relative to the current region, so after Narrow the range 0 to 1
      // spans only that part.
      const double v = (py - top_ + 0.5) / (bottom_ - top_);
      for (int px = left_; px < right_; ++px) {
        const double u = (px - left_ + 0.5) / (right_ - left_);
        const Colour* colour = colourAt(u, v, u * aspect);
        if (!colour) continue;
        // Rows are always FlagPictures::width pixels apart in the buffer, even when the region is
        // narrower.
        unsigned char* pixel = &(*pixels_)[static_cast<std::size_t>((py * FlagPictures::width + px) * 3)];
        pixel[0] = colour->r;
        pixel[1] = colour->g;
        pixel[2] = colour->b;
      }
    }
  }

  // Paints one colour where `inside(u, v, x)` holds.
  template <typename Inside>
  void Paint(const Colour& colour, Inside inside) {
    PaintEach([&](double u, double v, double x) { return inside(u, v, x) ? &colour : nullptr; });
  }

  // 96 / 64 = 1.5 for the whole flag. The value follows the current region, so it has to be read
  // after Narrow to suit the narrowed part.
  double Aspect() const { return static_cast<double>(right_ - left_) / (bottom_ - top_); }

  // Later paints fall into the part of the flag from its top hoist corner to (u1, v1).
  void Narrow(double u1, double v1) {
    // Fractions apply to the current region, not the whole flag: 0.5 and 0.5 turn 96 by 64 into 48
    // by 32, and a second call without Widen would shrink that again.
    right_ = left_ + static_cast<int>(std::lround((right_ - left_) * u1));
    bottom_ = top_ + static_cast<int>(std::lround((bottom_ - top_) * v1));
  }
  void Widen() {
    // left_ and top_ never move, so resetting the other two edges restores the whole flag.
    right_ = FlagPictures::width;
    bottom_ = FlagPictures::height;
  }

 private:
  std::vector<unsigned char>* pixels_;
  int left_ = 0;
  int top_ = 0;
  int right_ = FlagPictures::width;
  int bottom_ = FlagPictures::height;
};

void PaintUnion(Canvas& canvas) {
  Colour navy{};
  Colour white{};
  Colour red{};
  ParseColour("navy", navy);
  ParseColour("white", white);
  ParseColour("red", red);
  double a = canvas.Aspect();
  auto saltire = [a](double t) {
    return [a, t](double, double v, double x) {
      return NearLine(x, v, 0, 0, a, 1, t / 2) || NearLine(x, v, 0, 1, a, 0, t / 2);
    };
  };
  auto plus = [a](double t) {
    return [a, t](double, double v, double x) {
      return std::abs(v - 0.5) <= t / 2 || std::abs(x - a / 2) <= t / 2;
    };
  };
  // The order matters, since each layer covers the last. Each white cross comes before its
  // narrower red one and shows as a border around it: for the upright cross (0.34 - 0.2) / 2 =
  // 0.07 of the height on each side.
  canvas.Paint(navy, [](double, double, double) { return true; });
  canvas.Paint(white, saltire(0.2));
  canvas.Paint(red, saltire(0.07));
  canvas.Paint(white, plus(0.34));
  canvas.Paint(red, plus(0.2));
}

// Paints one step of a design; false, with the problem in `error`, when it is not one.
bool PaintStep(Canvas& canvas, std::string_view step, std::string& error) {
  std::vector<std::string_view> words = Split(step, " ");
  if (words.empty()) {
    error = "an empty step";
    return false;
  }
  std::string_view kind = words[0];
  auto fail = [&](const std::string& problem) {
    error = "step \"" + std::string(step) + "\": " + problem;
    return false;
  };

  if (kind == "h" || kind == "v") {
    std::vector<Colour> bands;
    for (std::size_t i = 1; i < words.size(); ++i) {
      Colour colour{};
      if (!ParseColour(words[i], colour)) return fail("unknown colour");
      bands.push_back(colour);
    }
    if (bands.empty()) return fail("no colours");
    const bool horizontal = kind == "h";
    canvas.PaintEach([&](double u, double v, double) {
      // With three bands, v = 0.5 gives 1.5, which is cut to band 1. The min below keeps the index
      // valid should the product reach the number of bands.
      auto band = static_cast<std::size_t>((horizontal ? v : u) * static_cast<double>(bands.size()));
      return &bands[std::min(band, bands.size() - 1)];
    });
    return true;
  }

  std::vector<double> numbers;
  Colour colour{};
  std::size_t first = 1;
  // A union step names no colour, so its numbers start at the second word.
  if (kind != "union") {
    if (words.size() < 2 || !ParseColour(words[1], colour)) return fail("unknown colour");
    first = 2;
  }
  for (std::size_t i = first; i < words.size(); ++i) {
    double number = 0;
    if (!ParseNumber(words[i], number)) return fail("not a number: " + std::string(words[i]));
    numbers.push_back(number);
  }
  // A known step with the wrong count of numbers matches no branch below and ends in the final
  // else, which is why that message names both causes.
  auto need = [&](std::size_t least, std::size_t most) {
    return numbers.size() >= least && numbers.size() <= most;
  };
  const double a = canvas.Aspect();
  const std::vector<double>& n = numbers;

  if (kind == "union" && need(2, 2)) {
    // PaintUnion reads the aspect again after this call, so its crosses fit the narrowed part.
    // Without the Widen that follows, later steps of the design would land in that corner too.
    canvas.Narrow(n[0], n[1]);
    PaintUnion(canvas);
    canvas.Widen();
  } else if (kind == "rect" && need(4, 4)) {
    // The right and lower edges are left out, so two rectangles that share an edge do not both
    // claim the points on it.
    canvas.Paint(colour,
                 [&](double u, double v, double) { return u >= n[0] && u < n[2] && v >= n[1] && v < n[3]; });
  } else if ((kind == "disc" || kind == "halfdisc" || kind == "lowdisc") && need(3, 3)) {
    canvas.Paint(colour, [&](double, double v, double x) {
      if (kind == "halfdisc" && v > n[1]) return false;
      if (kind == "lowdisc" && v < n[1]) return false;
      // The centre's u is scaled by the aspect so that both distances are in flag heights;
      // otherwise the disc would come out as an ellipse.
      return std::hypot(x - n[0] * a, v - n[1]) <= n[2];
    });
  } else if (kind == "star" && need(3, 3)) {
    auto corners = StarCorners(n[0] * a, n[1], n[2]);
    canvas.Paint(colour, [&](double, double v, double x) { return InsidePolygon(x, v, corners); });
  } else if (kind == "hexagram" && need(3, 3)) {
    double cx = n[0] * a;
    double cy = n[1];
    double r = n[2];
    std::vector<std::pair<double, double>> up;
    std::vector<std::pair<double, double>> down;
    for (int i = 0; i < 3; ++i) {
      double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 3;
      up.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
      // The second triangle mirrors the first through the centre: their first corners are (cx, cy
      // - r) and (cx, cy + r).
      down.emplace_back(cx - r * std::cos(angle), cy - r * std::sin(angle));
    }
    canvas.Paint(colour, [&](double, double v, double x) {
      return InsidePolygon(x, v, up) || InsidePolygon(x, v, down);
    });
  } else if (kind == "diamond" && need(4, 4)) {
    canvas.Paint(colour, [&](double u, double v, double) {
      // n[2] and n[3] are half-diagonals, as fractions of the width and the height. A point at u =
      // n[0] + n[2], v = n[1] gives 1 + 0 and so lies just on the edge.
      return std::abs(u - n[0]) / n[2] + std::abs(v - n[1]) / n[3] <= 1;
    });
  } else if (kind == "plus" && need(1, 2)) {
    // The given length spans both arms, hence the half. Without one, 10 flag heights reach far
    // past the sides, which are 0.75 from the centre, so the cross runs to the edges.
    double arm = n.size() == 2 ? n[1] / 2 : 10;
    canvas.Paint(colour, [&](double, double v, double x) {
      double dx = std::abs(x - a / 2);
      double dy = std::abs(v - 0.5);
      return (dy <= n[0] / 2 && dx <= arm) || (dx <= n[0] / 2 && dy <= arm);
    });
  } else if (kind == "nordic" && need(1, 1)) {
    canvas.Paint(colour, [&](double, double v, double x) {
      return std::abs(v - 0.5) <= n[0] / 2 || std::abs(x - 0.36 * a) <= n[0] / 2;
    });
  } else if (kind == "saltire" && need(1, 1)) {
    canvas.Paint(colour, [&](double, double v, double x) {
      return NearLine(x, v, 0, 0, a, 1, n[0] / 2) || NearLine(x, v, 0, 1, a, 0, n[0] / 2);
    });
  } else if (kind == "diag" && need(1, 1)) {
    canvas.Paint(colour, [&](double, double v, double x) { return NearLine(x, v, 0, 1, a, 0, n[0] / 2); });
  } else if (kind == "diagr" && need(1, 1)) {
    canvas.Paint(colour, [&](double, double v, double x) { return NearLine(x, v, 0, 0, a, 1, n[0] / 2); });
  } else if (kind == "lowerright" && need(0, 0)) {
    canvas.Paint(colour, [](double u, double v, double) { return v > 1 - u; });
  } else if (kind == "lowerleft" && need(0, 0)) {
    canvas.Paint(colour, [](double u, double v, double) { return v > u; });
  } else if ((kind == "tri" || kind == "trir") && need(1, 1)) {
    canvas.Paint(colour, [&](double u, double v, double) {
      double from = kind == "tri" ? u : 1 - u;
      // The reach is n[0] at mid-height and shrinks to 0 at the top and bottom. With n[0] = 0.4
      // and v = 0.25 it is 0.4 * 0.5 = 0.2.
      return from <= n[0] * (1 - 2 * std::abs(v - 0.5));
    });
  } else {
    return fail("unknown step or wrong count of numbers");
  }
  return true;
}

// The design a code stands for, following "=XX" references.
std::string_view Resolve(std::string_view design) {
  // The limit of four hops ends references that form a circle. What is left then still begins with
  // "=", and an unknown target leaves an empty design; Render refuses both.
  for (int hops = 0; hops < 4 && design.starts_with("="); ++hops) {
    std::string_view target = design.substr(1);
    design = {};
    for (const auto& [code, other] : FlagDesigns()) {
      if (code == target) design = other;
    }
  }
  return design;
}

}  // namespace

bool FlagPictures::Render(std::string_view design, std::vector<unsigned char>* pixels, std::string& error) {
  design = Resolve(design);
  if (design.empty() || design.starts_with("=")) {
    error = "refers to no design";
    return false;
  }
  Canvas canvas(pixels);
  for (std::string_view step : Split(design, " | ")) {
    if (!PaintStep(canvas, step, error)) return false;
  }
  return true;
}

bool FlagPictures::Check(std::string& error) {
  for (const auto& [code, design] : FlagDesigns()) {
    std::string problem;
    if (!Render(design, nullptr, problem)) {
      error = "flag " + std::string(code) + ": " + problem;
      return false;
    }
    // The entry is built in place because its once_flag can be neither copied nor moved. A code
    // already present keeps its entry. The design stays a view of the text in FlagDesigns, which
    // must live as long as the map.
    pictures_.try_emplace(std::string(code), design);
  }
  return true;
}

const std::string* FlagPictures::Find(std::string_view code) const {
  auto found = pictures_.find(code);
  if (found == pictures_.end()) return nullptr;
  Picture& picture = found->second;
  // Threads asking for the same code wait here until the first has finished drawing; other codes
  // have their own flags and are not held up.
  std::call_once(picture.drawn, [&picture] {
    std::vector<unsigned char> pixels;
    std::string unused;
    Render(picture.design, &pixels, unused);  // the design passed Check
    // The lambda captures nothing, so that it converts to the plain function pointer the PNG
    // writer takes; the target string travels as the context. Appending works however many pieces
    // the data arrives in.
    auto append = [](void* context, void* data, int size) {
      static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                 static_cast<std::size_t>(size));
    };
    stbi_write_png_to_func(append, &picture.png, width, height, 3, pixels.data(), width * 3);
  });
  // The pointer stays valid as long as this object, because map entries do not move and none is
  // erased.
  return &picture.png;
}

std::string_view FlagPictures::PictureCode(std::string_view country) const {
  // A known code comes back as the caller's own view, so the result must not outlive the text
  // behind `country`.
  return pictures_.contains(country) ? country : neutralFlagCode;
}

}  // namespace dashra::score
