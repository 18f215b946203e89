#pragma once
// Gives its parent the looks of the player's board: whenever this object is shown, the parent's
// MeshRenderer takes the model and tint of the record whose id is the selected board's code, so
// board-shaped objects in the world (the hoverboard pickup) look like the board the player rides.
// A code without a record leaves the parent as it is.

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

struct SetupMeshHoverboard {
  std::string id;                   // board code ("001", ...)
  std::string mesh;                 // model recipe of that board
  Color material = Color::White();  // tint of the model
};

class ChangeMeshHoverboard : public ComponentOf<ChangeMeshHoverboard> {
 public:
  std::vector<SetupMeshHoverboard> listMesh;

  void OnEnable() override;
  // The record of a board code, or none.
  const SetupMeshHoverboard* Find(const std::string& id) const;
};

}  // namespace dashra
