/*
 * Picks the next target of a run and puts it on screen. CallStart arms a one-second timer under
 * the name "CheckAvatarEnemy", and the check re-arms it under that name while the rival names are
 * missing, so Stop can end the chain at any point. The final look chooses between the race view
 * and ShowBanner, then sets Modules::totalScoreNow, the score that the track measures against.
 */
#include "online/RivalBanner.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"
#include "world/TerrainController.hpp"

namespace dashra {

namespace {

bool RunUnderWay() {
  const StatusGame s = Modules::statusGame;
  return s == StatusGame::play || s == StatusGame::flyScene || s == StatusGame::bonusEffect;
}

void SetLabel(Node* node, const std::string& text) {
  if (Text* t = node ? node->GetComponent<Text>() : nullptr) {
    t->text = text;
    t->fontLanguage = Modules::indexLanguage;
  }
}

}  // namespace

void RivalBanner::CallStart() {
  CancelInvoke("CheckAvatarEnemy");
  // With maxTime at 5 the looks fall 1, 2, 3, 4, 5 and 6 seconds after the start, and the sixth
  // shows the banner even if the lists are still empty.
  looksLeft_ = maxTime;
  Invoke("CheckAvatarEnemy", 1.0f, [this] { CheckAvatarEnemy(); });
}

void RivalBanner::Stop() {
  CancelInvoke("CheckAvatarEnemy");
}

void RivalBanner::CheckAvatarEnemy() {
  // Outside these states the chain ends without re-arming, and nothing shows until the next
  // CallStart.
  if (!RunUnderWay()) return;
  if (Modules::fbNameEnemy.empty() && looksLeft_ > 0) {
    --looksLeft_;
    Invoke("CheckAvatarEnemy", 1.0f, [this] { CheckAvatarEnemy(); });
    return;
  }
  if (Modules::startViewOnline) {
    if (Modules::panelViewEnemy) Modules::panelViewEnemy->SetActive(true);
  } else {
    ShowBanner();
  }
  Modules::totalScoreNow = Modules::totalScore;
  // The lists are read by one shared index, so the shortest bounds it: sizes 5, 5 and 4 give index
  // 3. With no complete entry the player's own best stays the target.
  const size_t rivals =
      std::min({Modules::fbNameEnemy.size(), Modules::fbHighScore.size(), Modules::fbAvatarEnemy.size()});
  if (rivals > 0) Modules::totalScoreNow = Modules::fbHighScore[rivals - 1];
  // The banner reads its distance at once, not what its label held before.
  if (TerrainController* track = TerrainController::Current();
      track && Modules::panelHighScoreNow && Modules::panelHighScoreNow->ActiveSelf())
    track->UpdateHighScorePanel();
}

void RivalBanner::ShowBanner() {
  Node* panel = Modules::panelHighScoreNow;
  if (!panel) return;
  Node* avatar = Modules::GetChildObject(panel, "Avatar");
  Node* name = Modules::GetChildObject(panel, "TextHighScore");
  RawImage* raw = avatar ? avatar->GetComponent<RawImage>() : nullptr;
  // Clears what an earlier run left, so the placeholder stands until a picture is set.
  if (raw) raw->texture = nullptr;
  if (Image* image = avatar ? avatar->GetComponent<Image>() : nullptr)
    image->sprite = Modules::iconAvatarNull;
  const size_t rivals =
      std::min({Modules::fbNameEnemy.size(), Modules::fbHighScore.size(), Modules::fbAvatarEnemy.size()});
  if (rivals > 0) {
    SetLabel(name, TerrainController::UpperName(Modules::fbNameEnemy[rivals - 1]));
    if (TerrainController* track = TerrainController::Current())
      track->LoadImage(Modules::fbAvatarEnemy[rivals - 1]);
  } else {
    if (Modules::fbMyAvatar && raw) {
      raw->texture = Modules::fbMyAvatar;
      SetLabel(name, TerrainController::UpperName(Modules::fbName));
    } else {
      SetLabel(name, AllLanguages::Get("playHighScore", Modules::indexLanguage));
    }
  }
  panel->SetActive(true);
}

}  // namespace dashra
