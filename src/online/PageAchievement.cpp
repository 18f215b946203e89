#include "online/PageAchievement.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "core/Modules.hpp"
#include "online/BoardGate.hpp"
#include "online/BoardRequest.hpp"
#include "online/FriendBoard.hpp"
#include "online/ScorePost.hpp"
#include "platform/ADSController.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "progression/CharacterDisplay.hpp"
#include "progression/ProfileValue.hpp"
#include "progression/TextLoading.hpp"
#include "screens/AllLanguages.hpp"
#include "screens/EffectUpScore.hpp"

namespace dashra {

namespace {

// Openings without a social login on which the gift panel shows: the counter's values 1 to 4.
constexpr int kGiftOpenings = 4;

Text* TextIn(Node* from, const std::string& name) {
  Node* n = from ? from->Find(name) : nullptr;
  return n ? n->GetComponent<Text>() : nullptr;
}

void SetText(Node* node, const std::string& text) {
  if (Text* t = node ? node->GetComponent<Text>() : nullptr) t->text = text;
}

void ShowPicture(Node* target, std::shared_ptr<const Texture> picture) {
  if (RawImage* raw = target ? target->GetComponent<RawImage>() : nullptr) raw->texture = std::move(picture);
}

bool SocialLoggedIn() {
  return Modules::facebookController && Modules::facebookController->IsLoggedIn();
}

// Why a login failed, short enough for the login panel's note: the network's reason without its
// "not logged in" (the note says that in the player's language), its first clause only, and file
// paths as their file names (the log keeps the whole reason).
std::string ShortReason(std::string why) {
  constexpr std::string_view prefix = "not logged in: ";
  if (why.starts_with(prefix)) why.erase(0, prefix.size());
  why = why.substr(0, why.find(';'));
  std::string shortened;
  size_t at = 0;
  while (at < why.size()) {
    size_t end = why.find(' ', at);
    if (end == std::string::npos) end = why.size();
    std::string word = why.substr(at, end - at);
    if (word.starts_with('/')) word = word.substr(word.rfind('/') + 1);
    shortened += (shortened.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return shortened;
}

// The board tabs and their texts, by TypeBoard.
constexpr const char* kTabLabels[] = {"textTopWorld", "textTopCountry", "textTopMultiplayer",
                                      "textTopFacebook"};
constexpr const char* kTabKeys[] = {"topTopWorld", "topTopCountry", "topTopMultiplayer", "topTopFriend"};

}  // namespace

bool PageAchievement::OnScreen() const {
  return screen && screen->ActiveInHierarchy();
}

void PageAchievement::CallStart() {
  opening_ = std::make_shared<int>(0);
  // 1. Gift panels hidden, texts in the current language, no blink left from before.
  for (Node* panel : {panelGift, panelGiftBonus})
    if (panel) panel->SetActive(false);
  ChangeAllLanguage();
  CancelInvoke("BlinkDoubleCoin");
  // 2, 3. Right after a run the run's figures and the double-coins offer; otherwise the best score
  // and the coins held, the offer greyed.
  const bool afterRun = Modules::showScorePlay;
  long long scoreShown = std::llround(afterRun ? Modules::scorePlayer : Modules::totalScore);
  long long coinsShown = afterRun ? Modules::coinPlayer : Modules::totalCoin;
  if (buttonDoubleCoin) buttonDoubleCoin->interactable = afterRun;
  PaintDoubleCoin(true);
  if (afterRun) BlinkDoubleCoin();
  ShowBalances();
  if (textScore) textScore->StartEffect(scoreShown);
  if (textCoinRun) textCoinRun->StartEffect(coinsShown);
  // 4, 5. The character: dazed right after a run, at ease otherwise.
  ShowCharacter(afterRun);
  Modules::showScorePlay = false;
  // 6. The server boards not built yet wait on their indicators.
  for (TypeBoard kind : {TypeBoard::country, TypeBoard::world, TypeBoard::race}) {
    Board& board = BoardOf(kind);
    if (!board.built)
      ShowLoading(board);
    else if (board.loading)
      board.loading->SetActive(false);
  }
  // 7. The friends board starts again from the login state.
  StartFriendsBoard();
  // 8. The score post, and the three server boards together once a post has been accepted (at
  // once when an earlier opening's post was).
  if (OnScreen()) StartRoutine(PostScore(statusPost));
  StartRoutine(FetchBoardsWhenPosted(statusPost, [this] {
    for (auto [kind, request] : {std::pair{TypeBoard::world, BoardKind::world},
                                 {TypeBoard::country, BoardKind::country},
                                 {TypeBoard::race, BoardKind::race}})
      StartRoutine(GetBoard(
          request, [this, kind = kind](const BoardAnswer& answer) { ShowServerBoard(kind, answer); }));
  }));
  // 9. The social gift, offered on the first openings without a login.
  CheckGiftPanel();
}

void PageAchievement::ChangeAllLanguage() {
  AllLanguages::Show(TextIn(screen, "textTitleScore"), "topScore");
  AllLanguages::Show(textDoubleCoin, "topDoubleCoin");
  AllLanguages::Show(TextIn(screen, "textButPlay"), "menuPlay");
  AllLanguages::Show(TextIn(screen, "textLoginFacebook"), "topLoginFacebook");
  for (size_t i = 0; i < std::size(kTabLabels); ++i)
    AllLanguages::Show(TextIn(screen, kTabLabels[i]), kTabKeys[i]);
  const std::string gift = AllLanguages::Get("topNoteGetStart", Modules::indexLanguage) + " " +
                           std::to_string(Modules::coinBonusInvite) + " " +
                           AllLanguages::Get("topNoteGetEnd", Modules::indexLanguage);
  for (const char* name : {"textNoteLogin", "textGift"})
    if (Text* t = TextIn(screen, name)) {
      t->text = gift;
      t->fontLanguage = Modules::indexLanguage;
    }
}

void PageAchievement::ButtonTopClick(TypeBoard kind) {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  ShowBoard(kind);
}

void PageAchievement::ShowBoard(TypeBoard kind) {
  for (size_t i = 0; i < boards.size(); ++i)
    if (boards[i].parent) boards[i].parent->SetActive(i == static_cast<size_t>(kind));
}

// ------------------------------------------------------------------ double coins

void PageAchievement::PaintDoubleCoin(bool colourA) {
  if (faceDoubleCoin) faceDoubleCoin->color = colourA ? colorBlinkCoinA : colorBlinkCoinB;
  if (textDoubleCoin) textDoubleCoin->color = colourA ? colorBlinkTextA : colorBlinkTextB;
}

void PageAchievement::BlinkDoubleCoin() {
  PaintDoubleCoin(faceDoubleCoin && faceDoubleCoin->color != colorBlinkCoinA);
  Invoke("BlinkDoubleCoin", timeBlink, [this] { BlinkDoubleCoin(); });
}

void PageAchievement::DoubleCoins() {
  if (!buttonDoubleCoin || !buttonDoubleCoin->interactable) return;
  Modules::itemBonusViewAds = "DoubleCoins";
  waitReward_ = true;
  if (ADSController::Instance)
    ADSController::Instance->RequestRewardBasedVideo(true, [this](bool rewarded) { CallReward(rewarded); });
}

void PageAchievement::CallReward(bool rewarded) {
  // Only a video watched to the end while this opening is still on screen pays, and only once.
  if (!rewarded || !waitReward_ || !OnScreen()) return;
  waitReward_ = false;
  Modules::AddSaturating(Modules::totalCoin, Modules::coinPlayer);
  // Kept at once: a game closed right after the video keeps the coins it paid for.
  Modules::SaveCoin();
  ShowBalances();
  if (textCoinRun) textCoinRun->StartEffect(2LL * Modules::coinPlayer);
  PaintDoubleCoin(true);
  if (buttonDoubleCoin) buttonDoubleCoin->interactable = false;
  CancelInvoke("BlinkDoubleCoin");
}

// ------------------------------------------------------------------ character

void PageAchievement::ShowBalances() {
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
}

void PageAchievement::SetCharacterInView(bool inView) {
  if (mainCharacter) mainCharacter->SetActive(inView);
}

void PageAchievement::ShowCharacter(bool afterRun) {
  if (mainCharacter) GetScene().DestroyImmediate(mainCharacter);
  mainCharacter = nullptr;
  mainCharacter = CharacterDisplay::Create(afterRun ? TypeDisplay::idelStun : TypeDisplay::idleMenu,
                                           pointShowHero, scaleShowHero, {0, 180, 0});
}

// ------------------------------------------------------------------ boards

void PageAchievement::ShowLoading(Board& board) {
  if (!board.loading) return;
  board.loading->SetActive(true);
  if (TextLoading* text = board.loading->GetComponent<TextLoading>()) text->CallStart();
}

void PageAchievement::ShowServerBoard(TypeBoard kind, const BoardAnswer& answer) {
  // An unusable answer ("null", empty, a failed request) keeps the indicator until the next opening.
  if (answer.usable && !answer.rows.empty())
    BuildBoard(kind, answer);
  else
    ShowLoading(BoardOf(kind));
}

void PageAchievement::BuildBoard(TypeBoard kind, const BoardAnswer& answer) {
  Board& board = BoardOf(kind);
  if (!board.templateBoard || !board.parent) return;
  board.pictures = std::make_shared<PictureList>();
  if (board.built) GetScene().DestroyImmediate(board.built);
  board.built = GetScene().Instantiate(*board.templateBoard, board.parent);
  board.built->name = "Board";
  board.built->SetActive(true);
  board.built->SetSiblingIndex(1);  // over the frame, under the panels and the indicator
  Node* content = board.built->Find("Content");
  Node* first = content ? content->FindChild("Item") : nullptr;
  // Later rows are copies of the template's row as it was made, not of a row already filled.
  Node* templateContent = board.templateBoard->Find("Content");
  Node* pristine = templateContent ? templateContent->FindChild("Item") : nullptr;
  if (!first || !pristine) return;
  const RectTransform* firstRect = first->GetComponent<RectTransform>();
  const float rowHeight = firstRect ? firstRect->sizeDelta.y : 56;
  const bool onScreen = OnScreen();
  const std::vector<BoardRow>& rows = answer.rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    const BoardRow& line = rows[i];
    // The line's index in the answer: ranks and picture slots keep the gaps of blank lines.
    const int index = std::max(0, line.rank - 1);
    Node* item = i == 0 ? first : GetScene().Instantiate(*pristine, content);
    if (auto* rt = item->GetComponent<RectTransform>())
      rt->anchoredPosition.y = -rowHeight * static_cast<float>(i);
    if (Image* back = item->GetComponent<Image>())
      back->color = index % 2 ? Modules::colorListLine : Color::White();
    SetText(item->Find("Name"), line.name);
    SetText(item->Find("Score"), line.score);
    SetText(item->Find("Index"), std::to_string(index + 1));
    if (board.pictures->size() <= static_cast<size_t>(index))
      board.pictures->resize(static_cast<size_t>(index) + 1);
    if (onScreen) DownloadPicture(*this, item->Find("Avatar"), line.pictureUrl, board.pictures, index);
    if (kind == TypeBoard::world) DownloadPicture(*this, item->Find("BGFlag"), line.flagUrl);
  }
  if (auto* rt = content->GetComponent<RectTransform>())
    rt->sizeDelta.y = rowHeight * static_cast<float>(std::max<size_t>(rows.size(), 1));
  if (board.loading) board.loading->SetActive(false);
}

// ------------------------------------------------------------------ friends

void PageAchievement::StartFriendsBoard() {
  Board& friends = BoardOf(TypeBoard::friends);
  if (friends.built) GetScene().DestroyImmediate(friends.built);
  friends.built = nullptr;
  friends.pictures = std::make_shared<PictureList>();
  friendsAsked_ = false;
  const bool loggedIn = SocialLoggedIn();
  if (panelLoginFacebook) panelLoginFacebook->SetActive(!loggedIn);
  if (loggedIn)
    ShowLoading(friends);
  else if (friends.loading)
    friends.loading->SetActive(false);
  if (headerTopFacebook) {
    SetText(headerTopFacebook->Find("Name"), AllLanguages::Get("topNoName", Modules::indexLanguage));
    SetText(headerTopFacebook->Find("Score"), std::to_string(std::llround(Modules::totalScore)));
    SetText(headerTopFacebook->Find("Index"), "1");
    ShowPicture(headerTopFacebook->Find("Avatar"), nullptr);
  }
  // Not logged in, nothing is asked until a login (LoggedIn).
  if (loggedIn) GetFriendsBoard();
}

void PageAchievement::GetFriendsBoard() {
  if (friendsAsked_) return;
  friendsAsked_ = true;
  StartRoutine(PostAndGetFriendScores(
      [this] {
        if (!headerTopFacebook) return;
        SetText(headerTopFacebook->Find("Name"), Modules::fbName);
        ShowOwnPicture();
      },
      [this](std::vector<FacebookController::ScoreEntry> entries) { ShowFriendsBoard(entries); }));
}

void PageAchievement::ShowFriendsBoard(const std::vector<FacebookController::ScoreEntry>& entries) {
  FacebookController* social = Modules::facebookController;
  if (!social) return;
  if (!entries.empty()) BuildBoard(TypeBoard::friends, FriendBoard(entries, *social));
  if (panelLoginFacebook) panelLoginFacebook->SetActive(false);
  if (Board& friends = BoardOf(TypeBoard::friends); friends.loading) friends.loading->SetActive(false);
}

void PageAchievement::LoggedIn() {
  if (!OnScreen()) return;
  if (panelLoginFacebook) panelLoginFacebook->SetActive(false);
  ShowLoading(BoardOf(TypeBoard::friends));
  GetFriendsBoard();
}

void PageAchievement::ShowOwnPicture() {
  Node* own = headerTopFacebook ? headerTopFacebook->Find("Avatar") : nullptr;
  if (own && OnScreen() && SocialLoggedIn() && Modules::fbMyAvatar) ShowPicture(own, Modules::fbMyAvatar);
}

void PageAchievement::ButtonLoginFacebook() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Text* note = TextIn(screen, "textNoteLogin");
  auto refused = [note, opening = std::weak_ptr<int>(opening_)](const std::string& why) {
    if (opening.expired() || !note) return;
    // With the network's own reason when it gave one (the local provider's missing file).
    const std::string notLoggedIn = AllLanguages::Get("menuNotLoggedIn", Modules::indexLanguage);
    note->text = why.empty() ? notLoggedIn : notLoggedIn + ": " + ShortReason(why);
    note->fontLanguage = Modules::indexLanguage;
  };
  if (!Modules::facebookController) return refused("");
  // The friends board follows the login (LoggedIn).
  Modules::facebookController->FBlogin(refused);
}

void PageAchievement::LoginGiftGiven() {
  if (!OnScreen()) return;
  if (panelGift) panelGift->SetActive(false);
  if (panelGiftBonus) panelGiftBonus->SetActive(true);
  ShowBalances();
}

void PageAchievement::CheckGiftPanel() {
  if (SocialLoggedIn()) return;
  const std::string stored = ProfileValue::Read(ProfileKeys::gift);
  int count = 0;
  if (!stored.empty()) {
    // A count that does not parse, or is past any real number of openings, counts as seen enough.
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), count);
    if (error != std::errc() || end != stored.data() + stored.size() || count < 0) count = INT_MAX;
  }
  if (count < kGiftOpenings && panelGift) panelGift->SetActive(true);
  ProfileValue::Write(ProfileKeys::gift, std::to_string(count == INT_MAX ? count : count + 1));
}

void PageAchievement::OnDisable() {
  // Leaving: every timed call stops and answers still on their way are dropped.
  CancelInvoke();
  StopAllRoutines();
  opening_.reset();
  waitReward_ = false;
}

}  // namespace dashra
