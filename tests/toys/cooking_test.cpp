/*
 * Checks how food cooks in a pan and in an oven, each built in code with the parts it depends on.
 * An item is put in by making it a child of the cooking point and taken out by clearing that
 * parent; a lit flame or a closed door then starts the cooking. While it runs, a cooked overlay
 * fades in, the raw item fades out and the switch or door is locked. At the end the item takes
 * over the overlay's sprite, and the tests compare sprite pointers to tell raw from cooked. The
 * tests follow the steps in time and also break them off halfway.
 */
#include "../input/game_test.h"
#include "platform/render/particle_system.h"
#include "props/locker_object.h"
#include "props/object_generator.h"
#include "props/switcher_object.h"
#include "toys/egg_fryed.h"
#include "toys/for_baking.h"

namespace pt::testing {
namespace {

// A stove with its switch (at (3, 0)) and flame, a pan whose point fries, its placing
// area and an egg dispenser, wired as a scene would wire them.
class PanTest : public RoomTest {
 protected:
  PanTest() {
    SceneObject* sw = world.CreateObject("StoveSwitch");
    // The switch, the flame and the frying point stay inactive while their fields are filled, so
    // that they come to life with everything they refer to already set.
    sw->SetActive(false);
    sw->transform().SetPosition({3, 0, 0});
    AddBoxCollider2D(*sw, {.size = {1, 1}});
    stoveSwitch = sw->AddComponent<SwitcherObject>();
    stoveSwitch->isParticleSystemBased = true;
    stoveSwitch->tappingSound = AudioClip::Make("sizzle", 2);
    SceneObject* flame = world.CreateObject("Flame");
    flame->SetActive(false);
    fire = flame->AddComponent<ParticleSystem>();
    // The pan must start cold, so the flame may not light itself when it is activated below.
    fire->playOnAwake = false;
    flame->SetActive(true);
    stoveSwitch->arrayOfParticleSystems.emplace_back(fire);
    sw->SetActive(true);

    pan = world.CreateObject("Pan");
    AddBoxCollider2D(*pan, {.size = {2, 0.5f}});
    area = world.CreateObject("PanArea", &pan->transform());
    AddBoxCollider2D(*area, {.size = {2, 1}, .isTrigger = true});
    SceneObject* box = world.CreateObject("EggBox");
    box->transform().SetPosition({-4, 0, 0});
    AddPolygonCollider2D(*box, {.points = {{-1, -0.5f}, {1, -0.5f}, {0, 0.5f}}});
    dispenser = box->AddComponent<ObjectGenerator>();
    fullEgg = world.CreateObject("WholeEgg", &box->transform());
    overlay = world.CreateObject("FriedEgg", &pan->transform())->AddComponent<SpriteRenderer>();
    // A sprite object of its own, separate from rawEgg. Both are blank, and only their identity
    // tells a fried egg from a raw one.
    overlay->sprite = std::make_shared<Sprite>();

    point = world.CreateObject("Point", &area->transform());
    point->SetActive(false);
    fry = point->AddComponent<EggFryed>();
    fry->FullEgg = fullEgg;
    fry->Fire = fire;
    fry->OnBotton = stoveSwitch;
    fry->Egg = overlay;
    fry->parents = area;
    fry->EggGenerate = dispenser;
    fry->pan = pan;
    point->SetActive(true);
    egg = world.CreateObject("Egg");
    eggLook = egg->AddComponent<SpriteRenderer>();
    eggLook->sprite = rawEgg;
    room.Frame();
  }
  void PutEgg() {
    // Becoming a child of the point is all that counts as being in the pan; the frame after it
    // lets the point notice.
    egg->transform().SetParent(&point->transform(), true);
    room.Frame();
  }
  void TakeEgg() {
    egg->transform().SetParent(nullptr, true);
    room.Frame();
  }
  void TapSwitch() {
    // The switch's box is 1 by 1 around (3, 0), so this press lands in its middle.
    room.Press({3, 0});
    room.Release();
  }
  bool On(SceneObject* o) { return o->GetComponent<Collider>()->enabled(); }
  bool DispenserOn() { return dispenser->GetComponent<Collider>()->enabled(); }
  bool SwitchSoundOn() { return stoveSwitch->audioSourceObject->enabled(); }
  // The state the pan must return to each time the egg leaves, whether it was cold, half fried or
  // done. A collider or switch left disabled here would block the next egg.
  void ExpectEmptyPan() {
    EXPECT_TRUE(fullEgg->activeSelf());
    EXPECT_EQ(overlay->color.a, 0);
    EXPECT_EQ(fry->count, 0);
    EXPECT_FALSE(fry->hasChild);
    EXPECT_TRUE(On(area));
    EXPECT_TRUE(On(pan));
    EXPECT_TRUE(DispenserOn());
    EXPECT_TRUE(stoveSwitch->enabled());
    EXPECT_TRUE(SwitchSoundOn());
    EXPECT_FALSE(fire->isPlaying());
    EXPECT_FALSE(stoveSwitch->IsOn()) << "the switch shows the flame's state";
  }

  SwitcherObject* stoveSwitch;
  ParticleSystem* fire;
  SceneObject* pan;
  SceneObject* area;
  ObjectGenerator* dispenser;
  SceneObject* fullEgg;
  SpriteRenderer* overlay;
  SceneObject* point;
  EggFryed* fry;
  SceneObject* egg;
  SpriteRenderer* eggLook;
  std::shared_ptr<Sprite> rawEgg = std::make_shared<Sprite>();
};

TEST_F(PanTest, AnEggInAColdPanWaitsThenFriesInItsTimeWhileTheStoveIsLocked) {
  EXPECT_EQ(overlay->color.a, 0);
  PutEgg();
  // The fried look starts at 0.2 as soon as the egg lies in the pan, even without a flame, and
  // stays there until the flame is lit.
  EXPECT_FLOAT_EQ(overlay->color.a, 0.2f);
  EXPECT_FALSE(fullEgg->activeSelf());
  EXPECT_FALSE(On(area)) << "nothing else goes into the pan";
  EXPECT_FALSE(DispenserOn());
  room.Run(2);
  EXPECT_FLOAT_EQ(overlay->color.a, 0.2f) << "no flame: the egg waits";
  EXPECT_FALSE(fry->hasChild);

  TapSwitch();
  EXPECT_TRUE(fry->hasChild);
  EXPECT_FALSE(stoveSwitch->enabled()) << "the flame cannot be switched off while frying";
  EXPECT_FALSE(On(pan));
  // A second tap would normally put the flame out, so this is the press that tests the lock.
  TapSwitch();
  EXPECT_TRUE(fire->isPlaying()) << "taps on the locked switch do nothing";

  // Half of the 3.2 s, so the raw egg should be half faded.
  room.Run(1.6f);
  EXPECT_NEAR(eggLook->color.a, 0.5f, 0.05f) << "the raw egg fades out under the fried one";
  // About 3.0 s in all, just short of the end: rising from 0.2 to 1 in 3.2 s is 0.25 a second,
  // which gives roughly 0.95 here.
  room.Run(1.4f);
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_LT(overlay->color.a, 1);
  room.Run(0.4f);  // 3.2 s from 0.2 to 1, and one frame to see it
  EXPECT_GE(overlay->color.a, 1);
  EXPECT_EQ(eggLook->sprite, overlay->sprite) << "the egg itself is fried now";
  EXPECT_EQ(eggLook->color.a, 1);
  EXPECT_FALSE(fry->startBaking);
  EXPECT_FALSE(fire->isPlaying()) << "done: the flame goes out";
  EXPECT_FALSE(stoveSwitch->IsOn()) << "and the switch with it";
  EXPECT_FALSE(stoveSwitch->audioSourceObject->isPlaying());
  EXPECT_FALSE(SwitchSoundOn());
  EXPECT_TRUE(On(pan));
  EXPECT_TRUE(DispenserOn());
  // The pan and the dispenser are free again, but the switch stays locked, so the finished egg
  // cannot be fried a second time.
  EXPECT_FALSE(stoveSwitch->enabled()) << "until the egg is taken";

  TakeEgg();
  ExpectEmptyPan();
  EXPECT_EQ(eggLook->sprite, overlay->sprite) << "taken out, it stays fried";
  EXPECT_EQ(eggLook->color.a, 1);
  TapSwitch();
  EXPECT_TRUE(fire->isPlaying()) << "the child's next tap lights the flame";
  EXPECT_TRUE(stoveSwitch->IsOn());
}

TEST_F(PanTest, TakingTheEggAwayBeforeItIsDoneResetsThePan) {
  struct Case {
    const char* what;
    bool light;
    float fry;
  } cases[] = {{"from a cold pan", false, 0}, {"mid-fry", true, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round ends with a fried egg, so the one egg object gets its raw sprite back before it
    // is used again.
    eggLook->sprite = rawEgg;  // a new egg
    PutEgg();
    if (c.light) TapSwitch();
    room.Run(c.fry);
    TakeEgg();
    ExpectEmptyPan();
    EXPECT_EQ(eggLook->sprite, rawEgg) << "half fried is still raw";
    EXPECT_EQ(eggLook->color.a, 1);
    // The pan works again: a new egg fries.
    PutEgg();
    TapSwitch();
    // Longer than the full 3.2 s, so passing shows that the broken-off try left nothing behind
    // that slows or blocks the next egg.
    room.Run(3.5f);
    EXPECT_GE(overlay->color.a, 1);
    TakeEgg();
    ExpectEmptyPan();
  }
}

class OvenTest : public RoomTest {
 protected:
  OvenTest() {
    SceneObject* door = world.CreateObject("OvenDoor");
    door->SetActive(false);
    AddBoxCollider2D(*door, {.size = {2, 2}});
    oven = door->AddComponent<LockerObject>();
    oven->isWorkingIndependently = false;
    door->SetActive(true);
    overlay = world.CreateObject("Baked")->AddComponent<SpriteRenderer>();
    overlay->sprite = std::make_shared<Sprite>();
    point = world.CreateObject("OvenPoint");
    point->SetActive(false);
    bake = point->AddComponent<ForBaking>();
    bake->ovenDoor = oven;
    bake->Chicken = overlay;
    bake->bakedSound = AudioClip::Make("ding", 1);
    point->SetActive(true);
    room.Frame();
    // The tests begin with an open door, and the second that follows gives it time to finish
    // opening.
    oven->CurrentState(lockerState::open);
    room.Run(1);
  }
  // Makes a new item as a child of the oven point. All items share the one batter sprite, so
  // comparing with it tells whether an item is still unbaked.
  SceneObject* Put(const char* name) {
    SceneObject* cake = world.CreateObject(name, &point->transform());
    cake->AddComponent<SpriteRenderer>()->sprite = batter;
    room.Frame();
    return cake;
  }
  SpriteRenderer* Look(SceneObject* o) { return o->GetComponent<SpriteRenderer>(); }
  std::shared_ptr<Sprite> batter = std::make_shared<Sprite>();
  LockerObject* oven;
  SpriteRenderer* overlay;
  SceneObject* point;
  ForBaking* bake;
};

TEST_F(OvenTest, TheOvenBakesOnlyBehindItsClosedDoorAndASecondBakeEndsAtOnce) {
  EXPECT_EQ(overlay->color.a, 0);
  SceneObject* cake = Put("Batter");
  room.Run(2);
  EXPECT_EQ(overlay->color.a, 0) << "the door is open: nothing bakes";
  EXPECT_FALSE(bake->hasChild);

  oven->CurrentState(lockerState::close);
  room.Frame();
  EXPECT_TRUE(bake->startBaking);
  EXPECT_FALSE(oven->enabled()) << "the door stays shut while baking";
  // Half of a bake of about 4 s. The next two steps reach 3.9 s, where the door is still locked,
  // and 4.1 s, where it is free.
  room.Run(2);
  EXPECT_NEAR(Look(cake)->color.a, 0.5f, 0.05f) << "the batter fades out under the cake";
  EXPECT_EQ(Look(cake)->sprite, batter);
  room.Run(1.9f);
  EXPECT_FALSE(oven->enabled());
  room.Run(0.2f);
  EXPECT_GE(overlay->color.a, 1);
  EXPECT_TRUE(oven->enabled());
  // The sound must play once for the whole bake and not in every frame after the overlay is full.
  EXPECT_EQ(room.sounds().Plays("ding").size(), 1u);
  EXPECT_EQ(Look(cake)->sprite, overlay->sprite) << "the item itself is baked now";
  EXPECT_EQ(Look(cake)->color.a, 1);

  oven->CurrentState(lockerState::open);
  cake->transform().SetParent(nullptr, true);  // taken out
  room.Run(0.5f);
  EXPECT_FALSE(bake->hasChild);
  EXPECT_EQ(Look(cake)->sprite, overlay->sprite) << "taken out, it stays baked";
  EXPECT_EQ(Look(cake)->color.a, 1);
  EXPECT_GE(overlay->color.a, 1) << "the overlay is never faded back";
  EXPECT_FALSE(overlay->enabled()) << "but an empty oven shows no cake";

  // The overlay is still at full alpha from the first cake, so this bake has nothing left to fade
  // in and is over in the frame it begins.
  SceneObject* second = Put("SecondBatter");
  EXPECT_TRUE(overlay->enabled());
  oven->CurrentState(lockerState::close);
  room.Frame();
  EXPECT_FALSE(bake->startBaking) << "a second bake ends in the frame it begins";
  EXPECT_TRUE(oven->enabled());
  // The recorder was not cleared, so 2 means one sound for each bake.
  EXPECT_EQ(room.sounds().Plays("ding").size(), 2u);
  EXPECT_EQ(Look(second)->sprite, overlay->sprite);
}

TEST_F(OvenTest, AnItemLostMidBakeGivesTheDoorBack) {
  SceneObject* cake = Put("Batter");
  oven->CurrentState(lockerState::close);
  room.Run(1);
  ASSERT_FALSE(oven->enabled());
  // The item vanishes about 1 s into the bake, without being taken out first. Without a release
  // here the door would stay locked for good.
  world.Destroy(cake);
  room.Run(0.1f);
  EXPECT_TRUE(oven->enabled());
  EXPECT_FALSE(bake->startBaking);
}

TEST_F(OvenTest, AnItemTakenOutHalfBakedIsWholeBatterAgain) {
  SceneObject* cake = Put("Batter");
  oven->CurrentState(lockerState::close);
  room.Run(2);
  // Makes sure that the fade has really begun; otherwise finding full alpha below would prove
  // nothing.
  ASSERT_LT(Look(cake)->color.a, 0.9f);
  cake->transform().SetParent(nullptr, true);  // (the locked door does not let a child)
  room.Run(0.1f);
  // The sprite changes only at the end of a bake, so breaking off early has to restore just the
  // alpha.
  EXPECT_EQ(Look(cake)->sprite, batter);
  EXPECT_EQ(Look(cake)->color.a, 1);
  EXPECT_TRUE(oven->enabled());
}

}  // namespace
}  // namespace pt::testing
