#include "platform/sdl/FontLibrary.hpp"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/engine/Log.hpp"

namespace dashra {

namespace {

const char* Family(int language) {
  switch (language) {
    case 6:
      return "Noto Sans Arabic";
    case 7:
      return "Noto Sans CJK JP";
    case 8:
      return "Noto Sans CJK KR";
    case 9:
      return "Noto Sans CJK SC";
    default:
      return "Noto Sans";
  }
}

FontFace Lookup(const std::string& family, bool bold) {
  FontFace face;
  face.family = family;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
      face.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    FcChar8* found = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
        family != reinterpret_cast<const char*>(found))
      LogError("fonts", "'" + family + "' is not installed; using " + reinterpret_cast<const char*>(found));
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return face;
}

}  // namespace

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (initialised_) TTF_Quit();
}

bool FontLibrary::Init(std::string& error) {
  if (!initialised_) {
    if (TTF_Init() != 0) {
      error = std::string("SDL_ttf: ") + TTF_GetError();
      return false;
    }
    initialised_ = true;
  }
  if (!FcInit()) error = "fontconfig could not start";
  std::map<std::pair<std::string, bool>, FontFace> seen;
  for (int lang = 0; lang < kLanguages; ++lang)
    for (int slot = 0; slot < 2; ++slot) {
      auto key = std::make_pair(std::string(Family(lang)), slot == 0);
      if (!seen.count(key)) seen[key] = Lookup(key.first, key.second);
      faces_[lang][slot] = seen[key];
      if (faces_[lang][slot].file.empty()) error = "no font file for '" + key.first + "'";
    }
  return true;
}

const FontFace& FontLibrary::Face(int language, FontSlot slot) const {
  if (language < 0 || language >= kLanguages) language = 0;
  return faces_[language][slot == FontSlot::a ? 0 : 1];
}

std::vector<const FontFace*> FontLibrary::Fallbacks(int language, FontSlot slot) const {
  std::vector<const FontFace*> out{&Face(language, slot)};
  for (int lang = 0; lang < kLanguages; ++lang) {
    const FontFace* f = &Face(lang, slot);
    if (std::none_of(out.begin(), out.end(),
                     [&](const FontFace* o) { return o->file == f->file && o->index == f->index; }))
      out.push_back(f);
  }
  return out;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize, int outline) {
  if (face.file.empty() || !initialised_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  std::string key = face.file + "#" + std::to_string(face.index) + "#" + std::to_string(pixelSize) + "#" +
                    std::to_string(outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
  if (!font) {
    LogError("fonts", "cannot open " + face.file + ": " + TTF_GetError());
  } else {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
  }
  fonts_[key] = font;
  return font;
}

}  // namespace dashra
