#pragma once
// The fonts of the eleven languages, found with fontconfig among Debian's Noto fonts, and opened
// with SDL_ttf (HarfBuzz shaping) at the pixel sizes asked for. Slot A is bold, slot B regular.
//   languages 0-5 and 10 (Latin, Cyrillic, Vietnamese): Noto Sans
//   6 (Arabic): Noto Sans Arabic UI (else Noto Sans Arabic)
//   7 Japanese, 8 Korean, 9 Chinese: Noto Sans CJK JP / KR / SC
// Works without a display (text is rasterised on the CPU).

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Text.hpp"

typedef struct _TTF_Font TTF_Font;

namespace dashra {

struct FontFace {
  std::string family;  // what was asked for
  std::string file;    // what fontconfig found ("" when nothing usable)
  int index = 0;       // face inside a collection (.ttc)
  bool operator<(const FontFace& o) const { return file < o.file || (file == o.file && index < o.index); }
};

class FontLibrary {
 public:
  static constexpr int kLanguages = 11;
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Initialises SDL_ttf and looks up every face. False when the text engine cannot start; missing
  // fonts are reported in `error` but do not fail (texts then fall back to what fontconfig offers).
  bool Init(std::string& error);
  // Whether a language is written from right to left (Arabic).
  static bool RightToLeft(int language);
  // Languages out of range use language 0.
  const FontFace& Face(int language, FontSlot slot) const;
  // Distinct faces of a slot, the language's own first: tried in order for characters its font lacks.
  std::vector<const FontFace*> Fallbacks(int language, FontSlot slot) const;
  // An open font (cached); nullptr when the file cannot be opened.
  TTF_Font* Open(const FontFace& face, int pixelSize, int outline = 0);
  size_t OpenFonts() const { return fonts_.size(); }

 private:
  bool initialised_ = false;
  FontFace faces_[kLanguages][2];
  std::map<std::string, TTF_Font*> fonts_;
};

}  // namespace dashra
