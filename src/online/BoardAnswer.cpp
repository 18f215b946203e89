/*
 * Turns a board's text into rows by splitting it twice, first into lines and then each line into
 * fields. The pieces are views into the caller's text until they are copied into a row.
 */
#include "online/BoardAnswer.hpp"

#include "online/ScoreProtocol.hpp"

namespace dashra {

namespace {

// Gives one piece more than there are separators: "a;;b" becomes "a", "" and "b", and an empty
// text becomes one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t begin = 0;
  for (;;) {
    size_t end = text.find(separator, begin);
    pieces.push_back(
        text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) return pieces;
    begin = end + 1;
  }
}

}  // namespace

BoardAnswer ParseBoardAnswer(std::string_view text, BoardKind kind) {
  namespace P = ScoreProtocol;
  BoardAnswer answer;
  if (text.empty() || text == P::answerNothing) return answer;
  answer.usable = true;
  const size_t needed = kind == BoardKind::world ? 4 : 3;
  std::vector<std::string_view> lines = Split(text, P::lineSeparator);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    std::vector<std::string_view> fields = Split(lines[i], P::fieldSeparator);
    if (fields.size() < needed) continue;
    BoardRow row;
    row.rank = static_cast<int>(i) + 1;
    row.name = fields[0];
    row.pictureUrl = fields[1];
    row.score = fields[2];
    if (kind == BoardKind::world) row.flagUrl = fields[3];
    answer.rows.push_back(std::move(row));
  }
  return answer;
}

}  // namespace dashra
