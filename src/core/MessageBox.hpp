#pragma once
// The life of a pop-up box, the same for every box of the main page:
//   hidden -> open: shown with "TriOpen"; it takes answers;
//   open -> closing: "TriClose"; it takes no more answers and its buttons are out of reach, while
//           it still covers the screen (a second tap lands on it and nowhere else);
//   closing -> hidden: the end of the closing animation ("Hide"), or hidden at once.
// An answer is whatever ends the box's question: a button that closes it, the back key, a timer
// that runs out. Each closes the box, so a box takes one answer per opening.
//
// The back key goes to the box drawn on top that is not closing; a box with no back action (the
// continue box, the resume countdown) keeps the key to itself.

#include <functional>

#include "platform/engine/Component.hpp"

namespace dashra {

class CanvasGroup;
class Node;

class MessageBox : public ComponentOf<MessageBox> {
 public:
  std::function<void()> onOpen;  // fills the box each time it opens (its StartShowMessage)
  std::function<void()> onBack;  // the back key's answer; empty: the back key does nothing

  // Shows the box and fires "TriOpen"; it takes answers again. A node without a MessageBox opens
  // the same way, with no state to keep.
  static void Open(Node* box);
  // Fires "TriClose" (the box hides at the end of its animation; at once without one). A closing
  // or hidden box stays as it is.
  static void Close(Node* box);
  // Shown and not closing: a tap on its buttons or the back key is an answer.
  static bool TakesAnswers(const Node* box);
  // The back key while boxes are shown: the back action of the top box among the children of
  // `boxes` (drawn in child order, the last on top) that takes answers. False (nothing done) when
  // none does: the key is then the screen's.
  static bool Back(Node* boxes);

  void Awake() override;
  void OnEnable() override;

 private:
  void SetClosing(bool closing);

  bool closing_ = false;
  CanvasGroup* group_ = nullptr;
};

}  // namespace dashra
