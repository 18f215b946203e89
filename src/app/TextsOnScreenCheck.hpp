#pragma once
// Every text of the table as the player sees it, drawn by the real text renderer with the fonts of
// its language: a character that none of its language's fonts can draw, and a text that overflows
// a label showing it at the 480 x 800 reference (a label shows a key when its layout text is that
// key's English text), are problems naming the key, the language and the label.

#include <string>
#include <vector>

namespace dashra {

class GameContent;

class TextsOnScreenCheck {
 public:
  // What was measured: texts drawn (every key and card, in every language and both font slots)
  // and labels fitted (label, key and language).
  struct Counts {
    int drawn = 0;
    int fitted = 0;
  };
  // Appends one line per problem; false when there were any. The table of texts must be loaded
  // (AllLanguages) and the layouts too (content).
  static bool Run(const GameContent& content, const std::string& contentDir,
                  std::vector<std::string>& problems, Counts* counts = nullptr);
};

}  // namespace dashra
