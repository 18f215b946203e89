#include "online/PageAchievement.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "core/Modules.hpp"
#include "online/ResultCharacter.hpp"
#include "platform/ADSController.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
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

bool LoggedIn() {
  const auto& isLoggedIn = BoardFeed::hooks.isLoggedIn;
  return isLoggedIn && isLoggedIn();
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
  friendsAsked_ = false;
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
  if (textKey) textKey->text = std::to_string(Modules::totalKey);
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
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
  // 8. The score post, and the boards once a post has been accepted.
  if (OnScreen() && BoardFeed::hooks.postScore) {
    std::weak_ptr<int> opening = opening_;
    BoardFeed::hooks.postScore([this, opening](bool accepted) {
      if (!opening.expired()) statusPost = accepted;
    });
  }
  PostScoreWorld();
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
  if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
  if (textCoinRun) textCoinRun->StartEffect(2LL * Modules::coinPlayer);
  PaintDoubleCoin(true);
  if (buttonDoubleCoin) buttonDoubleCoin->interactable = false;
  CancelInvoke("BlinkDoubleCoin");
}

// ------------------------------------------------------------------ character

void PageAchievement::ShowCharacter(bool afterRun) {
  if (mainCharacter) GetScene().DestroyImmediate(mainCharacter);
  mainCharacter = nullptr;
  if (!pointShowHero) return;
  const auto pose = afterRun ? ResultCharacter::Pose::stunned : ResultCharacter::Pose::idleMenu;
  mainCharacter = ResultCharacter::Create(screen, *pointShowHero, {0, 180, 0}, scaleShowHero, pose);
}

// ------------------------------------------------------------------ boards

void PageAchievement::ShowLoading(Board& board) {
  if (!board.loading) return;
  board.loading->SetActive(true);
  if (TextLoading* text = board.loading->GetComponent<TextLoading>()) text->CallStart();
}

void PageAchievement::PostScoreWorld() {
  if (!statusPost) {
    Invoke("PostScoreWorld", 1.0f, [this] { PostScoreWorld(); });
    return;
  }
  for (TypeBoard kind : {TypeBoard::world, TypeBoard::country, TypeBoard::race}) FetchBoard(kind);
}

void PageAchievement::FetchBoard(TypeBoard kind) {
  if (!BoardFeed::hooks.fetchBoard) return;
  std::weak_ptr<int> opening = opening_;
  BoardFeed::hooks.fetchBoard(kind, [this, opening, kind](BoardRows rows) {
    if (opening.expired()) return;
    if (kind == TypeBoard::friends) {
      friendsAsked_ = rows.has_value();  // an unusable answer is asked for again on the next check
      if (!rows) return;
    }
    if (rows && !rows->empty())
      BuildBoard(kind, *rows);
    else
      ShowLoading(BoardOf(kind));
  });
}

void PageAchievement::BuildBoard(TypeBoard kind, const std::vector<BoardRow>& rows) {
  Board& board = BoardOf(kind);
  if (!board.templateBoard || !board.parent) return;
  board.pictures.clear();
  ++board.generation;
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
  for (size_t i = 0; i < rows.size(); ++i) {
    const BoardRow& line = rows[i];
    Node* item = i == 0 ? first : GetScene().Instantiate(*pristine, content);
    if (auto* rt = item->GetComponent<RectTransform>())
      rt->anchoredPosition.y = -rowHeight * static_cast<float>(i);
    if (Image* back = item->GetComponent<Image>())
      back->color = line.index % 2 ? Modules::colorListLine : Color::White();
    SetText(item->Find("Name"), line.name);
    SetText(item->Find("Score"), line.score);
    SetText(item->Find("Index"), std::to_string(line.index + 1));
    // One picture slot per answer line: a late picture lands in its own row.
    const size_t slot = static_cast<size_t>(std::max(0, line.index));
    if (board.pictures.size() <= slot) board.pictures.resize(slot + 1);
    if (onScreen) LoadPicture(line.avatar, item->Find("Avatar"), board, slot);
    if (kind == TypeBoard::world) LoadPicture(line.flag, item->Find("BGFlag"), board, std::nullopt);
  }
  if (auto* rt = content->GetComponent<RectTransform>())
    rt->sizeDelta.y = rowHeight * static_cast<float>(std::max<size_t>(rows.size(), 1));
  if (board.loading) board.loading->SetActive(false);
}

void PageAchievement::LoadPicture(const std::string& address, Node* target, Board& board,
                                  std::optional<size_t> slot) {
  if (!target || !BoardFeed::hooks.loadPicture) return;
  std::weak_ptr<int> opening = opening_;
  const int generation = board.generation;
  BoardFeed::hooks.loadPicture(address,
                               [opening, target, &board, generation, slot](std::shared_ptr<const Texture> p) {
                                 // A page reopened or a board rebuilt since: the row this picture was for is
                                 // gone.
                                 if (opening.expired() || !p || board.generation != generation) return;
                                 if (slot && *slot < board.pictures.size()) board.pictures[*slot] = p;
                                 if (Image* image = target->GetComponent<Image>())
                                   image->color = Color::White();
                                 ShowPicture(target, std::move(p));
                               });
}

// ------------------------------------------------------------------ friends

void PageAchievement::StartFriendsBoard() {
  Board& friends = BoardOf(TypeBoard::friends);
  if (friends.built) GetScene().DestroyImmediate(friends.built);
  friends.built = nullptr;
  ++friends.generation;
  friends.pictures.clear();
  const bool loggedIn = LoggedIn();
  if (panelLoginFacebook) panelLoginFacebook->SetActive(!loggedIn);
  if (loggedIn)
    ShowLoading(friends);
  else if (friends.loading)
    friends.loading->SetActive(false);
  if (headerTopFacebook) {
    SetText(headerTopFacebook->Find("Name"),
            loggedIn ? Modules::fbName : AllLanguages::Get("topNoName", Modules::indexLanguage));
    SetText(headerTopFacebook->Find("Score"), std::to_string(std::llround(Modules::totalScore)));
    SetText(headerTopFacebook->Find("Index"), "1");
    ShowPicture(headerTopFacebook->Find("Avatar"),
                loggedIn && BoardFeed::hooks.myPicture ? BoardFeed::hooks.myPicture() : nullptr);
  }
  InvokeRepeating("GetBoardScoreFacebook", 0.0f, 1.0f, [this] { GetBoardScoreFacebook(); });
}

void PageAchievement::GetBoardScoreFacebook() {
  // Not logged in: the login panel stays and the board is asked for again a second later.
  if (!LoggedIn()) return;
  if (panelLoginFacebook) panelLoginFacebook->SetActive(false);
  Board& friends = BoardOf(TypeBoard::friends);
  if (friends.built) {
    CancelInvoke("GetBoardScoreFacebook");
    return;
  }
  if (!friendsAsked_) {
    friendsAsked_ = true;
    FetchBoard(TypeBoard::friends);
  }
}

void PageAchievement::ButtonLoginFacebook() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // The login itself belongs to the social glue; the board follows on the next check.
}

void PageAchievement::CheckGiftPanel() {
  if (LoggedIn()) return;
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
