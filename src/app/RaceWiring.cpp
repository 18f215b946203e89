#include "app/RaceWiring.hpp"

#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/MessageResultOnline.hpp"
#include "online/NetworkMagnager.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "screens/PageMainGame.hpp"

namespace dashra {

namespace {

template <class T>
T* Get(Node* from, const std::string& name) {
  Node* node = from ? from->Find(name) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}

void OnClick(Node* from, const std::string& name, std::function<void()> fn) {
  if (Button* button = Get<Button>(from, name)) button->AddListener(std::move(fn));
}

}  // namespace

void WireRace(Node& page, PageMainGame& main) {
  Node* managerNode = page.GetScene().CreateNode("networkManager", &page);
  auto* manager = managerNode->AddComponent<NetworkMagnager>();

  if (Node* find = page.Find("findOpponentsBox")) {
    auto* box = find->AddComponent<MessageFindOpponent>();
    box->myAvatar = find->Find("myAvatar");
    box->enemyAvatar = find->Find("enemyAvatar");
    box->iconLoading = find->Find("iconLoading");
    box->numLoading = Get<Text>(find, "numLoading");
    manager->messageFindBox = box;
    OnClick(find, "ButtonCloseBox", [box] { box->ButtonCloseBox(); });
    if (MessageBox* machine = find->GetComponent<MessageBox>()) {
      machine->onOpen = [box] { box->CallStart(); };
      machine->onBack = [box] { box->ButtonCloseBox(); };
    }
  }

  MessageResultOnline* result = nullptr;
  if (Node* box = page.Find("resultOnlineBox")) {
    result = box->AddComponent<MessageResultOnline>();
    result->textButtonOkay = Get<Text>(box, "textButtonOkay");
    result->resetGame = [&main] { main.ResetGame(); };
    OnClick(box, "ButtonOkay", [result] { result->ButtonOkayClick(); });
  }

  if (Node* panel = page.Find("panelViewEnemy")) {
    auto* view = panel->AddComponent<RunEffectViewEnemy>();
    view->textMessage = Get<Text>(panel, "textMessage");
    view->avatarEnemy = panel->Find("avatarEnemy");
    view->imageCheck = Get<RawImage>(panel, "imageCheck");
    view->imageLoading = panel->Find("imageLoading");
    view->showResultBox = [result] {
      if (result) result->ShowMessageBox();
    };
    view->hideRunInterface = [&main] {
      if (main.containUIPlay) main.containUIPlay->SetActive(false);
    };
    if (Animator* animator = panel->GetComponent<Animator>())
      animator->AddEventListener([view](const std::string& event, const std::string&) {
        if (event == "HideEffect") view->HideEffect();
      });
    manager->imageShowLive = view->imageCheck;
    manager->showResult = [view](bool win) { view->StartView(win); };
    manager->onRaceViewShown = [view] { view->ResetView(); };
  }

  manager->startRun = [&main] { main.ClickPlayGame(true); };
  manager->enablePauseButton = [&main] {
    if (Button* pause = main.pauseButton ? main.pauseButton->GetComponent<Button>() : nullptr)
      pause->interactable = true;
  };
  // The hero out of the world ends the race without a result; a crash leaves the room (a loss).
  HeroController::hooks.resetRoomOnline = [manager] {
    manager->CancelRoom();
    manager->ResetRoom();
  };
  HeroController::hooks.cancelRoom = [manager] { manager->CancelRoom(); };
}

}  // namespace dashra
