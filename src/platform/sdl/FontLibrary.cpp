/*
 * Finds a font file for each language and weight through fontconfig and opens them on demand with
 * SDL_ttf. Init must run first: it fills faces_, which Face and Fallbacks read, and Open returns
 * nullptr before it. Opened fonts stay in fonts_ until the destructor, so callers borrow the
 * pointers and must not close them.
 */
#include "platform/sdl/FontLibrary.hpp"

#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/engine/Log.hpp"

namespace dashra {

namespace {

// Families per language, best first; the first one installed is used. Arabic takes the UI cut of
// Noto Sans Arabic, whose line height matches Noto Sans (the plain cut's is half again as tall, so
// two lines of Arabic would not fit where two lines of any other language do).
std::vector<std::string> Families(int language) {
  switch (language) {
    case 6:
      return {"Noto Sans Arabic UI", "Noto Sans Arabic"};
    case 7:
      return {"Noto Sans CJK JP"};
    case 8:
      return {"Noto Sans CJK KR"};
    case 9:
      return {"Noto Sans CJK SC"};
    default:
      return {"Noto Sans"};
  }
}

// The face fontconfig finds for a family; `exact` tells whether it is that family.
FontFace Lookup(const std::string& family, bool bold, bool& exact) {
  FontFace face;
  face.family = family;
  exact = false;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  // Applies the font configuration and fills in defaults, which FcFontMatch expects to have been
  // done.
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
    // fontconfig returns its closest font even when the family is absent, so only comparing names
    // reveals a substitute.
    exact = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
            family == reinterpret_cast<const char*>(found);
    // face.file already holds a copy; the string that file points to belongs to match.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return face;
}

// The first installed family of a language, else what fontconfig offers for the first.
FontFace LookupLanguage(int language, bool bold) {
  // Language 6 without the UI cut gets plain Noto Sans Arabic; with neither installed it gets the
  // substitute offered for the UI cut.
  std::vector<std::string> families = Families(language);
  FontFace first;
  for (size_t k = 0; k < families.size(); ++k) {
    bool exact = false;
    FontFace face = Lookup(families[k], bold, exact);
    if (exact) return face;
    if (k == 0) first = face;
  }
  LogError("fonts", "'" + families.front() + "' is not installed; using " + first.file);
  return first;
}

}  // namespace

FontLibrary::~FontLibrary() {
  // Fonts must be closed while SDL_ttf is still running.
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
  // Languages sharing a first family share one lookup per weight: 22 table entries need 10
  // lookups, and a missing family is logged once per weight.
  std::map<std::pair<std::string, bool>, FontFace> seen;
  for (int lang = 0; lang < kLanguages; ++lang)
    for (int slot = 0; slot < 2; ++slot) {
      auto key = std::make_pair(Families(lang).front(), slot == 0);
      if (!seen.count(key)) seen[key] = LookupLanguage(lang, slot == 0);
      faces_[lang][slot] = seen[key];
      if (faces_[lang][slot].file.empty()) error = "no font file for '" + key.first + "'";
    }
  return true;
}

bool FontLibrary::RightToLeft(int language) {
  return language == 6;
}

const FontFace& FontLibrary::Face(int language, FontSlot slot) const {
  if (language < 0 || language >= kLanguages) language = 0;
  return faces_[language][slot == FontSlot::a ? 0 : 1];
}

std::vector<const FontFace*> FontLibrary::Fallbacks(int language, FontSlot slot) const {
  // The pointers lead into faces_, so they are valid only while the library lives.
  std::vector<const FontFace*> out{&Face(language, slot)};
  for (int lang = 0; lang < kLanguages; ++lang) {
    const FontFace* f = &Face(lang, slot);
    // A face counts as a repeat only if file and index agree, since a collection holds several
    // faces in one file. Noto Sans serves seven languages but is listed once.
    if (std::none_of(out.begin(), out.end(),
                     [&](const FontFace* o) { return o->file == f->file && o->index == f->index; }))
      out.push_back(f);
  }
  return out;
}

TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize, int outline) {
  if (face.file.empty() || !initialised_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  // The clamped size goes into the key, so sizes 2 and 4 share one font; the outline does too
  // because it is set on the font itself.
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
  // A failed open is stored as nullptr too, so it is logged once and not tried again.
  fonts_[key] = font;
  return font;
}

}  // namespace dashra
