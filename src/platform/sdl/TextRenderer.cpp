/*
 * Turns a styled string into an RGBA image plus the placed pieces it consists of, and caches the
 * result under its text and style. Render looks in the cache and calls Build on a miss; EndFrame
 * advances the frame counter that ages entries out. Build strips colour tags, cuts the characters
 * into tokens, gives them fonts and directions, wraps and reorders them, then paints glyph
 * coverage into a float Layer that becomes bytes at the end. The stages hand on one token vector,
 * and later ones refer to tokens by index, so its order must hold once directions are settled.
 */
#include "platform/sdl/TextRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dashra {

namespace {

// One decoded character with the colour tag in force where it stood, so later steps no longer need
// the tag text.
struct CodePoint {
  char32_t value;
  int color;  // index into the tag colours; -1: untagged
};

enum class TokenKind { piece, space, newline };

// The unit of measuring, wrapping and drawing. Splitting fills in the characters, colour and kind;
// fonts, direction, script, width and level come from later stages of Build. Spaces and newlines
// keep an empty chars list.
struct Token {
  TokenKind kind = TokenKind::piece;
  std::string utf8;
  std::vector<char32_t> chars;
  int color = -1;
  int dir = 0;        // 0 neutral, 1 left to right, 2 right to left
  int letterDir = 0;  // the same, of its first letter (numbers run left to right but are weak)
  bool cjk = false;
  TTF_Font* font = nullptr;
  TTF_Font* outlineFont = nullptr;
  const FontFace* face = nullptr;
  std::string script = "Zyyy";
  int width = 0;
  int logical = 0;
  int level = 0;
};

// The lead byte tells the length and each further byte carries six bits. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Malformed bytes become U+FFFD, so any input lays out.
std::vector<char32_t> DecodeUtf8(const std::string& s, size_t from, size_t to) {
  std::vector<char32_t> out;
  size_t i = from;
  while (i < to) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: E2 shifted right by 4 is 14, so three bytes. A
    // stray continuation byte gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the range is malformed too, which keeps the reads below
    // inside it.
    if (len == 0 || i + len > to) {
      out.push_back(0xFFFD);
      // One byte is skipped, not the whole claimed length, so a valid character right after a bad
      // lead byte is still decoded.
      ++i;
      continue;
    }
    char32_t v = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) ok = false;
      v = (v << 6) | (d & 0x3F);
    }
    // Rejects values above the Unicode limit and the surrogate range, which are not characters
    // even when the bit pattern is well formed.
    if (!ok || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(v);
    i += static_cast<size_t>(len);
  }
  return out;
}

bool IsRtl(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Characters between which a line may break without a space (Chinese, Japanese).
bool IsCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Returns the Token::dir codes. Digits count as directional here, so callers that want letters
// alone must also ask IsNumber. Punctuation and marks are neutral unless they lie in a
// right-to-left range.
int StrongDirection(char32_t c) {
  hb_unicode_general_category_t cat = hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
  switch (cat) {
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER:
      return IsRtl(c) ? 2 : 1;
    default:
      return IsRtl(c) ? 2 : 0;
  }
}

bool IsNumber(char32_t c) {
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), c) ==
         HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER;
}

// Punctuation, digits, symbols and marks: characters that belong to no script of their own.
bool IsCommon(char32_t c) {
  hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), c);
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// The first character with a script of its own decides for the whole piece: "(abc" gives "Latn",
// while "12." has none and gives "Zyyy", the code for common characters.
std::string ScriptOf(const std::vector<char32_t>& chars) {
  for (char32_t c : chars) {
    if (IsCommon(c)) continue;
    hb_script_t s = hb_unicode_script(hb_unicode_funcs_get_default(), c);
    // hb_tag_to_string writes four characters and no terminator; the fifth zero ends the string.
    char tag[5] = {0, 0, 0, 0, 0};
    hb_tag_to_string(hb_script_to_iso15924_tag(s), tag);
    return tag;
  }
  return "Zyyy";
}

// Direction and script are state kept in the font object, which several tokens share. Call this
// right before each measuring or rendering of a piece, or the settings of the previous piece
// apply.
void Prepare(TTF_Font* font, const Token& t) {
  TTF_SetFontDirection(font, t.dir == 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, t.script.c_str());
}

struct Layer {
  int width, height;
  std::vector<float> rgba;  // straight colour, then alpha
  // Source-over blending on unpremultiplied colour. Half-covered white over opaque black gives
  // grey 0.5 with alpha 1; over an empty pixel it stays pure white with alpha 0.5. Skipping a <= 0
  // also keeps outA above zero for the divisions.
  void Over(int x, int y, float r, float g, float b, float a) {
    if (x < 0 || y < 0 || x >= width || y >= height || a <= 0) return;
    float* d = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    float outA = a + d[3] * (1 - a);
    d[0] = (r * a + d[0] * d[3] * (1 - a)) / outA;
    d[1] = (g * a + d[1] * d[3] * (1 - a)) / outA;
    d[2] = (b * a + d[2] * d[3] * (1 - a)) / outA;
    d[3] = outA;
  }
};

// Coverage of a rendered surface, drawn in `color(y)` with its top-left at (x, y).
template <class ColorAt>
void Blit(Layer& layer, SDL_Surface* s, int x0, int y0, ColorAt colorAt) {
  if (!s) return;
  SDL_Surface* conv = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!conv) return;
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so the row address is worked out in
    // bytes before the cast.
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
    Color c = colorAt(y0 + y);
    for (int x = 0; x < conv->w; ++x) {
      float a = static_cast<float>(row[x] >> 24) / 255.0f;
      if (a > 0) layer.Over(x0 + x, y0 + y, c.r, c.g, c.b, a * c.a);
    }
  }
  SDL_UnlockSurface(conv);
  // Frees the converted copy, but not when conv is the caller's own surface.
  if (conv != s) SDL_FreeSurface(conv);
}

}  // namespace

TextStyle TextStyle::Layout(const Text& label, float rectWidth, float scale) {
  TextStyle style;
  style.language = label.fontLanguage;
  style.slot = label.font;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
  style.outline = label.outline;
  style.alignment = label.alignment;
  style.wrapWidth = static_cast<int>(rectWidth * scale);
  return style;
}

// Accepts a name in any letter case, #rrggbb or #rrggbbaa, each optionally in matching quotes. On
// failure it returns false and leaves out untouched, and Build then shows the tag as text.
bool TextRenderer::ParseColor(const std::string& name, Color& out) {
  static const std::pair<const char*, unsigned> kNames[] = {
      {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
      {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
      {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
      {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
      {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
      {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00}};
  std::string n = name;
  if (n.size() >= 2 && (n.front() == '"' || n.front() == '\'') && n.back() == n.front())
    n = n.substr(1, n.size() - 2);
  auto channel = [](unsigned v, int shift) { return static_cast<float>((v >> shift) & 255) / 255.0f; };
  if (!n.empty() && n[0] == '#') {
    // Checking length and digits first means the number parsing below cannot throw. "#ff800080"
    // becomes red 1, green 0.502, blue 0 and alpha 0.502.
    if ((n.size() != 7 && n.size() != 9) || !std::all_of(n.begin() + 1, n.end(), [](char c) {
          return std::isxdigit(static_cast<unsigned char>(c));
        }))
      return false;
    unsigned v = static_cast<unsigned>(std::stoul(n.substr(1, 6), nullptr, 16));
    out = {channel(v, 16), channel(v, 8), channel(v, 0),
           n.size() == 9 ? std::stoi(n.substr(7, 2), nullptr, 16) / 255.0f : 1.0f};
    return true;
  }
  std::transform(n.begin(), n.end(), n.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (auto& [text, v] : kNames)
    if (n == text) {
      out = {channel(v, 16), channel(v, 8), channel(v, 0), 1};
      return true;
    }
  return false;
}

std::shared_ptr<const RenderedText> TextRenderer::Render(const std::string& text, const TextStyle& s) {
  // Channels enter the key as 0 to 255, so colours that round to the same step share one entry.
  auto q = [](float v) {
    return std::to_string(static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)));
  };
  std::string key = text;
  key += '\x1f';
  key += std::to_string(s.language) + "," + (s.slot == FontSlot::a ? "a" : "b") + "," +
         std::to_string(s.pixelSize) + "," + q(s.color.r) + "," + q(s.color.g) + "," + q(s.color.b) + "," +
         (s.useGradient ? "g" : "-") + q(s.gradientEnd.r) + "," + q(s.gradientEnd.g) + "," +
         q(s.gradientEnd.b) + "," + (s.outline ? "o" : "-") + "," +
         std::to_string(static_cast<int>(s.alignment)) + "," + std::to_string(s.wrapWidth);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    // Marks the entry as used in this frame, which is what EndFrame measures its age from.
    it->second.lastUsed = frame_;
    return it->second.value;
  }
  std::shared_ptr<const RenderedText> value = Build(text, s);
  cache_[key] = {value, frame_};
  ++rasterised_;
  return value;
}

void TextRenderer::EndFrame(int keepFrames) {
  ++frame_;
  // With keepFrames 2, an entry last used in frame 10 survives while the counter is 11 or 12 and
  // goes at 13. With 0 everything goes, since the counter has just moved on. Callers still holding
  // the shared pointer keep their text.
  std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > keepFrames; });
}

std::shared_ptr<RenderedText> TextRenderer::Build(const std::string& text, const TextStyle& style) {
  auto result = std::make_shared<RenderedText>();
  result->alignment = style.alignment;
  // Right-to-left languages read from the right edge: a label that starts at the left edge in
  // other languages starts at the right one. Centred and right-aligned labels stay as they are.
  if (FontLibrary::RightToLeft(style.language)) {
    // Alignments run in rows of three (left, centre, right), so a remainder of 0 is a left one and
    // adding 2 makes it the right one of the same row: 3 becomes 5.
    int a = static_cast<int>(style.alignment);
    if (a % 3 == 0) result->alignment = static_cast<TextAlignment>(a + 2);
  }
  // 1. Colour tags (nested), as Unity-style rich text: unknown tags stay visible as text.
  std::vector<Color> tagColors;
  // Holds indexes of the open tags, innermost last. tagColors itself never shrinks, so the indexes
  // stored in characters stay valid after a tag closes.
  std::vector<int> stack;
  std::vector<CodePoint> cps;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 7, "<color=") == 0) {
      size_t close = text.find('>', i);
      Color c;
      if (close != std::string::npos && ParseColor(text.substr(i + 7, close - i - 7), c)) {
        tagColors.push_back(c);
        stack.push_back(static_cast<int>(tagColors.size()) - 1);
        i = close + 1;
        continue;
      }
    }
    // A closing tag with nothing open falls through and is shown as text.
    if (text.compare(i, 8, "</color>") == 0 && !stack.empty()) {
      stack.pop_back();
      i += 8;
      continue;
    }
    // Searching from i + 1 takes a '<' that began no valid tag as plain text and guarantees
    // progress. Cutting at '<' cannot split a valid multi-byte character, whose bytes are all 0x80
    // or above.
    size_t next = text.find('<', i + 1);
    if (next == std::string::npos) next = text.size();
    for (char32_t c : DecodeUtf8(text, i, next)) cps.push_back({c, stack.empty() ? -1 : stack.back()});
    i = next;
  }

  // 2. Tokens: pieces of one colour and direction, spaces, line breaks; each CJK character alone.
  std::vector<Token> tokens;
  Token current;
  // Ends the piece being built and starts a fresh one. With nothing gathered it adds no token, so
  // it can be called freely.
  auto flush = [&] {
    if (!current.chars.empty()) tokens.push_back(std::move(current));
    current = Token();
  };
  for (const CodePoint& cp : cps) {
    char32_t c = cp.value;
    // Dropped, so "\r\n" yields a single line break.
    if (c == '\r') continue;
    if (c == '\n') {
      flush();
      Token br;
      br.kind = TokenKind::newline;
      tokens.push_back(br);
      continue;
    }
    if (c == ' ' || c == '\t') {
      flush();
      Token sp;
      sp.kind = TokenKind::space;
      sp.color = cp.color;
      tokens.push_back(sp);
      continue;
    }
    int dir = StrongDirection(c);
    if (IsCjk(c)) {
      flush();
      current.chars.push_back(c);
      AppendUtf8(current.utf8, c);
      current.color = cp.color;
      current.dir = dir;
      current.cjk = true;
      flush();
      continue;
    }
    // Neutral characters do not split a piece: in "ab.cd" the dot stays inside. A digit after a
    // Hebrew letter does split, as its direction differs.
    if (!current.chars.empty() &&
        (cp.color != current.color || (dir != 0 && current.dir != 0 && dir != current.dir)))
      flush();
    if (current.chars.empty()) current.color = cp.color;
    current.chars.push_back(c);
    AppendUtf8(current.utf8, c);
    // A piece that opens with punctuation takes the direction of its first directional character.
    if (current.dir == 0) current.dir = dir;
  }
  flush();

  // 3. Fonts: a piece splits where its characters need another font (the language's own first,
  //    then the others); punctuation, digits and marks stay with the letters beside them when
  //    those letters' font has them. A character no font has is counted and drawn as its
  //    neighbours' font draws it.
  const int outline = style.outline ? std::max(1, static_cast<int>(std::lround(style.pixelSize / 14.0))) : 0;
  // The fallbacks are opened only when a character needs them: each face opened at a size holds
  // its tables (megabytes for the CJK collections), and most texts never leave their own font.
  std::vector<const FontFace*> faces = fonts_.Fallbacks(style.language, style.slot);
  std::vector<TTF_Font*> open(faces.size(), nullptr);
  std::vector<bool> tried(faces.size(), false);
  // Opens face f on first use. A failed open is remembered as null and not tried again during this
  // Build.
  auto font = [&](int f) {
    const size_t k = static_cast<size_t>(f);
    if (!tried[k]) {
      open[k] = fonts_.Open(*faces[k], style.pixelSize);
      tried[k] = true;
    }
    return open[k];
  };
  // Face 0 must exist, so the fallback list may not be empty. If it does not open, the result
  // holds just the alignment and a count of the characters in the pieces, with no image.
  TTF_Font* primary = font(0);
  if (!primary) {
    for (const Token& t : tokens) result->missingGlyphs += static_cast<int>(t.chars.size());
    return result;
  }
  auto provides = [&](int f, char32_t c) { return font(f) && TTF_GlyphIsProvided32(font(f), c); };
  std::vector<Token> runs;
  for (Token& t : tokens) {
    if (t.kind != TokenKind::piece) {
      runs.push_back(std::move(t));
      continue;
    }
    const size_t n = t.chars.size();
    std::vector<int> fontOf(n, -1);
    // Letters come first, each taking the earliest face that has it, because the common characters
    // below choose by the fonts of their neighbours.
    for (size_t k = 0; k < n; ++k)
      if (!IsCommon(t.chars[k]))
        for (int f = 0; f < static_cast<int>(open.size()) && fontOf[k] < 0; ++f)
          if (provides(f, t.chars[k])) fontOf[k] = f;
    for (size_t k = 0; k < n; ++k) {  // common characters: the letters before them, else after
      if (!IsCommon(t.chars[k])) continue;
      int before = -1, after = -1;
      // Walks back to the nearest character with a font. Common characters already settled count
      // too, so a row of punctuation follows the letter before it.
      for (size_t b = k; b-- > 0 && before < 0;) before = fontOf[b];
      for (size_t a = k + 1; a < n && after < 0; ++a)
        if (!IsCommon(t.chars[a])) after = fontOf[a];
      if (before >= 0 && provides(before, t.chars[k]))
        fontOf[k] = before;
      else if (after >= 0 && provides(after, t.chars[k]))
        fontOf[k] = after;
      else
        for (int f = 0; f < static_cast<int>(open.size()) && fontOf[k] < 0; ++f)
          if (provides(f, t.chars[k])) fontOf[k] = f;
    }
    for (size_t k = 0; k < n; ++k)
      if (fontOf[k] < 0) {
        ++result->missingGlyphs;
        // The previous character already has a font by now, and face 0 is known to be open, so no
        // run ends up with a null font.
        fontOf[k] = k > 0 ? fontOf[k - 1] : 0;
      }
    for (size_t k = 0; k < n;) {
      // Cuts the piece into runs of one font. Direction is worked out again from the run's own
      // characters, since a run may hold only the neutral part of its piece.
      Token run;
      run.color = t.color;
      run.cjk = t.cjk;
      run.font = open[static_cast<size_t>(fontOf[k])];
      run.face = faces[static_cast<size_t>(fontOf[k])];
      for (; k < n && open[static_cast<size_t>(fontOf[k])] == run.font; ++k) {
        run.chars.push_back(t.chars[k]);
        AppendUtf8(run.utf8, t.chars[k]);
        if (run.dir == 0) run.dir = StrongDirection(t.chars[k]);
        // "2024" gets a direction but no letterDir, so a paragraph that starts with it and goes on
        // in Hebrew still runs right to left.
        if (run.letterDir == 0 && !IsNumber(t.chars[k])) run.letterDir = StrongDirection(t.chars[k]);
      }
      runs.push_back(std::move(run));
    }
  }
  tokens = std::move(runs);

  // 4. Directions: each paragraph (the text between line breaks) runs the way of its first letter
  //    (numbers do not decide), or of the language when it has no letter. A neutral piece takes
  //    the direction of the pieces around it in its paragraph when they agree, else the
  //    paragraph's.
  const int languageDirection = FontLibrary::RightToLeft(style.language) ? 2 : 1;
  std::vector<int> paragraphs;  // direction per paragraph
  std::vector<size_t> paragraphOf(tokens.size());
  // The extra turn at k == tokens.size() closes the last paragraph, so even empty text has one. A
  // newline belongs to the paragraph it ends: for A, newline, B, paragraphOf is 0, 0, 1.
  for (size_t k = 0, start = 0; k <= tokens.size(); ++k) {
    if (k < tokens.size() && tokens[k].kind != TokenKind::newline) continue;
    int direction = languageDirection;
    for (size_t m = start; m < k; ++m)
      if (tokens[m].kind == TokenKind::piece && tokens[m].letterDir != 0) {
        direction = tokens[m].letterDir;
        break;
      }
    for (size_t m = start; m < std::min(k + 1, tokens.size()); ++m) paragraphOf[m] = paragraphs.size();
    paragraphs.push_back(direction);
    start = k + 1;
  }
  result->rightToLeft = paragraphs.front() == 2;
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    // Drawing finds the token again by this index, so tokens must not be moved, added or removed
    // from here on.
    t.logical = static_cast<int>(k);
    if (t.kind != TokenKind::piece || t.dir != 0) continue;
    int before = 0, after = 0;
    // Directions are written in place, so a neutral piece settled earlier in this loop already
    // counts as a neighbour.
    for (size_t b = k; b-- > 0 && tokens[b].kind != TokenKind::newline;)
      if (tokens[b].kind == TokenKind::piece && tokens[b].dir != 0) {
        before = tokens[b].dir;
        break;
      }
    for (size_t a = k + 1; a < tokens.size() && tokens[a].kind != TokenKind::newline; ++a)
      if (tokens[a].kind == TokenKind::piece && tokens[a].dir != 0) {
        after = tokens[a].dir;
        break;
      }
    t.dir = (before != 0 && before == after) ? before : paragraphs[paragraphOf[k]];
  }

  // Widths, as each piece is shaped.
  int spaceWidth = 0, h = 0;
  TTF_SizeUTF8(primary, " ", &spaceWidth, &h);
  // Fonts that set the line metrics. The primary one is there from the start, so text without
  // pieces still gets a line height.
  std::vector<TTF_Font*> used{primary};
  for (Token& t : tokens) {
    if (t.kind == TokenKind::space) t.width = spaceWidth;
    if (t.kind != TokenKind::piece) continue;
    t.script = ScriptOf(t.chars);
    if (std::find(used.begin(), used.end(), t.font) == used.end()) used.push_back(t.font);
    Prepare(t.font, t);
    TTF_SizeUTF8(t.font, t.utf8.c_str(), &t.width, &h);
    // The outline needs its own font object at the same size. If it does not open, the piece is
    // drawn without an outline.
    if (outline > 0) t.outlineFont = fonts_.Open(*t.face, style.pixelSize, outline);
  }

  // 5. Lines: greedy wrapping at spaces and between CJK characters.
  std::vector<std::vector<int>> lines(1);
  std::vector<int> lineDirection{paragraphs.front()};
  int lineWidth = 0;
  // Neighbouring pieces that differ only in colour or font are not a break, so a word with one
  // coloured half stays whole.
  auto breakBetween = [&](size_t a, size_t b) { return tokens[a].cjk || tokens[b].cjk; };
  // Trailing spaces would widen the line and push centred or right-aligned text off its place.
  auto trimLine = [&](std::vector<int>& line) {
    while (!line.empty() && tokens[static_cast<size_t>(line.back())].kind == TokenKind::space)
      line.pop_back();
  };
  for (size_t k = 0; k < tokens.size();) {
    Token& t = tokens[k];
    if (t.kind == TokenKind::newline) {
      trimLine(lines.back());
      lines.emplace_back();
      // The paragraph after a newline exists even when the text ends there, because the loop above
      // closes one at the end.
      lineDirection.push_back(paragraphs[paragraphOf[k] + 1]);
      lineWidth = 0;
      ++k;
      continue;
    }
    if (t.kind == TokenKind::space) {
      lines.back().push_back(static_cast<int>(k));
      lineWidth += t.width;
      ++k;
      continue;
    }
    size_t end = k;
    int wordWidth = 0;
    do {
      wordWidth += tokens[end].width;
      ++end;
    } while (end < tokens.size() && tokens[end].kind == TokenKind::piece && !breakBetween(end - 1, end));
    // A word wider than the limit stays on a line that has no piece yet; breaking there would
    // leave an empty line and gain no room.
    bool hasPiece = std::any_of(lines.back().begin(), lines.back().end(), [&](int x) {
      return tokens[static_cast<size_t>(x)].kind == TokenKind::piece;
    });
    // With a limit of 100, a line at 65 including its space and a word of 40 make 105, so the word
    // moves down. A limit of 0 or less turns wrapping off.
    if (style.wrapWidth > 0 && hasPiece && lineWidth + wordWidth > style.wrapWidth) {
      trimLine(lines.back());
      lines.emplace_back();
      // A wrapped line continues its paragraph, so it keeps the direction of the line above.
      lineDirection.push_back(lineDirection.back());
      lineWidth = 0;
    }
    for (size_t w = k; w < end; ++w) lines.back().push_back(static_cast<int>(w));
    lineWidth += wordWidth;
    k = end;
  }
  trimLine(lines.back());

  // 6. Visual order per line (bidi levels: right-to-left pieces odd, left-to-right in a
  //    right-to-left paragraph 2), then positions.
  int maxWidth = 0;
  std::vector<std::vector<int>> visual;
  for (size_t l = 0; l < lines.size(); ++l) {
    std::vector<int>& line = lines[l];
    const int paraLevel = lineDirection[l] == 2 ? 1 : 0;
    for (size_t k = 0; k < line.size(); ++k) {
      Token& t = tokens[static_cast<size_t>(line[k])];
      if (t.kind == TokenKind::piece) t.level = t.dir == 2 ? 1 : paraLevel == 1 ? 2 : 0;
    }
    // Spaces come second because they copy the level of the pieces around them. Between two
    // English words in a Hebrew line a space gets 2 and turns with them; at a line's edge it gets
    // the paragraph's level.
    for (size_t k = 0; k < line.size(); ++k) {
      Token& t = tokens[static_cast<size_t>(line[k])];
      if (t.kind != TokenKind::space) continue;
      int before = -1, after = -1;
      for (size_t b = k; b-- > 0;)
        if (tokens[static_cast<size_t>(line[b])].kind == TokenKind::piece) {
          before = tokens[static_cast<size_t>(line[b])].level;
          break;
        }
      for (size_t a = k + 1; a < line.size(); ++a)
        if (tokens[static_cast<size_t>(line[a])].kind == TokenKind::piece) {
          after = tokens[static_cast<size_t>(line[a])].level;
          break;
        }
      t.level = (before >= 0 && before == after) ? before : paraLevel;
    }
    std::vector<int> order = line;
    int maxLevel = 0;
    for (int idx : order) maxLevel = std::max(maxLevel, tokens[static_cast<size_t>(idx)].level);
    // Reverses each stretch at or above the level, highest first. In a right-to-left line H1 abc
    // def H2, with levels 1 2 2 1, level 2 gives H1 def abc H2 and level 1 then H2 abc def H1: the
    // Hebrew runs leftwards and the English still reads in order.
    for (int level = maxLevel; level >= 1; --level)
      for (size_t a = 0; a < order.size();) {
        if (tokens[static_cast<size_t>(order[a])].level < level) {
          ++a;
          continue;
        }
        size_t b = a;
        while (b < order.size() && tokens[static_cast<size_t>(order[b])].level >= level) ++b;
        std::reverse(order.begin() + static_cast<long>(a), order.begin() + static_cast<long>(b));
        a = b;
      }
    int w = 0;
    for (int idx : order) w += tokens[static_cast<size_t>(idx)].width;
    result->lineWidths.push_back(w);
    maxWidth = std::max(maxWidth, w);
    visual.push_back(std::move(order));
  }
  result->lines = static_cast<int>(visual.size());

  int ascent = 0, descent = 0, skip = 0;
  // The tallest values over all fonts used give every line the same spacing. Descent lies below
  // the baseline and is negative, hence the minimum.
  for (TTF_Font* f : used) {
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::min(descent, TTF_FontDescent(f));
    skip = std::max(skip, TTF_FontLineSkip(f));
  }
  result->lineHeight = skip;
  // Nothing to draw, as for empty text: the line count, widths and height are set, but there are
  // no pieces and no image.
  if (maxWidth == 0) return result;

  // Room for the outline on each side plus one spare pixel.
  const int pad = outline + 1;
  // With pad 3, ascent 20, descent -5, skip 26 and two lines, the height is 6 + 25 + 26 = 57.
  Layer layer{maxWidth + pad * 2, pad * 2 + ascent - descent + (result->lines - 1) * skip, {}};
  layer.rgba.assign(static_cast<size_t>(layer.width) * layer.height * 4, 0.0f);
  const int column = static_cast<int>(result->alignment) % 3;  // left, centre, right
  const bool left = column == 0, right = column == 2;
  for (size_t l = 0; l < visual.size(); ++l) {
    int lw = result->lineWidths[l];
    // Lines are aligned within the widest one, not the wrap width. A line of 60 in a maximum of
    // 100 starts 0, 20 or 40 pixels past the padding.
    int x = pad + (left ? 0 : right ? maxWidth - lw : (maxWidth - lw) / 2);
    for (int idx : visual[l]) {
      Token& t = tokens[static_cast<size_t>(idx)];
      // Spaces make no piece and just move x on.
      if (t.kind == TokenKind::piece) {
        TextPiece p;
        p.text = t.utf8;
        p.logicalIndex = t.logical;
        p.line = static_cast<int>(l);
        p.x = x;
        p.width = t.width;
        p.rightToLeft = t.dir == 2;
        p.color = t.color >= 0 ? tagColors[static_cast<size_t>(t.color)] : style.color;
        result->pieces.push_back(p);
      }
      x += t.width;
    }
  }
  // 7. Rasterise: the outlines of every piece first, then the fills over them.
  const float height = static_cast<float>(layer.height);
  const Color outlineColor{0.08f, 0.06f, 0.12f, 0.9f};
  // Two passes, because an outline drawn after a neighbour's fill would cover its edge. Without an
  // outline the loop starts at the fill pass.
  for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass)
    for (const TextPiece& p : result->pieces) {
      const Token& t = tokens[static_cast<size_t>(p.logicalIndex)];
      TTF_Font* f = pass == 0 ? t.outlineFont : t.font;
      if (!f) continue;
      Prepare(f, t);
      // White is arbitrary, since Blit reads nothing but the alpha.
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, t.utf8.c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      // Puts all fonts of a line on one baseline: with a line ascent of 20, a font of ascent 16
      // starts 4 pixels lower. The outlined surface is larger by the outline on each side, so it
      // moves up and left by that much.
      int top = pad + ascent + p.line * skip - TTF_FontAscent(t.font) - (pass == 0 ? outline : 0);
      int x = p.x - (pass == 0 ? outline : 0);
      if (pass == 0) {
        Blit(layer, s, x, top, [&](int) { return outlineColor; });
      } else if (t.color >= 0 || !style.useGradient) {
        Color c = p.color;
        c.a = 1;
        Blit(layer, s, x, top, [&](int) { return c; });
      } else {
        Blit(layer, s, x, top, [&](int y) {
          // The gradient runs over the height of the whole image, padding and all lines included,
          // and does not restart on each line.
          Color c = Color::Lerp(style.color, style.gradientEnd, static_cast<float>(y) / height);
          c.a = 1;
          return c;
        });
      }
      SDL_FreeSurface(s);
    }
  Texture& img = result->image;
  img.width = layer.width;
  img.height = layer.height;
  img.rgba.resize(layer.rgba.size());
  // Clamping keeps rounding errors in the blended floats from wrapping around in the byte; 0.5
  // becomes 128.
  for (size_t k = 0; k < layer.rgba.size(); ++k)
    img.rgba[k] = static_cast<std::uint8_t>(std::lround(std::clamp(layer.rgba[k], 0.0f, 1.0f) * 255));
  return result;
}

}  // namespace dashra
