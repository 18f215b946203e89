#include "platform/engine/PhysicsWorld.hpp"

namespace dashra {

void PhysicsWorld::Step(float) {}

}  // namespace dashra
