#pragma once
// The characters-and-boards screen: a tab per catalogue, a tile per character or board, the one
// previewed standing (or riding) on a turntable in front of the screen's camera with its
// description, and the button that buys it (its price), selects it ("UNLOCKED") or shows it is the
// one in use ("SELECTED"). Buying needs the coins shown; without them the button says so in red
// for a second. Purchases and choices are written to the profile at once; the menu's stage shows
// the choice when the player goes back.

#include <string>
#include <vector>

#include "core/ScreenPage.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "progression/ListCharacterUse.hpp"

namespace dashra {

class EffectUpScore;
class HeroController;
class Image;
class Node;
class RotateZModels;
class Text;

class PageConstructHero : public ComponentOf<PageConstructHero>, public ScreenPage {
 public:
  static constexpr float timeShowError = 1.0f;  // seconds
  static constexpr float tileStep = 120;        // reference pixels from one tile to the next

  Node* screen = nullptr;  // the container: labels are found in it by name
  Node *panelBuyHero = nullptr, *panelBuySkis = nullptr;
  Node *contentHero = nullptr, *contentSkis = nullptr;    // the tile lists' content
  Node *itemTempHero = nullptr, *itemTempSkis = nullptr;  // tile templates (hidden)
  Node* pointShowHero = nullptr;                          // the turntable the preview stands on
  Text *textValueHero = nullptr, *textValueSkis = nullptr, *textNoteHero = nullptr, *textNoteSkis = nullptr;
  Text *textCoin = nullptr, *textKey = nullptr;
  Image* iconHeroSale = nullptr;
  std::vector<ListCharacterUse::TileColours> tileHero, tileSkis;  // per catalogue entry
  EffectUpScore* textHighScore = nullptr;
  Color colorError{1, 0.29f, 0.36f, 1};
  Vector3 angleShowHero{0, 180, 0}, angleShowSkis{20, 180, 0};  // the preview faces the camera
  // The tiles' thumbnails: each model stands in a space of its own, seen by a small camera of its
  // own (see ModelView); characters face it, boards are tilted towards it and spin.
  Vector3 pointShowThumHero{0, 0, 0}, pointShowThumSkis{0, 0, 0};
  float scaleShowThumHero = 1, scaleShowThumSkis = 1.1f;
  Vector3 angleShowThumHero{0, 180, 0}, angleShowThumSkis{50, -215, -10};
  Vector3 viewThumHero{0, 1.75f, -6.8f}, viewThumSkis{0, 0, -6};  // the cameras, looking along +z
  float speedThumSkis = 90;                                      // degrees per second

  std::string codeHeroChoose = "001", codeSkisChoose = "001";
  int indexChooseHero = 0, indexChooseSkis = 0;
  Node* heroChooseShow = nullptr;
  bool showErrorHero = false, showErrorSkis = false;
  std::string valueOriginButBuyHero = "10000", valueOriginButBuySkis = "10000";
  Color colorOriginButBuyHero, colorOriginButBuySkis;

  void CallStart() override;
  void ButtonBuyHeroClick(bool playAudio);
  void ButtonBuySkisClick(bool playAudio);
  void ButtonHeroClick(const std::string& codeHero);
  void ButtonSkisClick(const std::string& codeSkis);
  void ButtonCoinHeroClick();
  void ButtonCoinSkisClick();
  void LoadHeroChoose();
  void LoadSkisChoose();
  void LoadListHero();
  void LoadListSkis();
  void ShowMessageErrorHero(const std::string& textError);
  void ShowMessageErrorSkis(const std::string& textError);
  void ResetValueOriginHero();
  void ResetValueOriginSkis();
  void ChangeAllLanguage();

  void FixedUpdate() override;
  void OnDisable() override;

 private:
  // The character or board previewed, from the catalogue (the first entry for an unknown code).
  Node* HeroTemplate(const std::string& code, int* index = nullptr) const;
  Node* SkisTemplate(const std::string& code, int* index = nullptr) const;
  void StartTiles(Node* content, bool heroes);
  void AddNextTile(bool heroes);
  void AddThumbnail(Node& tile, const Node& entry, bool heroes);
  void ShowPreview(Node* hero, Vector3 angle);
  void RefreshTileStates();
  void ClearPreview();

  bool buildingHeroes_ = false, buildingSkis_ = false;
  size_t nextTile_ = 0;
};

}  // namespace dashra
