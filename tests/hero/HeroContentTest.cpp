// The first character's content: the prefab loads, every clip slot is filled, list slots offer a
// choice, and the clip lengths that set gameplay times are what the tuning expects.

#include "HeroFixture.hpp"
#include "platform/engine/Animation.hpp"

namespace dashra::test {
namespace {

// Loads the hero, chaser and camera from the game's content and inspects what the loaders
// produced, without stepping a single frame. LoadHero puts the clips into the asset library,
// instantiates the prefab and leaves the results in the fixture's hero, heroNode and shape, which
// the tests then read. A failure here therefore points at the content or its loading rather than
// at motion.
class HeroContentTest : public HeroWorld {};

TEST_F(HeroContentTest, PrefabFillsEverySlotAndListsOfferTwoOrMore) {
  LoadHero();
  // A fatal assertion inside LoadHero only leaves LoadHero, not this test, so the pointer has to
  // be checked again before it is used.
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->myAnimation, nullptr);
  EXPECT_NE(hero->pointCheckRay, nullptr);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->localScale, (Vector3{1.6f, 3.0f, 1.2f}));
  ASSERT_EQ(hero->listObjectHide.size(), 1u);
  EXPECT_EQ(hero->listObjectHide[0]->name, "Headphones");
  const HeroController& h = *hero;
  // The slots are visited by address, and EXPECT rather than ASSERT lets the loop go on after an
  // empty one, so one run reports every gap.
  for (const ClipPtr* slot : {&h.aniRunNormal,
                              &h.aniRunMagnet,
                              &h.aniRunSkis,
                              &h.aniRunSkisMagnet,
                              &h.aniRunRocket,
                              &h.aniRunRocketMagnet,
                              &h.aniRunCable,
                              &h.aniRunCableMagnet,
                              &h.aniRunJumper,
                              &h.aniRunBonus,
                              &h.aniFallNormal,
                              &h.aniFallMagnet,
                              &h.aniFallSkis,
                              &h.aniFallSkisMagnet,
                              &h.aniFallRocket,
                              &h.aniFallCable,
                              &h.aniFallJumper,
                              &h.aniLeftNormal,
                              &h.aniRightNormal,
                              &h.aniLeftMagnet,
                              &h.aniRightMagnet,
                              &h.aniLeftSkis,
                              &h.aniRightSkis,
                              &h.aniLeftSkisMagnet,
                              &h.aniRightSkisMagnet,
                              &h.aniLeftRocket,
                              &h.aniRightRocket,
                              &h.aniLeftRocketMagnet,
                              &h.aniRightRocketMagnet,
                              &h.aniLeftSkisWall,
                              &h.aniRightSkisWall,
                              &h.aniLeftSkisWallMagnet,
                              &h.aniRightSkisWallMagnet,
                              &h.aniDieFront,
                              &h.aniDieBack,
                              &h.aniDieBackScene,
                              &h.aniDieCatch,
                              &h.aniMoveUp,
                              &h.aniMoveDown,
                              &h.aniDriver,
                              &h.aniCallSkis,
                              &h.aniSideLeft,
                              &h.aniSideRight,
                              &h.aniIdleMenu,
                              &h.aniActionMenu,
                              &h.aniOhNoMenu})
    EXPECT_NE(*slot, nullptr);
  for (const HeroController::ClipList* list :
       {&h.aniJumpNormal, &h.aniJumpPower, &h.aniJumpMagnet, &h.aniJumpMagnetPower, &h.aniJumpSkis,
        &h.aniJumpSkisPower, &h.aniJumpSkisMagnet, &h.aniJumpSkisMagnetPower, &h.aniLeftCable,
        &h.aniRightCable, &h.aniLeftCableMagnet, &h.aniRightCableMagnet, &h.aniDownNormal, &h.aniDownMagnet,
        &h.aniDownSkis, &h.aniDownSkisMagnet}) {
    // Fatal on purpose: the next line indexes entries 0 and 1, which a shorter list does not have.
    ASSERT_GE(list->size(), 2u);
    // Two entries holding the same clip would pass the size check yet offer no choice. Only the
    // first two are compared.
    EXPECT_NE((*list)[0], (*list)[1]);
  }
}

TEST_F(HeroContentTest, ClipsPoseBonesThatTheModelHas) {
  LoadHero();
  // The clips come from hero001.json and the nodes from Hero.json, so a bone renamed in one file
  // alone shows up here. Four clips serve as a sample, and the message names both the clip and the
  // bone.
  for (const ClipPtr& clip :
       {hero->aniRunNormal, hero->aniDownNormal[0], hero->aniDieCatch, hero->aniOhNoMenu})
    for (const BoneTrack& track : clip->tracks)
      EXPECT_NE(heroNode->Find(track.bone), nullptr) << clip->name << " poses missing bone " << track.bone;
}

TEST_F(HeroContentTest, StartSequenceLastsAsLongAsTheStartClip) {
  LoadHero();
  // The run flow plays it at speed 1 and waits its length.
  EXPECT_FLOAT_EQ(hero->CallAniMenu(hero->aniOhNoMenu, 1.0f, false), hero->aniOhNoMenu->length);
  // The equality above holds for a clip of any length, so these bounds are what keep the start
  // sequence between one and two seconds.
  EXPECT_GE(hero->aniOhNoMenu->length, 1.0f);
  EXPECT_LE(hero->aniOhNoMenu->length, 2.0f);
}

TEST_F(HeroContentTest, ChaserAndCameraPrefabsLoad) {
  // Clips go in first because the prefab loader is given the same asset library. LoadPrefab also
  // records loader errors itself; the null checks catch a file that yields no root.
  LoadClips("chaser.json");
  EXPECT_NE(LoadPrefab("Chaser.json"), nullptr);
  EXPECT_NE(LoadPrefab("Camera.json"), nullptr);
}

}  // namespace
}  // namespace dashra::test
