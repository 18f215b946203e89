#pragma once
// How obstacles describe themselves to the hero.

namespace dashra {

// How an obstacle part behaves on contact.
enum class TypeBarrier : int {
  normal = 0,      // the contact kind follows from where the hero touched it
  alwaysFall = 1,  // every touch is frontal (a crash) unless the part is a wall
  neverFall = 2,   // may be run onto: feet touches land, and so do frontal touches from the lane left
  slowSpeed = 3,   // every touch only slows the hero
};

// The kind of crash.
enum class TypeFalling : int {
  front = 0,        // falls forward over the obstacle
  back = 1,         // knocked backwards
  backScene = 2,    // thrown back while bouncing from a side bump
  policeCatch = 3,  // caught by the chaser
};

// Which side of the hero a contact touched.
enum class TypeCollider : int {
  top = 0,  // reserved: no contact is classified as top
  bottom = 1,
  right = 2,
  left = 3,
  front = 4,
  slower = 5,
};

}  // namespace dashra
