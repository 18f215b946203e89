#pragma once
// What obstacles and pickups share when a segment is reused and they are set up again.

namespace dashra {

class Node;

namespace RestartRules {
// False when the object must stay hidden now: during the guided run, and in the start zone (the
// first rangeTakeOff units ahead of a hero just placed) unless the run is already under way.
// `testedZ` is the world z the zone is judged by: an obstacle's near end, a pickup's position.
bool MayShow(float testedZ);
// True while the jetpack or the hoverbike carries the hero.
bool Flying();
// Shows the substitute put in an object's place and sets it up: an obstacle, a pickup, or a group
// of pickups. Null: nothing.
void StartSubstitute(Node* substitute);
}  // namespace RestartRules

}  // namespace dashra
