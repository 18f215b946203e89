// Content names and fields of the chaser, the follow camera and the world bend.

#include "world/FollowComponentTypes.hpp"

#include "hero/ClipFields.hpp"
#include "platform/engine/ComponentRegistry.hpp"
#include "world/CameraController.hpp"
#include "world/CurvedController.hpp"
#include "world/EnemyController.hpp"

namespace dashra {

// The quoted strings are the names content uses, so a C++ member can be renamed freely, while
// changing a string cuts off content written with the old one. Where two numbers follow a member,
// they are its lower and upper limit.
void RegisterFollowComponents(ComponentRegistry& registry) {
  registry.Register<EnemyController>("EnemyController", [](EnemyController& e, PrefabReader& r) {
    ClipField(r, "aniRun", e.aniRun);
    ClipField(r, "aniJump", e.aniJump);
    ClipField(r, "aniFall", e.aniFall);
    ClipField(r, "aniStan", e.aniStan);
    ClipField(r, "aniAttack", e.aniAttack);
    ClipField(r, "aniIdleStart", e.aniIdleStart);
    r.Field("numEditSpeed", e.numEditSpeed, 0, 100);
    r.Field("timeDelayFollow", e.timeDelayFollow, 1, 1000);
    r.Field("playAudio", e.playAudio);
    r.Field("speedMoveNearFar", e.speedMoveNearFar, 0, 10000);
    // No limits are passed for these three positions, unlike the speeds and the delay above.
    r.Field("pointZNear", e.pointZNear);
    r.Field("pointZFar", e.pointZFar);
    r.Field("pointX", e.pointX);
  });
  registry.Register<CameraController>("CameraController", [](CameraController& c, PrefabReader& r) {
    r.Field("timeFollow", c.timeFollow, 0.0001f, 60);
    r.Field("heightBasic", c.heightBasic);
    r.Field("heightUnder", c.heightUnder);
    r.Field("numConver", c.numConver, 0.01f, 1000);
    r.Field("heightMaxAllow", c.heightMaxAllow, 0, 10000);
    // Copied after timeFollow has been read, so it keeps the value from the content; placed before
    // the read, it would keep the default.
    c.originTimeFollow = c.timeFollow;
  });
  registry.Register<CurvedController>("CurvedController", [](CurvedController& c, PrefabReader& r) {
    r.Field("maxXBend", c.maxXBend);
    r.Field("minXBend", c.minXBend);
    r.Field("maxYBend", c.maxYBend);
    r.Field("minYBend", c.minYBend);
    r.Field("maxXBias", c.maxXBias);
    r.Field("minXBias", c.minXBias);
    r.Field("maxYBias", c.maxYBias);
    r.Field("minYBias", c.minYBias);
    // An empty range would throw the value from one end to the other every step.
    r.Ordered("minXBend", c.minXBend, "maxXBend", c.maxXBend);
    // Each comparison needs both ends of its pair, so it comes after all eight limits are read;
    // moved above them, it would judge values the content has not yet set.
    r.Ordered("minYBend", c.minYBend, "maxYBend", c.maxYBend);
    r.Ordered("minXBias", c.minXBias, "maxXBias", c.maxXBias);
    r.Ordered("minYBias", c.minYBias, "maxYBias", c.maxYBias);
    // Each speed is a range held in a single field, whereas the bend and bias limits have a
    // separate field for each end.
    r.RangeField("speedXBend", c.speedXBend);
    r.RangeField("speedYBend", c.speedYBend);
    r.RangeField("speedXBias", c.speedXBias);
    r.RangeField("speedYBias", c.speedYBias);
  });
}

}  // namespace dashra
