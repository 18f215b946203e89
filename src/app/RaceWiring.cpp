/*
 * Attaches the online race components to an already built page and joins them with callbacks. The
 * room manager is created first, because the boxes, the race view and the hero hooks hand their
 * events to it or are called by it. The result box is wired before the race view, which opens it
 * when its effect is over, and the lobby follows with its own room box. Callbacks hold plain
 * pointers to components on the page, so they are valid for as long as the page is.
 */
#include "app/RaceWiring.hpp"

#include "app/WiringLookup.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "hero/HeroController.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/MessageNetwork.hpp"
#include "online/MessageResultOnline.hpp"
#include "online/MessageRoom.hpp"
#include "online/NetworkMagnager.hpp"
#include "online/RunEffectViewEnemy.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RawImage.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "screens/PageMainGame.hpp"

namespace dashra {

namespace {

using wiring::Get;
using wiring::OnClick;

// The named lobby and its room box: the room box opens while the lobby's player is in a room.
void WireLobby(Node& page, NetworkMagnager& manager) {
  // The lobby and the room box are wired together or not at all, since the room callback below
  // works on both nodes.
  Node* network = page.Find("networkBox");
  Node* roomNode = page.Find("roomBox");
  if (!network || !roomNode) return;
  auto* lobby = network->AddComponent<MessageNetwork>();
  manager.messageNetwork = lobby;
  lobby->inputNamePlayer = Get<InputField>(network, "inputNamePlayer");
  lobby->inputNameRoom = Get<InputField>(network, "inputNameRoom");
  // Each pair couples an input field with the address of the member that receives its placeholder
  // label. A missing field leaves that member as it was.
  for (auto [field, text] : {std::pair{lobby->inputNamePlayer, &lobby->placeholderPlayer},
                             std::pair{lobby->inputNameRoom, &lobby->placeholderRoom}})
    if (field) *text = Get<Text>(&field->GetNode(), "Placeholder");
  // Names are taken when a button asks for them; the fields only need to accept typing.
  for (InputField* field : {lobby->inputNamePlayer, lobby->inputNameRoom})
    if (field) field->onEndEdit = [](const std::string&) {};
  Node* list = network->Find("listRooms");
  lobby->contentRooms = list ? list->FindChild("Content") : nullptr;
  lobby->boxQuickMessage = network->Find("boxQuickMessage");
  lobby->textQuickMessage = Get<Text>(network, "textQuickMessage");
  lobby->panelNetwork = network->Find("panelNetwork");
  lobby->panelRanking = network->Find("panelRanking");
  lobby->textLoadingA = network->Find("textLoadingA");
  lobby->textLoadingB = network->Find("textLoadingB");
  lobby->contentB = network->Find("contentB");
  OnClick(network, "ButtonCreateRoom", [lobby] { lobby->ButtonCreateRoom(); });
  OnClick(network, "ButtonJoinRandom", [lobby] { lobby->ButtonJoinRandom(); });
  OnClick(network, "ButtonNetwork", [lobby] { lobby->ButtonNetwork(); });
  OnClick(network, "ButtonRanking", [lobby] { lobby->ButtonRanking(); });
  OnClick(network, "ButtonCloseBox", [lobby] { lobby->ButtonCloseBox(); });
  // The MessageBox was attached earlier by the box table in SceneWiring. Opening the lobby starts
  // it afresh through CallStart, and the back key takes the same way out as the close button.
  if (MessageBox* machine = network->GetComponent<MessageBox>()) {
    machine->onOpen = [lobby] { lobby->CallStart(); };
    machine->onBack = [lobby] { lobby->ButtonCloseBox(); };
  }

  auto* room = roomNode->AddComponent<MessageRoom>();
  room->textTitle = Get<Text>(roomNode, "textTitle");
  room->textCompetitor = Get<Text>(roomNode, "textCompetitor");
  room->buttonKick = Get<Button>(roomNode, "ButtonKick");
  room->buttonStart = Get<Button>(roomNode, "ButtonStart");
  OnClick(roomNode, "ButtonKick", [room] { room->ButtonKick(); });
  OnClick(roomNode, "ButtonStart", [room] { room->ButtonStart(); });
  OnClick(roomNode, "ButtonClose", [room] { room->ButtonClose(); });
  if (MessageBox* machine = roomNode->GetComponent<MessageBox>())
    machine->onBack = [room] { room->ButtonClose(); };
  // Brings the room box into line with the manager's state whenever the room changes. The
  // ActiveSelf tests make this repeatable: a second change in the same room neither opens the box
  // again nor closes a closed one, but still refreshes the status.
  manager.onRoomChanged = [&manager, network, roomNode, room] {
    // A room counts here only while the lobby is open. A room entered through the find-opponent
    // box, with the lobby closed, therefore does not bring up the room box.
    const bool inRoom = manager.InRoom() && network->ActiveSelf();
    if (inRoom && !roomNode->ActiveSelf()) MessageBox::Open(roomNode);
    if (!inRoom && roomNode->ActiveSelf()) MessageBox::Close(roomNode);
    room->UpdateStatus();
  };
}

}  // namespace

void WireRace(Node& page, PageMainGame& main) {
  // The manager's node is a child of the page, so it belongs to the page's tree and the raw
  // manager pointers captured below refer to something inside it.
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
    // The named lobby replaces the box: a room the box waits in is left first.
    OnClick(find, "ButtonRoomList", [box, lobby = page.Find("networkBox")] {
      box->ButtonCloseBox();
      if (lobby) MessageBox::Open(lobby);
    });
    if (MessageBox* machine = find->GetComponent<MessageBox>()) {
      machine->onOpen = [box] { box->CallStart(); };
      machine->onBack = [box] { box->ButtonCloseBox(); };
    }
  }

  // Stays null when the page has no result box. The race view copies this pointer into its
  // callback, so it has to be set before the panel is wired.
  MessageResultOnline* result = nullptr;
  if (Node* box = page.Find("resultOnlineBox")) {
    result = box->AddComponent<MessageResultOnline>();
    result->textButtonOkay = Get<Text>(box, "textButtonOkay");
    result->resetGame = [&main] { main.ResetGame(); };
    OnClick(box, "ButtonOkay", [result] { result->ButtonOkayClick(); });
    if (MessageBox* machine = box->GetComponent<MessageBox>())
      machine->onBack = [result] { result->ButtonOkayClick(); };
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
    // The run interface is looked up through main when the callback runs, so a node assigned after
    // wiring is still found.
    view->hideRunInterface = [&main] {
      if (main.containUIPlay) main.containUIPlay->SetActive(false);
    };
    // The end of the panel's animation is reported as the event HideEffect, and that is what hides
    // the view. Other events of the same animator are ignored.
    if (Animator* animator = panel->GetComponent<Animator>())
      animator->AddEventListener([view](const std::string& event, const std::string&) {
        if (event == "HideEffect") view->HideEffect();
      });
    // The manager draws the live picture into the panel's own image, reports the outcome through
    // StartView and has the panel reset when a race starts.
    manager->imageShowLive = view->imageCheck;
    manager->showResult = [view](bool win) { view->StartView(win); };
    manager->onRaceStarted = [view] { view->ResetView(); };
  }

  WireLobby(page, *manager);
  // Both boxes are looked up once and the array is copied into the callback, where a missing box
  // is skipped.
  Node* lobbyBoxes[] = {page.Find("networkBox"), page.Find("roomBox")};
  // Clears the lobby boxes off the screen before starting the run through the same call as the
  // menu's play button.
  manager->startRun = [&main, lobbyBoxes] {
    for (Node* box : lobbyBoxes)
      if (box) box->SetActive(false);
    main.ClickPlayGame(true);
  };
  // The pause button is fetched at call time, and nothing happens when the page has no such node
  // or the node has no Button.
  manager->enablePauseButton = [&main] {
    if (Button* pause = main.pauseButton ? main.pauseButton->GetComponent<Button>() : nullptr)
      pause->interactable = true;
  };
  // The hero out of the world ends the race without a result; a crash leaves the room (a loss).
  HeroController::hooks.resetRoomOnline = [manager] {
    manager->CancelRoom();
    manager->ResetRoom();
  };
  // These hero hooks outlive the function and hold the manager by pointer. SceneWiring::Clear
  // resets the hero's hooks for that reason.
  HeroController::hooks.cancelRoom = [manager] { manager->CancelRoom(); };
}

}  // namespace dashra
