/*
 * Runs the lobby where a player enters a name, then creates a room, joins a listed one or joins a
 * random one through the shared relay client. CallStart connects and starts the repeating
 * UpdateRooms, which waits for the connection and then rebuilds the rows, whose buttons lead back
 * to this lobby. The request buttons first pass their names through CheckName, and a request that
 * is not sent ends in ShowQuickMessage. The ranking side posts the score, then fetches the board
 * and fills it with the same row helpers.
 */
#include "online/MessageNetwork.hpp"

#include "core/GameServices.hpp"
#include "core/MessageBox.hpp"
#include "core/Modules.hpp"
#include "online/BoardGate.hpp"
#include "online/BoardRequest.hpp"
#include "online/ButtonRoom.hpp"
#include "online/MessageFindOpponent.hpp"
#include "online/PictureDownload.hpp"
#include "online/ScorePost.hpp"
#include "platform/engine/Button.hpp"
#include "platform/engine/InputField.hpp"
#include "platform/engine/Node.hpp"
#include "platform/engine/RectTransform.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Text.hpp"
#include "platform/services/RealtimeClient.hpp"

namespace dashra {

namespace {

constexpr float kRowPitch = 60;  // reference pixels between list rows

// Text made only of blanks returns early, since npos as a start would make substr throw. Inner
// blanks stay: in "  Ann Lee " the first letter is at 2 and the last at 8, so 8 - 2 + 1 = 7
// characters are kept.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void SetLabel(Node* row, const char* child, const std::string& text) {
  if (Node* n = row ? row->FindChild(child) : nullptr)
    if (Text* t = n->GetComponent<Text>()) t->text = text;
}

// Rows after the template "Item" are removed; the template is placed as row `index` and copied.
Node* RowAt(Node* content, int index) {
  Node* item = content ? content->FindChild("Item") : nullptr;
  if (!item) return nullptr;
  Node* row = content->GetScene().Instantiate(*item, content);
  // A name other than "Item" marks the copy as a row, so ClearRows removes it and FindChild still
  // finds the template.
  row->name = "Row";
  row->SetActive(true);
  // Rows run down from the template's own y: index 0 lies on it, index 2 lies 120 lower.
  if (RectTransform* rt = row->GetComponent<RectTransform>())
    rt->anchoredPosition.y = item->GetComponent<RectTransform>()->anchoredPosition.y - kRowPitch * index;
  return row;
}

void ClearRows(Node* content) {
  if (!content) return;
  // Collected first, so that no child is destroyed while the child list is being walked.
  std::vector<Node*> rows;
  for (auto& child : content->Children())
    if (child->name != "Item") rows.push_back(child.get());
  for (Node* row : rows) content->GetScene().DestroyImmediate(row);
}

}  // namespace

void MessageNetwork::CallStart() {
  if (inputNamePlayer) inputNamePlayer->SetText(Modules::namePlayOnline);
  if (inputNameRoom) inputNameRoom->SetText(Modules::nameRoomOnline);
  // The placeholders' own colours are read once: an empty name turns one red for a second, and
  // the box may close and open again within it.
  if (!coloursRead) {
    if (placeholderPlayer) colorPlayer = placeholderPlayer->color;
    if (placeholderRoom) colorRoom = placeholderRoom->color;
    coloursRead = true;
  }
  RealtimeClient* client = GameServices::realtime;
  if (client && !client->IsConnected())
    client->Connect(GameServices::relayAddress, MessageFindOpponent::gameVersion);
  roomsShown = false;
  if (contentRooms) contentRooms->SetActive(false);
  if (textLoadingA) textLoadingA->SetActive(true);
  // Opening again must not leave two refreshes running. The first refresh comes at once; while the
  // connection is still being made it just returns, and a later one fills the list.
  CancelInvoke("UpdateRooms");
  InvokeRepeating("UpdateRooms", 0, refreshPeriod, [this] { UpdateRooms(); });
}

void MessageNetwork::OnDisable() {
  CancelInvoke("UpdateRooms");
}

void MessageNetwork::UpdateRooms() {
  RealtimeClient* client = GameServices::realtime;
  if (!client || !client->IsConnected()) return;
  // Happens once per opening, on the first refresh that finds the connection: the loading text
  // gives way to the list.
  if (!roomsShown) {
    roomsShown = true;
    if (contentRooms) contentRooms->SetActive(true);
    if (textLoadingA) textLoadingA->SetActive(false);
  }
  if (client->InRoom()) return;
  client->RefreshRoomList();
  ClearRows(contentRooms);
  int index = 0;
  for (const RealtimeClient::RoomInfo& room : client->RoomList()) {
    if (index >= mostRooms) break;
    Node* row = RowAt(contentRooms, index++);
    if (!row) break;
    SetLabel(row, "Name", room.name);
    SetLabel(row, "Member", std::to_string(room.playerCount) + "/" + std::to_string(room.maxPlayers));
    auto* button = row->GetComponent<ButtonRoom>();
    if (!button) button = row->AddComponent<ButtonRoom>();
    button->nameRoom = room.name;
    button->lobby = this;
    if (Button* b = row->GetComponent<Button>()) {
      b->RemoveAllListeners();
      b->AddListener([button] { button->ClickButton(); });
      b->interactable = true;
    }
  }
  if (Node* item = contentRooms ? contentRooms->FindChild("Item") : nullptr) item->SetActive(false);
}

// On success the trimmed name goes into value; an empty or missing field leaves value alone, so an
// empty entry does not overwrite a stored name.
bool MessageNetwork::CheckName(InputField* field, Text* placeholder, Color normal, std::string& value) {
  const std::string text = field ? Trim(field->text) : "";
  if (text.empty()) {
    if (placeholder) {
      placeholder->color = {1, 0, 0, 1};
      // Each placeholder has its own call name, so the two restores stay separate when both fields
      // are found empty within a second.
      Invoke(placeholder == placeholderPlayer ? "RestorePlayer" : "RestoreRoom", quickSeconds,
             [placeholder, normal] { placeholder->color = normal; });
    }
    return false;
  }
  value = text;
  return true;
}

void MessageNetwork::ButtonCreateRoom() {
  if (!CheckName(inputNamePlayer, placeholderPlayer, colorPlayer, Modules::namePlayOnline)) return;
  Modules::SaveNetworkNamePlay();
  if (!CheckName(inputNameRoom, placeholderRoom, colorRoom, Modules::nameRoomOnline)) return;
  Modules::SaveNetworkNameRoom();
  RealtimeClient* client = GameServices::realtime;
  // CheckName returned true, so inputNameRoom is not null here. False means the request was not
  // sent; a refusal by the relay comes later through NetworkMagnager's callbacks, which show the
  // same text.
  if (!client || !client->CreateRoom(inputNameRoom->text, 2)) ShowQuickMessage(textNameTaken);
}

void MessageNetwork::ButtonJoinRandom() {
  if (!CheckName(inputNamePlayer, placeholderPlayer, colorPlayer, Modules::namePlayOnline)) return;
  Modules::SaveNetworkNamePlay();
  RealtimeClient* client = GameServices::realtime;
  if (!client || !client->JoinRandomRoom()) ShowQuickMessage(textNoRoom);
}

void MessageNetwork::ButtonJoinSelect(const std::string& nameRoom) {
  if (!CheckName(inputNamePlayer, placeholderPlayer, colorPlayer, Modules::namePlayOnline)) return;
  Modules::SaveNetworkNamePlay();
  RealtimeClient* client = GameServices::realtime;
  if (!client || !client->JoinRoom(nameRoom)) ShowQuickMessage(textRaceStarted);
}

void MessageNetwork::ShowQuickMessage(const std::string& text) {
  // Restarts the hiding delay: a second message 0.6 s after the first stays until 1.6 s instead of
  // vanishing at 1 s with the first one's call.
  CancelInvoke("HideQuickMessage");
  if (textQuickMessage) textQuickMessage->text = text;
  if (boxQuickMessage) boxQuickMessage->SetActive(true);
  Invoke("HideQuickMessage", quickSeconds, [this] {
    if (boxQuickMessage) boxQuickMessage->SetActive(false);
  });
}

void MessageNetwork::ButtonCloseBox() {
  CancelInvoke("UpdateRooms");
  // With the pending hide cancelled, the quick message has to be hidden here directly.
  CancelInvoke("HideQuickMessage");
  if (boxQuickMessage) boxQuickMessage->SetActive(false);
  MessageBox::Close(NodePtr());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageNetwork::ButtonNetwork() {
  if (panelNetwork) panelNetwork->SetActive(true);
  if (panelRanking) panelRanking->SetActive(false);
}

void MessageNetwork::ButtonRanking() {
  if (panelRanking) panelRanking->SetActive(true);
  if (panelNetwork) panelNetwork->SetActive(false);
  if (contentB) contentB->SetActive(false);
  if (textLoadingB) textLoadingB->SetActive(true);
  // Cleared before either routine is given it, so a value left from an earlier opening does not
  // count as this post.
  statusPost = false;
  StartRoutine(PostScore(statusPost));
  StartRoutine(FetchBoardsWhenPosted(statusPost, [this] {
    StartRoutine(GetDataMultiplayer([this](const BoardAnswer& answer) { BuildRanking(answer); }));
  }));
}

void MessageNetwork::BuildRanking(const BoardAnswer& answer) {
  if (!answer.usable) return;  // the loading text stays
  Node* content = contentB ? contentB->FindChild("Content") : nullptr;
  ClearRows(content);
  // Counts positions only; the number shown is the answer's own rank.
  int index = 0;
  for (const BoardRow& row : answer.rows) {
    Node* shown = RowAt(content, index++);
    if (!shown) break;
    SetLabel(shown, "Index", std::to_string(row.rank));
    SetLabel(shown, "Name", row.name);
    SetLabel(shown, "Score", row.score);
    DownloadPicture(*this, shown->FindChild("Avatar"), row.pictureUrl);
  }
  if (Node* item = content ? content->FindChild("Item") : nullptr) item->SetActive(false);
  if (textLoadingB) textLoadingB->SetActive(false);
  if (contentB) contentB->SetActive(true);
}

}  // namespace dashra
