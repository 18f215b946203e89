#pragma once
// The results page: the run's score and coins (or, opened from a menu, the best score and the
// coins held) counting up, the double-coins button paid by a rewarded video, the character, and
// four leaderboards on tabs — friends, country, world and race. The server boards come from the
// score client once the page's score post has been accepted; the friends board from the social
// network once the player is logged in. Until a board's rows arrive (and for good when nothing
// answers) it shows its loading indicator. Leaving the page (Home, the back key, Play) is wired
// with the scene; the page's timed calls, waits and answers still on their way are dropped when
// it is hidden.

#include <array>
#include <memory>
#include <vector>

#include "core/ScreenPage.hpp"
#include "online/BoardAnswer.hpp"
#include "online/PictureDownload.hpp"
#include "platform/FacebookController.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Button;
class EffectUpScore;
class Image;
class Node;
class Text;

// The page's four boards, in the order of its tabs' boards.
enum class TypeBoard { world, country, race, friends };

class PageAchievement : public ComponentOf<PageAchievement>, public ScreenPage {
 public:
  // One board: its template, the parent it is shown under, its loading indicator, the built board
  // (null until its first rows) and its rows' pictures by answer line.
  struct Board {
    Node* templateBoard = nullptr;
    Node* parent = nullptr;
    Node* loading = nullptr;
    Node* built = nullptr;
    // One slot per answer line; a new list with every board built, so a late picture for a
    // board replaced meanwhile lands nowhere.
    std::shared_ptr<PictureList> pictures = std::make_shared<PictureList>();
  };

  Node* screen = nullptr;  // the page's container: its labels are found by name
  Text *textCoin = nullptr, *textKey = nullptr;
  EffectUpScore *textScore = nullptr, *textCoinRun = nullptr;
  Button* buttonDoubleCoin = nullptr;
  Image* faceDoubleCoin = nullptr;
  Text* textDoubleCoin = nullptr;
  Color colorBlinkCoinA{1, 1, 1, 1}, colorBlinkCoinB{0.15f, 0.77f, 0.35f, 1};
  Color colorBlinkTextA{0, 0, 0, 1}, colorBlinkTextB{1, 1, 1, 1};
  float timeBlink = 0.5f;  // seconds between the button's colour changes
  Node* pointShowHero = nullptr;
  float scaleShowHero = 1.0f;
  Node* mainCharacter = nullptr;  // the character model shown
  Node *panelLoginFacebook = nullptr, *panelGift = nullptr, *panelGiftBonus = nullptr;
  Node* headerTopFacebook = nullptr;  // the player's own row over the friends board
  std::array<Board, 4> boards;        // by TypeBoard
  // The last score post of this page was answered "Done"; kept between openings.
  bool statusPost = false;

  void CallStart() override;
  void ChangeAllLanguage();
  // The tabs: the board of this kind is the only one shown.
  void ButtonTopClick(TypeBoard kind);
  void ShowBoard(TypeBoard kind);
  void DoubleCoins();
  void CallReward(bool rewarded);
  // Asks the social network to log the player in; a refusal shows its reason on the login panel.
  void ButtonLoginFacebook();
  // The first social login was rewarded: on screen, the gift panel gives way to the gift-bonus
  // panel and the balances show the gift.
  void LoginGiftGiven();
  // The player has logged in: on screen, the friends board is asked for.
  void LoggedIn();
  // The player's own picture has arrived: on screen, the friends board's header shows it.
  void ShowOwnPicture();
  // The key and coin counts as the hub holds them.
  void ShowBalances();
  // The character shown on the page steps out of view (a dialog shows one of its own) or back.
  void SetCharacterInView(bool inView);
  bool OnScreen() const;
  void OnDisable() override;

  // A fresh board of this kind from a usable answer, replacing the one built before; pictures are
  // asked for while the page is shown (the world board's flags always).
  void BuildBoard(TypeBoard kind, const BoardAnswer& answer);
  Board& BoardOf(TypeBoard kind) { return boards[static_cast<size_t>(kind)]; }

 private:
  void BlinkDoubleCoin();
  void PaintDoubleCoin(bool colourA);
  void ShowCharacter(bool afterRun);
  void ShowLoading(Board& board);
  void ShowServerBoard(TypeBoard kind, const BoardAnswer& answer);
  void StartFriendsBoard();
  void GetFriendsBoard();
  void ShowFriendsBoard(const std::vector<FacebookController::ScoreEntry>& entries);
  void CheckGiftPanel();

  // Each opening has its own token; a login answer carries a weak copy and is dropped once it is
  // gone (the score client's and the friends' answers stop with the page's routines).
  std::shared_ptr<int> opening_;
  bool waitReward_ = false;  // a double-coins video was asked for on this opening
  // The friends board was asked for on this opening (once: when it opened logged in, or at the
  // login).
  bool friendsAsked_ = false;
};

}  // namespace dashra
