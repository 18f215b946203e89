#pragma once
// The score post of a screen (results page, rival loader, online lobby): the player's best score,
// name, picture address, country and pending race tallies go to the score server, as a routine
// of the screen that owns `statusPost`:
//
//   StartRoutine(PostScore(statusPost));
//
// statusPost becomes true when the server answers exactly "Done", or at once when the device has
// no identifier ("Null": nothing is sent), and false on any other answer or a failed request.
// On "Done" the tallies the post carried leave Modules::winNow, loseNow and failNow; otherwise
// they stay and ride along with the next post.
//
// Tallies a post carries are held back from any other post until its answer is known, so two
// posts waiting at the same time never send the same race twice, and a race that ends while a
// post waits stays counted for the next one. A post whose screen closes before the answer still
// reaches the server; its tallies stay held back until the next post finds its answer, and come
// back then unless it was "Done".

#include "platform/engine/Routine.hpp"

namespace dashra {

// statusPost must outlive the routine: a member of the component that runs it.
Routine PostScore(bool& statusPost);

}  // namespace dashra
