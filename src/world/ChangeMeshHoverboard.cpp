/*
 * Copies the selected board's model and tint from listMesh onto the parent's renderer at each
 * enable.
 */
#include "world/ChangeMeshHoverboard.hpp"

#include "core/Modules.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/Node.hpp"

namespace dashra {

const SetupMeshHoverboard* ChangeMeshHoverboard::Find(const std::string& id) const {
  // With duplicate ids the first record wins.
  for (const SetupMeshHoverboard& record : listMesh)
    if (record.id == id) return &record;
  return nullptr;
}

void ChangeMeshHoverboard::OnEnable() {
  Node* parent = GetNode().Parent();
  MeshRenderer* renderer = parent ? parent->GetComponent<MeshRenderer>() : nullptr;
  const SetupMeshHoverboard* record = Find(Modules::codeSkisUse);
  // Checked before either write, so model and tint change together or not at all.
  if (!renderer || !record) return;
  renderer->model = record->mesh;
  renderer->tint = record->material;
}

}  // namespace dashra
