/*
 * Runs small room props in simulated time and compares their transforms, colours and animators
 * with values worked out from their speeds. The cloud, spinner and blinking sprite need only time
 * or a flag. The windmill and horse react to an object becoming a child of their point, and the
 * paper reacts to tagged tools whose colliders overlap it. Changes are made between frames, and
 * the prop has to be given a frame before its reaction can be read.
 */
#include "../input/game_test.h"
#include "platform/physics/physics.h"
#include "toys/blink_effect.h"
#include "toys/cloud_movement.h"
#include "toys/for_paper_collision.h"
#include "toys/horse_ride.h"
#include "toys/rotation_handler.h"
#include "toys/turning_animation.h"

namespace pt::testing {
namespace {

using AmbientTest = RoomTest;

TEST_F(AmbientTest, ACloudDriftsToMinusFourteenInSevenSecondsAndBackForEver) {
  SceneObject* cloud = world.CreateObject("Cloud");
  cloud->AddComponent<CloudMovement>();
  room.Frame();
  // Times count from the start, so the loop runs only the difference between marks. Fourteen units
  // in 7 s is 2 units a second, hence -7 at 3.5 s. The last mark, 21 = 14 + 7, lies in the second
  // round and shows that the drift repeats.
  struct Mark {
    float at, x;
  } marks[] = {{3.5f, -7}, {7, -14}, {10.5f, -7}, {14, 0}, {21, -14}};
  float now = 0;
  for (const Mark& m : marks) {
    room.Run(m.at - now);
    now = m.at;
    // One frame at 2 units a second moves the cloud 0.033, so the tolerance covers a frame of
    // offset but not two.
    EXPECT_NEAR(cloud->transform().position().x, m.x, 0.05f) << "at " << m.at << " s";
  }
}

TEST_F(AmbientTest, TheSpinnerTurnsAboutItsLocalXOnlyWhileItsFlagIsSet) {
  SceneObject* top = world.CreateObject("Mobile");
  // The tilt about Z makes the local X axis differ from the world's. Without it, turning about
  // either one would give the same result.
  top->transform().SetLocalEulerAngles({0, 0, 30});
  auto* spin = top->AddComponent<RotationHandler>();
  room.Run(1);
  EXPECT_NEAR(top->transform().localEulerAngles().x, 0, 1e-3f);
  spin->startRotate = true;
  room.Run(1);
  // One second turns the spinner 15 degrees, and multiplying on the right applies the turn in
  // local space. The Y axis ends near (-0.483, 0.837, 0.259), whereas a turn about the world X
  // would give (-0.5, 0.837, 0.224). Y is compared because a turn about X leaves the X axis itself
  // unmoved.
  Quat expected = Quat::Euler(0, 0, 30) * Quat::AngleAxis(15, {1, 0, 0});
  Vec3 axisY = top->transform().localRotation() * Vec3{0, 1, 0};
  Vec3 wantY = expected * Vec3{0, 1, 0};
  EXPECT_NEAR(axisY.x, wantY.x, 1e-3f);
  EXPECT_NEAR(axisY.y, wantY.y, 1e-3f);
  EXPECT_NEAR(axisY.z, wantY.z, 1e-3f);
}

// A snap point with something put on it and taken off again, as the drop would do.
struct Point {
  SceneObject* point;
  SceneObject* rider;
  // Sitting is nothing more than becoming a child of the point, which is all the props below have
  // to go by.
  void Sit() { rider->transform().SetParent(&point->transform(), true); }
  void Leave() { rider->transform().SetParent(nullptr, true); }
};

TEST_F(AmbientTest, ThePointsAnimationPlaysWhileSomethingSitsOnIt) {
  SceneObject* mill = world.CreateObject("Windmill");
  Animator* anim = RoomBuilder::Animated(mill, {"Still", "Turn"});
  auto ctrl = anim->controller;
  // The controller is given the parameter before the first frame, so the flag the point sets
  // exists from the start.
  ctrl->parameters.push_back({"playMe", false});
  Point p{world.CreateObject("Spot"), world.CreateObject("Doll")};
  p.point->AddComponent<TurningAnimation>()->forPlayingAnimation = anim;
  room.Frame();
  EXPECT_FALSE(anim->GetBool("playMe"));
  p.Sit();
  room.Frame();
  EXPECT_TRUE(anim->GetBool("playMe"));
  EXPECT_TRUE(p.point->GetComponent<TurningAnimation>()->hasChild);
  p.Leave();
  room.Frame();
  EXPECT_FALSE(anim->GetBool("playMe"));
}

TEST_F(AmbientTest, TheHorseRocksOnlyWhileRiddenAndStandsUprightWhenLeft) {
  SceneObject* horse = world.CreateObject("Horse");
  Animator* rock = RoomBuilder::Animated(horse, {"Rock"});
  // The saddle is a child of the horse and the rider becomes a child of the saddle, so the script
  // watches the saddle while it stops and straightens the horse.
  Point seat{world.CreateObject("Saddle", &horse->transform()), world.CreateObject("Rider")};
  seat.point->AddComponent<HorseRide>()->Horse = horse;
  room.Frame();
  EXPECT_FALSE(rock->enabled());
  seat.Sit();
  room.Frame();
  EXPECT_TRUE(rock->enabled());
  // Stopping an animator does not by itself undo a pose, so this tilt would remain unless leaving
  // writes the upright angles.
  horse->transform().SetLocalEulerAngles({0, 0, 12});  // mid-rock
  seat.Leave();
  room.Frame();
  EXPECT_FALSE(rock->enabled());
  EXPECT_EQ(horse->transform().localEulerAngles(), (Vec3{0, 0, 0}));
}

class PaperTest : public RoomTest {
 protected:
  PaperTest() {
    paper = world.CreateObject("Paper");
    // Inactive while it is put together, because a picture is chosen at start and the list has to
    // be filled by then.
    paper->SetActive(false);
    renderer = paper->AddComponent<SpriteRenderer>();
    renderer->color = Color{1, 1, 1, 0};
    AddBoxCollider2D(*paper, {.size = {3, 2}, .isTrigger = true});
    auto* p = paper->AddComponent<ForPaperCollision>();
    for (int i = 0; i < 3; ++i) p->myChangingImages.push_back(RoomBuilder::BoxSprite({3, 2}));
    paper->SetActive(true);
    pencil = Tool("Pencil", "Pencile");
    eraser = Tool("Eraser", "Eraser");
  }
  SceneObject* Tool(const char* name, const char* tag) {
    SceneObject* t = world.CreateObject(name);
    t->tag = tag;
    // The paper reaches only 1.5 units to either side of the origin, so 20 is well clear of it.
    t->transform().SetPosition({20, 0, 0});  // away from the paper
    AddBoxCollider2D(*t, {.size = {0.3f, 0.3f}});
    return t;
  }
  void Put(SceneObject* tool, bool onPaper) {
    tool->transform().SetPosition({onPaper ? 0.f : 20.f, 0, 0});
  }
  float alpha() const { return renderer->color.a; }
  SceneObject* paper;
  SpriteRenderer* renderer;
  SceneObject* pencil;
  SceneObject* eraser;
};

TEST_F(PaperTest, ThePencilDrawsThePictureInAndTheEraserWipesItOutForANewOne) {
  room.Frame();
  ASSERT_TRUE(renderer->sprite) << "a picture is chosen at start";
  room.Run(1);
  EXPECT_EQ(alpha(), 0) << "nothing on the paper";

  Put(pencil, true);
  room.Run(2);
  // Drawing adds 0.25 a second, so 2 s give 0.5. Three more seconds would reach 1.25, which shows
  // that alpha stops at 1.
  EXPECT_NEAR(alpha(), 0.5f, 0.02f);
  room.Run(3);
  EXPECT_FLOAT_EQ(alpha(), 1) << "drawn in and no further";
  Put(pencil, false);

  Put(eraser, true);
  room.Run(1);
  // Wiping runs at 0.5 a second, twice as fast as drawing, so one more second would clear the
  // sheet.
  EXPECT_NEAR(alpha(), 0.5f, 0.02f);
  // A fixed seed makes the sequence of pictures the same on each run, so the count of different
  // ones cannot vary by chance.
  world.random().Seed(3);
  std::vector<const Sprite*> pictures;
  for (int i = 0; i < 12; ++i) {
    room.Run(2);
    pictures.push_back(renderer->sprite.get());
    EXPECT_EQ(alpha(), 0) << "a new picture stays invisible under the eraser";
  }
  // std::unique drops only neighbouring duplicates, so the pointers are sorted first. More than
  // one left means the picture did change.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_GT(std::unique(pictures.begin(), pictures.end()) - pictures.begin(), 1)
      << "a wiped sheet keeps drawing new pictures";
  for (float c : {renderer->color.r, renderer->color.g, renderer->color.b}) EXPECT_EQ(c, 1);
}

TEST_F(AmbientTest, ABlinkingSpriteIsHiddenAndShownInTurnForUpToASecondEach) {
  SceneObject* star = world.CreateObject("Star");
  star->SetActive(false);
  auto* r = star->AddComponent<SpriteRenderer>();
  star->AddComponent<BlinkEffect>();
  star->SetActive(true);
  // Seeded before the first frame, so the random spans drawn from then on repeat from run to run.
  world.random().Seed(11);
  room.Frame();
  EXPECT_EQ(r->color.a, 0) << "hidden first";
  int changes = 0, sinceChange = 0, longest = 0;
  float last = r->color.a;
  for (int f = 0; f < 600; ++f) {
    room.Frame();
    ASSERT_TRUE(r->color.a == 0 || r->color.a == 1);
    if (r->color.a != last) {
      ++changes;
      // The frame of the change itself is not counted: changes at frames 10 and 40 give a span of
      // 29.
      longest = std::max(longest, sinceChange);
      sinceChange = 0;
      last = r->color.a;
    } else {
      ++sinceChange;
    }
  }
  // Spans of up to a second average about half a second, or some 20 changes in these 600 frames.
  // Asking for more than 10 leaves room for an unlucky seed.
  EXPECT_GT(changes, 10) << "about one change a half second";
  EXPECT_LE(longest, 61) << "no span longer than a second";
}

}  // namespace
}  // namespace pt::testing
