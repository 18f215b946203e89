/*
 * Settles on one template at start, then instantiates it under the component's node.
 */
#include "world/AddChangeMesh.hpp"

#include "platform/engine/Node.hpp"
#include "platform/engine/Scene.hpp"

namespace dashra {

void AddChangeMesh::Start() {
  // An objectCheck already set wins over the name; calling an empty findTemplate would throw.
  if (!objectCheck && findTemplate && !nameObjectCheck.empty()) objectCheck = findTemplate(nameObjectCheck);
  if (!objectCheck) return;
  GetScene().Instantiate(*objectCheck, NodePtr());
}

}  // namespace dashra
