/*
 * Drives the two shop tabs from the catalogues and the profile values held in Modules. CallStart
 * copies the codes in use into the previewed codes and opens the character tab; opening a tab
 * starts its tile list and loads its preview. Tiles are then added one per FixedUpdate, and a tap
 * on one changes only the previewed code. The buy button works on that previewed code, pays if the
 * item is not owned, saves, and refreshes the state text of the tiles. A refusal borrows the
 * button's label for a moment, then the saved text and colour are put back.
 */
#include "screens/PageConstructHero.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameLayers.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/ModelView.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/ScrollRect.hpp"
#include "platform/engine/Text.hpp"
#include "progression/CatalogueChoice.hpp"
#include "progression/SaveLoadData.hpp"
#include "progression/SkisInformation.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/ChangeImageClick.hpp"
#include "screens/EffectUpScore.hpp"
#include "world/RotateZModels.hpp"

namespace dashra {

namespace {

// Gives null when the starting node, the named node or its Text is missing, so callers can chain
// lookups and test once.
Text* LabelIn(Node* from, const std::string& name) {
  Node* n = from ? from->Find(name) : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

Image* ImageIn(Node* from, const std::string& name) {
  Node* n = from ? from->Find(name) : nullptr;
  return n ? n->GetComponent<Image>() : nullptr;
}

// Exact match on the code: "1" does not count as "001".
bool Owns(const StringList& owned, const std::string& code) {
  return std::find(owned.begin(), owned.end(), code) != owned.end();
}

// The name on a tile: the first line of the item's description card, without its "Name:" label.
// The label ends in ": " ("Nom : " in French) or, in Japanese and Chinese, in the full-width colon
// with no space ("名前："); it is short, so a colon further on is part of the name.
std::string TileName(const std::string& key, int note) {
  // Worked through: from "Name: Max" and further lines, the cut at the line break leaves "Name:
  // Max"; ": " is found at byte 4, below 12, and the result starts at byte 6, "Max". A card with
  // no line break is kept whole, because substr accepts npos as its length. A first colon at byte
  // 12 or later is not taken for a label.
  std::string card = AllLanguages::GetItem(key, note, Modules::indexLanguage);
  card = card.substr(0, card.find('\n'));
  constexpr size_t kLongestLabel = 12;  // bytes
  for (const std::string_view end : {std::string_view(": "), std::string_view("\uFF1A")})
    if (const size_t colon = card.find(end); colon != std::string::npos && colon < kLongestLabel)
      return card.substr(colon + end.size());
  return card;
}

// What the buy/select button and a tile say about an item: in use, owned, or its price.
std::string StateText(const std::string& code, const std::string& inUse, const StringList& owned,
                      float price) {
  // The item in use is normally in the owned list as well, so this test has to come before the
  // ownership test or "selected" would not appear.
  if (code == inUse) return AllLanguages::Get("heroSelected", Modules::indexLanguage);
  if (Owns(owned, code)) return AllLanguages::Get("heroUnlocked", Modules::indexLanguage);
  // Written as bare digits, without separators or a currency sign: ShowCoinFor recognises a price
  // by that, and the buy buttons parse the label back to a number. 2500.0 becomes "2500".
  return std::to_string(static_cast<long long>(std::llround(price)));
}

// The coin beside a button's label shows only when the label is a price.
void ShowCoinFor(Text* label) {
  // The coin is looked up as a sibling of the label, so a label without a parent has none to
  // switch.
  if (!label || !label->GetNode().Parent()) return;
  if (Node* coin = label->GetNode().Parent()->Find("CoinIcon"))
    coin->SetActive(!label->text.empty() && label->text.find_first_not_of("0123456789") == std::string::npos);
}

// An item without a badge still gets a sprite name, but is drawn fully transparent. Tinting back
// to white matters because the preview's badge is reused from one item to the next.
void SetBadge(Image* badge, const std::string& sprite) {
  if (!badge) return;
  badge->sprite = sprite.empty() ? "star" : sprite;
  badge->color = sprite.empty() ? Color::Clear() : Color::White();
}

}  // namespace

// A code that is not in the catalogue falls back to the first entry, so callers that need the real
// code read it from the returned node. The result is the catalogue's own node, to be cloned for
// display and not altered.
Node* PageConstructHero::HeroTemplate(const std::string& code, int* index) const {
  return ChosenOrFirst(Modules::listHeroUse, code, index);
}

Node* PageConstructHero::SkisTemplate(const std::string& code, int* index) const {
  return ChosenOrFirst(Modules::listSkisUse, code, index);
}

// Runs on each visit and puts the page back to the profile's state: whatever was only previewed
// last time is forgotten.
void PageConstructHero::CallStart() {
  ChangeAllLanguage();
  // A refusal still shown from the last visit is over.
  CancelInvoke();
  if (showErrorHero) ResetValueOriginHero();
  if (showErrorSkis) ResetValueOriginSkis();
  // Read only after a leftover refusal has been reset above. Taken earlier, the error colour would
  // be stored as the normal one and the label would stay red.
  if (textValueHero) colorOriginButBuyHero = textValueHero->color;
  if (textValueSkis) colorOriginButBuySkis = textValueSkis->color;
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  // From here on the previewed codes and the codes in use are separate; tiles change the former,
  // the buy buttons the latter.
  codeHeroChoose = Modules::codeHeroUse;
  codeSkisChoose = Modules::codeSkisUse;
  if (textHighScore) textHighScore->StartEffect(std::llround(Modules::totalScore));
  // Opens the character tab without the click sound, which also starts its tiles and builds the
  // preview.
  ButtonBuyHeroClick(false);
}

void PageConstructHero::ChangeAllLanguage() {
  AllLanguages::Show(LabelIn(screen, "textButPlay"), "menuPlay");
  for (const char* name : {"textTabHero", "textTitleHero"})
    AllLanguages::Show(LabelIn(screen, name), "heroCharacters");
  for (const char* name : {"textTabSkis", "textTitleSkis"})
    AllLanguages::Show(LabelIn(screen, name), "heroHoverboard");
  // Only the font and its language are set here. The words of these labels depend on the previewed
  // item and are written by LoadHeroChoose and LoadSkisChoose.
  for (Text* note : {textNoteHero, textNoteSkis})
    if (note) {
      note->font = FontSlot::b;
      note->fontLanguage = Modules::indexLanguage;
    }
  for (Text* value : {textValueHero, textValueSkis})
    if (value) {
      value->font = FontSlot::a;
      value->fontLanguage = Modules::indexLanguage;
    }
}

// The tiles are only scheduled by LoadListHero and appear over the following fixed steps, while
// the preview is complete when this returns.
void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (panelBuyHero) panelBuyHero->SetActive(true);
  if (panelBuySkis) panelBuySkis->SetActive(false);
  LoadListHero();
  LoadHeroChoose();
}

// Starting this list also ends a character list still being built, since both share one tile
// counter. Going back to the other tab builds that list afresh.
void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
  if (playAudio) Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (panelBuyHero) panelBuyHero->SetActive(false);
  if (panelBuySkis) panelBuySkis->SetActive(true);
  LoadListSkis();
  LoadSkisChoose();
}

// Destroys at once rather than at the end of the frame, so the old model is gone before
// ShowPreview puts the next one on the same spot.
void PageConstructHero::ClearPreview() {
  if (heroChooseShow) GetScene().DestroyImmediate(heroChooseShow);
  heroChooseShow = nullptr;
}

void PageConstructHero::OnDisable() {
  // The preview exists only while the screen is shown (destroyed at the end of the frame: the
  // screen is being hidden now).
  if (heroChooseShow) GetScene().Destroy(heroChooseShow);
  // Forgetting the pointer keeps the next ClearPreview from destroying the same node again.
  heroChooseShow = nullptr;
  // A list cut off halfway is not resumed; StartTiles empties it and begins again at the next
  // visit.
  buildingHeroes_ = buildingSkis_ = false;
}

// Replaces the model on the turntable. The old one goes first in any case, so a missing template
// or turntable leaves heroChooseShow null, which both callers check before using it.
void PageConstructHero::ShowPreview(Node* hero, Vector3 angle) {
  ClearPreview();
  if (!hero || !pointShowHero) return;
  RotateZModels* turntable = pointShowHero->GetComponent<RotateZModels>();
  // The turntable stands still while the clone is placed and turned to its starting angle, and
  // starts again once the model is set up.
  if (turntable) turntable->StopRotate();
  heroChooseShow = GetScene().Instantiate(*hero, pointShowHero, pointShowHero->Position());
  heroChooseShow->name = "HeroPreview";
  heroChooseShow->SetEulerAngles(angle);
  if (HeroController* controller = heroChooseShow->GetComponent<HeroController>())
    controller->SetupShowMenu(2);
  if (turntable) turntable->StartRotate();
}

// Shows the character under codeHeroChoose together with its badge, description and button text.
// The details are read from the clone's controller, so after a fallback to the first entry they
// belong to the character actually seen.
void PageConstructHero::LoadHeroChoose() {
  int index = 0;
  Node* hero = HeroTemplate(codeHeroChoose, &index);
  ShowPreview(hero, angleShowHero);
  indexChooseHero = index;
  HeroController* controller = heroChooseShow ? heroChooseShow->GetComponent<HeroController>() : nullptr;
  if (!controller) return;
  controller->CallAniMenu(controller->aniIdleMenu, 1.0f, true);
  SetBadge(iconHeroSale, controller->iconSale);
  if (textNoteHero)
    textNoteHero->text = AllLanguages::GetItem("heroInfoHero", controller->noteHero, Modules::indexLanguage);
  if (textValueHero && !showErrorHero) {
    textValueHero->text =
        StateText(controller->idHero, Modules::codeHeroUse, Modules::listHeroUnlock, controller->costHero);
    valueOriginButBuyHero = textValueHero->text;
    // Has to follow the change of text, because the coin is decided from what the label says at
    // that moment.
    ShowCoinFor(textValueHero);
  }
}

// Two catalogues meet here: the character comes from codeHeroChoose, the board from
// codeSkisChoose. If the board carries no SkisInformation the character is still shown, but badge,
// description and button keep their former contents.
void PageConstructHero::LoadSkisChoose() {
  int index = 0;
  Node* board = SkisTemplate(codeSkisChoose, &index);
  indexChooseSkis = index;
  // The previewed character rides the previewed board, without its menu-only props.
  ShowPreview(HeroTemplate(codeHeroChoose), angleShowSkis);
  HeroController* controller = heroChooseShow ? heroChooseShow->GetComponent<HeroController>() : nullptr;
  const SkisInformation* info = board ? board->GetComponent<SkisInformation>() : nullptr;
  if (!controller || !info) return;
  controller->mySkis = board;
  controller->CallAniMenu(controller->aniRunSkis, 1.0f, true);
  // The board is attached under the name "Skis" to the body part given by codeBody. The game's
  // main page uses the same name to take a board off again.
  Modules::SetModelUseItem(heroChooseShow, controller->codeBody, board, "Skis", true);
  for (Node* prop : controller->listObjectHide)
    if (prop) prop->SetActive(false);
  // The one badge image serves both tabs, so each load writes it, even when the item has no badge.
  SetBadge(iconHeroSale, info->iconSale);
  if (textNoteSkis)
    textNoteSkis->text = AllLanguages::GetItem("heroInfoHoverboard", info->noteSkis, Modules::indexLanguage);
  if (textValueSkis && !showErrorSkis) {
    textValueSkis->text =
        StateText(info->idSkis, Modules::codeSkisUse, Modules::listSkisUnlock, info->costSkis);
    valueOriginButBuySkis = textValueSkis->text;
    ShowCoinFor(textValueSkis);
  }
}

void PageConstructHero::LoadListHero() {
  StartTiles(contentHero, true);
}

void PageConstructHero::LoadListSkis() {
  StartTiles(contentSkis, false);
}

// Empties the list at once and leaves the rest to FixedUpdate. Just one of the two flags is set,
// which is how switching tabs stops the other list.
void PageConstructHero::StartTiles(Node* content, bool heroes) {
  if (!content) return;
  while (content->ChildCount() > 0) GetScene().DestroyImmediate(content->Child(0));
  buildingHeroes_ = heroes;
  buildingSkis_ = !heroes;
  nextTile_ = 0;
}

// One tile per fixed step spreads the cost of cloning a tile and its model. As at most one flag is
// set, buildingHeroes_ alone tells which list is meant.
void PageConstructHero::FixedUpdate() {
  if (buildingHeroes_ || buildingSkis_) AddNextTile(buildingHeroes_);
}

void PageConstructHero::AddNextTile(bool heroes) {
  const std::vector<Node*>& catalogue = heroes ? Modules::listHeroUse : Modules::listSkisUse;
  Node* content = heroes ? contentHero : contentSkis;
  Node* temp = heroes ? itemTempHero : itemTempSkis;
  // Also ends the build for an empty catalogue or a page without template or content, so
  // FixedUpdate does not retry for ever.
  if (!content || !temp || nextTile_ >= catalogue.size()) {
    buildingHeroes_ = buildingSkis_ = false;
    return;
  }
  // The counter moves on before the tile is filled; the test for the last tile further down relies
  // on this.
  const size_t i = nextTile_++;
  const Node& entry = *catalogue[i];
  const std::string code = CatalogueCode(entry);
  Node* tile = GetScene().Instantiate(*temp, content);
  tile->name = "Tile" + code;
  tile->SetActive(true);
  // Tiles are centred in their slots: with a step of 120 the first three stand at 60, 180 and 300.
  if (RectTransform* rt = tile->GetComponent<RectTransform>())
    rt->anchoredPosition = {tileStep * (i + 0.5f), 0};
  const std::vector<ListCharacterUse::TileColours>& tiles = heroes ? tileHero : tileSkis;
  // The palette may be shorter than the catalogue; tiles beyond its end keep the template's
  // colours.
  if (i < tiles.size()) {
    if (Image* face = ImageIn(tile, "Face")) face->color = tiles[i].face;
    if (Image* stripe = ImageIn(tile, "Stripe")) stripe->color = tiles[i].stripe;
  }
  auto* change = tile->AddComponent<ChangeImageClick>();
  change->codeObject = code;
  change->face = tile->GetComponent<Image>();
  // The tab is captured by value, so a tile keeps calling the handler of the list it was made for.
  change->onClick = [this, heroes](const std::string& c) {
    heroes ? ButtonHeroClick(c) : ButtonSkisClick(c);
  };
  if (Button* button = tile->GetComponent<Button>()) {
    button->interactable = true;  // the hidden template is shown disabled
    button->AddListener([change] { change->ButtonClick(); });
  }
  // An entry is a character or a board, so one of these is expected to be null; the name and the
  // badge below pick whichever is there.
  const HeroController* hero = entry.GetComponent<HeroController>();
  const SkisInformation* board = entry.GetComponent<SkisInformation>();
  if (Text* name = LabelIn(tile, "textName"))
    name->text = heroes ? TileName("heroInfoHero", hero ? hero->noteHero : 0)
                        : TileName("heroInfoHoverboard", board ? board->noteSkis : 0);
  SetBadge(ImageIn(tile, "Badge"), hero ? hero->iconSale : board ? board->iconSale : "");
  AddThumbnail(*tile, entry, heroes);
  const std::string& chosen = heroes ? codeHeroChoose : codeSkisChoose;
  // Compared with the choice as it is now, not as it was when the list was started: a tap on an
  // early tile moves the mark even while later tiles are still to come.
  if (code == chosen) {
    change->OpenImageFront();
    (heroes ? indexChooseHero : indexChooseSkis) = static_cast<int>(i);
  } else {
    change->CloseImageFront();
  }
  if (nextTile_ < catalogue.size()) return;
  // All tiles are there: the list is as long as they need and shows the chosen one.
  buildingHeroes_ = buildingSkis_ = false;
  // With five entries the content is 600 wide. This comes before scrolling, as the scroll position
  // is a fraction of the content's overhang.
  if (RectTransform* rt = content->GetComponent<RectTransform>())
    rt->sizeDelta.x = tileStep * catalogue.size();
  RefreshTileStates();
  if (ScrollRect* list = content->Parent() ? content->Parent()->GetComponent<ScrollRect>() : nullptr) {
    // The chosen tile's place is mapped to 0..1: the third of five gives 2 / 4 = 0.5 and the last
    // gives 1. A single entry would divide by zero and gets 0.
    const int index = heroes ? indexChooseHero : indexChooseSkis;
    list->SetNormalizedPosition(catalogue.size() > 1 ? static_cast<float>(index) / (catalogue.size() - 1)
                                                     : 0);
  }
}

// Builds a small scene under the tile: a picture, a camera of its own and a clone of the entry,
// joined by ModelView. Everything hangs below the thumbnail node, so destroying the tile takes it
// all away.
void PageConstructHero::AddThumbnail(Node& tile, const Node& entry, bool heroes) {
  Scene& scene = GetScene();
  Node* face = tile.Find("Face");
  const RectTransform* faceRect = face ? face->GetComponent<RectTransform>() : nullptr;
  Node* thumb = scene.CreateNode("Thumbnail", &tile);
  thumb->layer = kLayerUi;
  auto* rect = thumb->AddComponent<RectTransform>();
  // The picture copies the anchors, pivot and place of the tile's face and so stays centred on it
  // where the pivot is central; a face of 80 by 80 gives 104 by 104.
  if (faceRect) {
    rect->anchorMin = faceRect->anchorMin;
    rect->anchorMax = faceRect->anchorMax;
    rect->pivot = faceRect->pivot;
    rect->anchoredPosition = faceRect->anchoredPosition;
    rect->sizeDelta = faceRect->sizeDelta * 1.3f;  // a little larger than the round face behind it
  }
  thumb->AddComponent<RawImage>()->color = Color::Clear();  // until a picture is drawn
  Node* eye = scene.CreateNode("ThumbCamera", thumb);
  eye->localPosition = heroes ? viewThumHero : viewThumSkis;
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 30;
  // The default views stand 6 and 6.8 units in front of the model, well inside this range of 0.5
  // to 40.
  camera->nearClip = 0.5f;
  camera->farClip = 40;
  auto* view = thumb->AddComponent<ModelView>();
  view->camera = camera;

  // Boards turn about the upright: they stand on a turntable whose own z axis is vertical.
  Node* stand = thumb;
  if (!heroes) {
    stand = scene.CreateNode("Turntable", thumb);
    stand->SetLocalEulerAngles({-90, 0, 0});
    auto* turntable = stand->AddComponent<RotateZModels>();
    turntable->speedRotate = speedThumSkis;
    turntable->StartRotate();
  }
  Node* model = scene.Instantiate(entry, stand);
  model->name = "ThumbModel";
  model->localPosition = heroes ? pointShowThumHero : pointShowThumSkis;
  const float scale = heroes ? scaleShowThumHero : scaleShowThumSkis;
  model->localScale = {scale, scale, scale};
  // The 90 degrees about x undo the stand's -90, so at the start of the spin angleShowThumSkis
  // reads as if there were no stand. Without them the board would be tipped by a quarter turn.
  model->localRotation = heroes ? Quaternion::Euler(angleShowThumHero)
                                : Quaternion::Euler({90, 0, 0}) * Quaternion::Euler(angleShowThumSkis);
  // Boards carry no HeroController in the tile code's reckoning, so this step is for characters.
  if (HeroController* controller = model->GetComponent<HeroController>()) {
    controller->SetupShowMenu(2);
    controller->CallAniMenu(controller->aniIdleMenu, 1.0f, true);
  }
}

// Rewrites the state of the tiles in both lists, because selecting one item changes two tiles: the
// new one becomes selected and the former one drops back to owned. Tiles get their first state
// text here too, once their list is complete.
void PageConstructHero::RefreshTileStates() {
  for (bool heroes : {true, false}) {
    Node* content = heroes ? contentHero : contentSkis;
    if (!content) continue;
    for (auto& child : content->Children()) {
      const ChangeImageClick* change = child->GetComponent<ChangeImageClick>();
      Text* state = LabelIn(child.get(), "textState");
      if (!change || !state) continue;
      if (heroes) {
        const Node* entry = HeroTemplate(change->codeObject);
        const HeroController* hero = entry ? entry->GetComponent<HeroController>() : nullptr;
        state->text = StateText(change->codeObject, Modules::codeHeroUse, Modules::listHeroUnlock,
                                hero ? hero->costHero : 0);
      } else {
        const Node* entry = SkisTemplate(change->codeObject);
        const SkisInformation* board = entry ? entry->GetComponent<SkisInformation>() : nullptr;
        state->text = StateText(change->codeObject, Modules::codeSkisUse, Modules::listSkisUnlock,
                                board ? board->costSkis : 0);
      }
    }
  }
}

// Changes the preview only; nothing is paid or saved until the buy button is pressed. The loop
// closes the front of the other tiles and leaves the tapped one alone.
void PageConstructHero::ButtonHeroClick(const std::string& codeHero) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  codeHeroChoose = codeHero;
  LoadHeroChoose();
  if (contentHero)
    for (auto& child : contentHero->Children())
      if (ChangeImageClick* change = child->GetComponent<ChangeImageClick>();
          change && change->codeObject != codeHero)
        change->CloseImageFront();
}

void PageConstructHero::ButtonSkisClick(const std::string& codeSkis) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  codeSkisChoose = codeSkis;
  LoadSkisChoose();
  if (contentSkis)
    for (auto& child : contentSkis->Children())
      if (ChangeImageClick* change = child->GetComponent<ChangeImageClick>();
          change && change->codeObject != codeSkis)
        change->CloseImageFront();
}

// Buys the previewed character if needed and puts it to use. While a refusal is on the label the
// tap is ignored, because the label then holds a message and not a price.
void PageConstructHero::ButtonCoinHeroClick() {
  if (showErrorHero || !textValueHero) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  const Node* entry = HeroTemplate(codeHeroChoose);
  const HeroController* hero = entry ? entry->GetComponent<HeroController>() : nullptr;
  if (!hero) return;
  const std::string code = hero->idHero;  // an unknown saved code previews (and buys) the first
  // An owned character skips payment and goes straight to being selected.
  if (!Owns(Modules::listHeroUnlock, code)) {
    const int price = Modules::IntParseFast(textValueHero->text);
    // Having exactly the price is enough: 2500 coins buy an item of 2500 and leave 0. A refusal
    // returns before anything has been changed.
    if (Modules::totalCoin < price) {
      ShowMessageErrorHero(AllLanguages::Get("heroNotEnough", Modules::indexLanguage));
      return;
    }
    Modules::totalCoin -= price;
    Modules::listHeroUnlock.push_back(code);
  }
  Modules::codeHeroUse = code;
  {
    // The braces bound the life of this object so that coins, owned list and choice are all saved
    // while it exists. A save moved below the block would fall outside the group.
    SaveLoadData::OneCommit together;
    Modules::SaveCoin();
    Modules::SaveListHeroUnlock();
    Modules::SaveBodyHero();
  }
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  textValueHero->text = AllLanguages::Get("heroSelected", Modules::indexLanguage);
  valueOriginButBuyHero = textValueHero->text;
  ShowCoinFor(textValueHero);
  // Needed for the tile of the character used until now as well as for the new one.
  RefreshTileStates();
}

// The board's counterpart of ButtonCoinHeroClick, with its own label, refusal flag, owned list and
// saves. Only the coins are shared, so a rule changed in one of the two has to be changed in the
// other.
void PageConstructHero::ButtonCoinSkisClick() {
  if (showErrorSkis || !textValueSkis) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  const Node* entry = SkisTemplate(codeSkisChoose);
  const SkisInformation* board = entry ? entry->GetComponent<SkisInformation>() : nullptr;
  if (!board) return;
  const std::string code = board->idSkis;
  if (!Owns(Modules::listSkisUnlock, code)) {
    const int price = Modules::IntParseFast(textValueSkis->text);
    if (Modules::totalCoin < price) {
      ShowMessageErrorSkis(AllLanguages::Get("heroNotEnough", Modules::indexLanguage));
      return;
    }
    Modules::totalCoin -= price;
    Modules::listSkisUnlock.push_back(code);
  }
  Modules::codeSkisUse = code;
  {
    SaveLoadData::OneCommit together;
    Modules::SaveCoin();
    Modules::SaveListSkisUnlock();
    Modules::SaveSkisHero();
  }
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  textValueSkis->text = AllLanguages::Get("heroSelected", Modules::indexLanguage);
  valueOriginButBuySkis = textValueSkis->text;
  ShowCoinFor(textValueSkis);
  RefreshTileStates();
}

// Expects the label to exist, which ButtonCoinHeroClick has checked. The flag blocks further taps
// until the reset, so one refusal cannot be stacked on another.
void PageConstructHero::ShowMessageErrorHero(const std::string& textError) {
  showErrorHero = true;
  textValueHero->text = textError;
  // The message is not made of digits alone, so this hides the coin; the reset brings it back if
  // the restored text is a price.
  ShowCoinFor(textValueHero);
  textValueHero->color = colorError;
  Invoke("ResetValueOriginHero", timeShowError, [this] { ResetValueOriginHero(); });
}

void PageConstructHero::ShowMessageErrorSkis(const std::string& textError) {
  showErrorSkis = true;
  textValueSkis->text = textError;
  ShowCoinFor(textValueSkis);
  textValueSkis->color = colorError;
  Invoke("ResetValueOriginSkis", timeShowError, [this] { ResetValueOriginSkis(); });
}

// Called by the timer, or directly by CallStart when the page is opened again before the timer has
// run. The flag is cleared even without a label, so the page cannot stay blocked.
void PageConstructHero::ResetValueOriginHero() {
  showErrorHero = false;
  if (!textValueHero) return;
  textValueHero->text = valueOriginButBuyHero;
  ShowCoinFor(textValueHero);
  textValueHero->color = colorOriginButBuyHero;
}

void PageConstructHero::ResetValueOriginSkis() {
  showErrorSkis = false;
  if (!textValueSkis) return;
  textValueSkis->text = valueOriginButBuySkis;
  ShowCoinFor(textValueSkis);
  textValueSkis->color = colorOriginButBuySkis;
}

}  // namespace dashra
