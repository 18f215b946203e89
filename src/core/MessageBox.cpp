/*
 * Keeps each box to one answer per opening through a closing flag: Close sets it, opening clears
 * it, and TakesAnswers reads it for both Close and Back. A node without the component passes
 * through the same calls with no flag kept.
 */
#include "core/MessageBox.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Animator.hpp"
#include "platform/engine/CanvasGroup.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void MessageBox::Awake() {
  if (Animator* a = GetNode().GetComponent<Animator>())
    a->AddEventListener([](const std::string& event, const std::string&) {
      if (event == "PlayAudioShow") Modules::PlayAudioClipFree(Modules::audioShowMessage, false);
    });
}

void MessageBox::OnEnable() {
  // A box hidden at the end of its closing still carries the flag; clearing it here lets the next
  // opening take answers.
  SetClosing(false);
}

void MessageBox::SetClosing(bool closing) {
  closing_ = closing;
  // The whole box stops taking presses while it closes; its backdrop still catches them.
  if (CanvasGroup* group = GetNode().GetComponent<CanvasGroup>()) group->interactable = !closing;
}

void MessageBox::Open(Node* box) {
  if (!box) return;
  MessageBox* machine = box->GetComponent<MessageBox>();
  // An active box is not enabled again by SetActive, so OnEnable would not clear the flag.
  if (machine && box->ActiveSelf()) machine->SetClosing(false);  // opened again while closing
  box->SetActive(true);
  if (Animator* a = box->GetComponent<Animator>()) a->SetTrigger("TriOpen");
  if (machine && machine->onOpen) machine->onOpen();
}

void MessageBox::Close(Node* box) {
  if (!TakesAnswers(box)) return;
  // Marked before the trigger, so a second Close during the animation returns at the check above.
  if (MessageBox* machine = box->GetComponent<MessageBox>()) machine->SetClosing(true);
  Animator* a = box->GetComponent<Animator>();
  // Without an animator there is no closing animation to wait for.
  if (a && a->controller)
    a->SetTrigger("TriClose");
  else
    box->SetActive(false);
}

bool MessageBox::TakesAnswers(const Node* box) {
  if (!box || !box->ActiveInHierarchy()) return false;
  const MessageBox* machine = box->GetComponent<MessageBox>();
  return !machine || !machine->closing_;
}

bool MessageBox::Back(Node* boxes) {
  if (!boxes) return false;
  // Counts down without wrapping the unsigned index: 3 children give 2, 1, 0, and none gives no
  // pass.
  for (size_t i = boxes->ChildCount(); i-- > 0;) {
    Node* box = boxes->Child(i);
    MessageBox* machine = box ? box->GetComponent<MessageBox>() : nullptr;
    if (!machine || !TakesAnswers(box)) continue;
    if (machine->onBack) machine->onBack();
    return true;
  }
  return false;
}

}  // namespace dashra
