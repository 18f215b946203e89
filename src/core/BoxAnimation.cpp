#include "core/BoxAnimation.hpp"

#include "platform/engine/Animator.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

void OpenBox(Node* box) {
  if (!box) return;
  box->SetActive(true);
  if (Animator* a = box->GetComponent<Animator>()) a->SetTrigger("TriOpen");
}

void CloseBox(Node* box) {
  if (!box || !box->ActiveInHierarchy()) return;
  Animator* a = box->GetComponent<Animator>();
  // Without an animator there is no closing animation to wait for.
  if (a && a->controller) a->SetTrigger("TriClose");
  else box->SetActive(false);
}

}  // namespace dashra
