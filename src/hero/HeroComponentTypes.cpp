// Content names and fields of the hero's components.

#include "hero/HeroComponentTypes.hpp"

#include "hero/CallAniRandom.hpp"
#include "hero/ClipFields.hpp"
#include "hero/HeroController.hpp"
#include "hero/HeroGravity.hpp"
#include "hero/SwipeInput.hpp"
#include "platform/engine/ComponentRegistry.hpp"

namespace dashra {

namespace {

// Upper limit shared by the speed and height fields; the times, the cost and the lane field have
// limits of their own.
constexpr float kMaxTuning = 10000;

// Fills one hero from its content entry. Numbers are passed with their lowest and highest accepted
// value, node paths are left to be resolved later, and clips are looked up by name at once.
void ReadHero(HeroController& h, PrefabReader& r) {
  // The lower limit is 0.01, not 0 as for the other numbers here, so a zero is out of range.
  r.Field("moveLeftRight", h.moveLeftRight, 0.01f, 100);
  // A factor on the others: HeroController multiplies the side speed, the jump speeds and the
  // downward push by it.
  r.Field("numSpeedAct", h.numSpeedAct, 0, kMaxTuning);
  r.Field("numSpeedAni", h.numSpeedAni, 0, kMaxTuning);
  r.Field("speedMoveLeftRight", h.speedMoveLeftRight, 0, kMaxTuning);
  r.Field("speedMoveBack", h.speedMoveBack, 0, kMaxTuning);
  // The normal and power heights are added to the hero's height at take-off, while the rocket,
  // jumper, cable and bonus heights are world heights. With the hero at y = 2, a value of 4 tops
  // out at 6 for a normal jump but at 4 for a rocket.
  r.Field("jumpNormalHeight", h.jumpNormalHeight, 0, kMaxTuning);
  r.Field("speedJumpNormal", h.speedJumpNormal, 0, kMaxTuning);
  r.Field("jumpPowerHeight", h.jumpPowerHeight, 0, kMaxTuning);
  r.Field("speedJumpPower", h.speedJumpPower, 0, kMaxTuning);
  r.Field("jumpRocketHeight", h.jumpRocketHeight, 0, kMaxTuning);
  r.Field("speedJumpRocket", h.speedJumpRocket, 0, kMaxTuning);
  r.Field("jumpJumperHeight", h.jumpJumperHeight, 0, kMaxTuning);
  r.Field("speedJumpJumper", h.speedJumpJumper, 0, kMaxTuning);
  r.Field("jumpCableHeight", h.jumpCableHeight, 0, kMaxTuning);
  r.Field("speedJumpCable", h.speedJumpCable, 0, kMaxTuning);
  r.Field("jumpBonusHeight", h.jumpBonusHeight, 0, kMaxTuning);
  r.Field("speedJumpBonus", h.speedJumpBonus, 0, kMaxTuning);
  // Seconds spent at the top of a jump before the fall begins. Rocket and cable flights use the
  // normal value too, once their item's panel has gone.
  r.Field("timeFallNormal", h.timeFallNormal, 0, 60);
  r.Field("timeFallPower", h.timeFallPower, 0, 60);
  r.Field("timeFallJumper", h.timeFallJumper, 0, 60);
  r.Field("balloonHeight", h.balloonHeight, 0, kMaxTuning);
  r.Field("speedBalloonFly", h.speedBalloonFly, 0, kMaxTuning);
  r.Field("timeFlying", h.timeFlying, 0, 600);
  r.Field("idHero", h.idHero);
  r.Field("codeBody", h.codeBody);
  r.Field("costHero", h.costHero, 0, 1e9f);
  r.Field("noteHero", h.noteHero, 0, 1000);
  r.Field("iconSale", h.iconSale);
  // Optional: without this node the probe rays start at the hero's own position.
  r.NodeRef("pointCheckRay", h.pointCheckRay);
  // The node whose scale and height are halved during a roll, and whose collider is used to feel
  // for solids.
  r.NodeRef("myCollider", h.myCollider);
  r.NodeRef("modelIdelStun", h.modelIdelStun);
  r.NodeRef("modelIdelWin", h.modelIdelWin);
  r.NodeRef("modelIdelLose", h.modelIdelLose);
  if (const auto* hide = r.Raw("listObjectHide")) {
    if (!hide->is_array()) {
      r.Error("listObjectHide", "expected a list of node paths");
    } else {
      // Sized once: the pending references point into this vector.
      h.listObjectHide.assign(hide->size(), nullptr);
      for (size_t i = 0; i < hide->size(); ++i) {
        // A bad entry is reported but keeps its slot as null, so the others stay at their index:
        // three entries with a wrong second one still give three slots.
        if (!(*hide)[i].is_string()) {
          r.Error("listObjectHide", "expected a list of node paths");
          continue;
        }
        // The reference holds the address of the slot, to be filled when the path is resolved.
        // Adding to or resizing the vector before then would leave that address dangling.
        r.PendingRefs().push_back({&h.listObjectHide[i], (*hide)[i].get<std::string>(), "listObjectHide"});
      }
    }
  }

  // From here on a clip whose name is left empty keeps the field's present value, while a name
  // unknown to the library is reported and gives null.
  ClipField(r, "aniRunNormal", h.aniRunNormal);
  ClipField(r, "aniRunMagnet", h.aniRunMagnet);
  ClipField(r, "aniRunSkis", h.aniRunSkis);
  ClipField(r, "aniRunSkisMagnet", h.aniRunSkisMagnet);
  ClipField(r, "aniRunRocket", h.aniRunRocket);
  ClipField(r, "aniRunRocketMagnet", h.aniRunRocketMagnet);
  ClipField(r, "aniRunCable", h.aniRunCable);
  ClipField(r, "aniRunCableMagnet", h.aniRunCableMagnet);
  ClipField(r, "aniRunJumper", h.aniRunJumper);
  ClipField(r, "aniRunBonus", h.aniRunBonus);
  // List fields hold several clips for one action. Found clips are appended to what the vector
  // already holds, in content order.
  ClipListField(r, "aniJumpNormal", h.aniJumpNormal);
  ClipListField(r, "aniJumpPower", h.aniJumpPower);
  ClipListField(r, "aniJumpMagnet", h.aniJumpMagnet);
  ClipListField(r, "aniJumpMagnetPower", h.aniJumpMagnetPower);
  ClipListField(r, "aniJumpSkis", h.aniJumpSkis);
  ClipListField(r, "aniJumpSkisPower", h.aniJumpSkisPower);
  ClipListField(r, "aniJumpSkisMagnet", h.aniJumpSkisMagnet);
  ClipListField(r, "aniJumpSkisMagnetPower", h.aniJumpSkisMagnetPower);
  // SetAniFalling picks among the normal, magnet, skis and skis with magnet clips by the current
  // run kind, and takes the normal one for other kinds.
  ClipField(r, "aniFallNormal", h.aniFallNormal);
  ClipField(r, "aniFallMagnet", h.aniFallMagnet);
  ClipField(r, "aniFallSkis", h.aniFallSkis);
  ClipField(r, "aniFallSkisMagnet", h.aniFallSkisMagnet);
  ClipField(r, "aniFallRocket", h.aniFallRocket);
  ClipField(r, "aniFallCable", h.aniFallCable);
  ClipField(r, "aniFallJumper", h.aniFallJumper);
  ClipField(r, "aniLeftNormal", h.aniLeftNormal);
  ClipField(r, "aniRightNormal", h.aniRightNormal);
  ClipField(r, "aniLeftMagnet", h.aniLeftMagnet);
  ClipField(r, "aniRightMagnet", h.aniRightMagnet);
  ClipField(r, "aniLeftSkis", h.aniLeftSkis);
  ClipField(r, "aniRightSkis", h.aniRightSkis);
  ClipField(r, "aniLeftSkisMagnet", h.aniLeftSkisMagnet);
  ClipField(r, "aniRightSkisMagnet", h.aniRightSkisMagnet);
  ClipField(r, "aniLeftRocket", h.aniLeftRocket);
  ClipField(r, "aniRightRocket", h.aniRightRocket);
  ClipField(r, "aniLeftRocketMagnet", h.aniLeftRocketMagnet);
  ClipField(r, "aniRightRocketMagnet", h.aniRightRocketMagnet);
  // The cable's side steps are lists, unlike the single clips of the other side steps, so content
  // must give an array of names here.
  ClipListField(r, "aniLeftCable", h.aniLeftCable);
  ClipListField(r, "aniRightCable", h.aniRightCable);
  ClipListField(r, "aniLeftCableMagnet", h.aniLeftCableMagnet);
  ClipListField(r, "aniRightCableMagnet", h.aniRightCableMagnet);
  ClipListField(r, "aniDownNormal", h.aniDownNormal);
  ClipListField(r, "aniDownMagnet", h.aniDownMagnet);
  ClipListField(r, "aniDownSkis", h.aniDownSkis);
  ClipListField(r, "aniDownSkisMagnet", h.aniDownSkisMagnet);
  ClipField(r, "aniLeftSkisWall", h.aniLeftSkisWall);
  ClipField(r, "aniRightSkisWall", h.aniRightSkisWall);
  ClipField(r, "aniLeftSkisWallMagnet", h.aniLeftSkisWallMagnet);
  ClipField(r, "aniRightSkisWallMagnet", h.aniRightSkisWallMagnet);
  ClipField(r, "aniDieFront", h.aniDieFront);
  ClipField(r, "aniDieBack", h.aniDieBack);
  ClipField(r, "aniDieBackScene", h.aniDieBackScene);
  ClipField(r, "aniDieCatch", h.aniDieCatch);
  ClipField(r, "aniMoveUp", h.aniMoveUp);
  ClipField(r, "aniMoveDown", h.aniMoveDown);
  ClipField(r, "aniDriver", h.aniDriver);
  ClipField(r, "aniCallSkis", h.aniCallSkis);
  ClipField(r, "aniSideLeft", h.aniSideLeft);
  ClipField(r, "aniSideRight", h.aniSideRight);
  ClipField(r, "aniIdleMenu", h.aniIdleMenu);
  ClipField(r, "aniActionMenu", h.aniActionMenu);
  ClipField(r, "aniOhNoMenu", h.aniOhNoMenu);
}

}  // namespace

// Pairs each content type name with the function that reads its fields. The names are what content
// refers to, so renaming one here breaks the prefabs that use it.
void RegisterHeroComponents(ComponentRegistry& registry) {
  registry.Register<HeroController>("HeroController", ReadHero);
  registry.Register<SwipeInput>("SwipeInput", [](SwipeInput& s, PrefabReader& r) {
    r.Field("minSwipeDistX", s.minSwipeDistX, 0, 10000);
    r.Field("minSwipeDistY", s.minSwipeDistY, 0, 10000);
  });
  registry.Register<CallAniRandom>("CallAniRandom", [](CallAniRandom& c, PrefabReader& r) {
    r.Field("nameTrigger", c.nameTrigger);
    r.Field("timeRandom", c.timeRandom);
    // Equal values pass and give a fixed wait: [3, 3] is accepted, while [4, 2] and [-1, 2] are
    // reported.
    if (c.timeRandom.x < 0 || c.timeRandom.y < c.timeRandom.x) {
      r.Error("timeRandom", "expected [shortest, longest] seconds, 0 or more");
      // The whole pair is replaced, not just the bad half, so CallAniRandom gets an ordered range
      // even after an error.
      c.timeRandom = {1, 5};
    }
  });
  registry.Register<HeroGravity>("HeroGravity",
                                 [](HeroGravity& g, PrefabReader& r) { r.Field("gravity", g.gravity); });
}

}  // namespace dashra
