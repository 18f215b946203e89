#pragma once
// The rows of a world, country or race board as the score server sends them: lines joined by
// line feeds, each line's fields joined by ";" (name, picture address, score, and on the world
// board the flag picture address). Rows come in the order they are shown, rank 1 first.

#include <string>
#include <string_view>
#include <vector>

namespace dashra {

enum class BoardKind { world, country, race };

struct BoardRow {
  // The line's index in the answer + 1. Every line counts, empty or unusable ones included, so a
  // blank line inside an answer leaves a gap in the ranks. The row's picture slot is rank - 1.
  int rank = 0;
  std::string name;
  std::string pictureUrl;  // "Null": no picture
  std::string score;       // shown as sent
  std::string flagUrl;     // world board only, "" on the others
};

struct BoardAnswer {
  // False for "null", an empty answer or a failed request: the board shows itself as loading.
  bool usable = false;
  std::vector<BoardRow> rows;
};

// Empty lines are skipped, and so are lines with fewer fields than the board needs (3, the world
// board 4): a damaged line never shows a row with missing parts. Fields beyond those are ignored.
BoardAnswer ParseBoardAnswer(std::string_view text, BoardKind kind);

}  // namespace dashra
