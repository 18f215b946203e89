#pragma once
// Opening and closing a pop-up box: opening shows it and fires "TriOpen"; closing fires
// "TriClose", whose animation hides the box at its end.

namespace dashra {

class Node;

void OpenBox(Node* box);
void CloseBox(Node* box);

}  // namespace dashra
