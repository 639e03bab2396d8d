// The people of the shipped rooms, loaded from assets/: what every room relies on from each
// character (its poses, hands that take what is dropped over the upper body, a head that
// wears a hat, both drawn in front of the body, a balloon tied to the hand).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../app/run_sim.h"
#include "../input/room_builder.h"
#include "characters/attacher_objects.h"
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "characters/thread_renderer.h"
#include "input/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/sim/sim_runner.h"
#include "play/game_statics.h"

namespace pt {
namespace {

using testing::RoomBuilder;

const std::string kAssets = std::string(PLAYTOWN_SOURCE_DIR) + "/assets";

// Runs scripts against the shipped rooms. Game-wide state is reset on both sides of a test, so
// that neither an earlier test nor this one leaves anything behind.
class PeopleTest : public ::testing::Test {
 protected:
  PeopleTest() : sim(world, {.assets = kAssets}, out) { GameStatics::ResetAll(); }
  ~PeopleTest() override { GameStatics::ResetAll(); }

  void Run(const std::string& script) { RunSim(sim, script, out); }
  // `std::to_string` writes six decimals, so half a second becomes "wait 0.500000".
  void Wait(float seconds) { Run("wait " + std::to_string(seconds) + "\n"); }

  /// The Bedroom with everyone standing on its floor: those of the bar are taken out.
  std::vector<CharacterManager*> EveryoneInTheBedroom() {
    // The click on the bar's button comes after the room has had a second to load, and the next
    // wait gives the bar time to respond.
    Run("load Bedroom\nwait 1\nclick /BarCanvas/BarButton\nwait 1\n");
    std::vector<CharacterManager*> people = world.FindObjectsOfType<CharacterManager>();
    float x = -13;
    for (CharacterManager* c : people) {
      // Characters already standing in the room keep their places, but they are still part of the
      // returned list.
      if (!c->isInCharacterBar) continue;
      Transform& tr = c->transform();
      tr.SetParent(nullptr, true);
      // Set after leaving the parent, so that the original scale applies without any scaling from
      // the bar.
      tr.SetLocalScale(c->originalScale);
      // `x` grows before it is used: the first character lands at -9.7, the next at -6.4, then
      // -3.1, which keeps their hands and heads apart.
      tr.SetPosition({x += 3.3f, -3.0f, 0});
      // Stands in for the player letting go, without a pointer gesture; it has to follow the move,
      // because the drop is judged at the new place.
      c->InteractedWith();
    }
    Wait(1);
    return people;
  }

  /// A plain prop, 0.9 x 0.6, that may go onto `areas`, let go at `at`.
  SceneObject* DropProp(const std::string& name, Vec2 at, const std::vector<Collider*>& areas) {
    SceneObject* o = world.CreateObject(name);
    // Kept inactive until its sprite, collider and areas are in place, so the prop does not start
    // half built.
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<SpriteRenderer>()->sprite = RoomBuilder::BoxSprite({0.9f, 0.6f});
    o->AddComponent<BoxCollider2D>()->SetSize({0.9f, 0.6f});
    auto* prop = o->AddComponent<Interactable>();
    for (Collider* a : areas) prop->arrayOfAreasToCollideWith.emplace_back(a);
    o->SetActive(true);
    prop->InteractedWith();
    return o;
  }

  // `path` is relative to the character. The result is null when the path or its collider is
  // missing, so callers assert on it before use.
  static Collider* AreaOf(CharacterManager& c, const char* path) {
    Transform* t = c.transform().Find(path);
    return t ? t->sceneObject().GetComponent<Collider>() : nullptr;
  }
  static Vec2 Centre(Collider* c) {
    Bounds b = c->bounds();
    return {(b.min().x + b.max().x) / 2, (b.min().y + b.max().y) / 2};
  }
  /// The highest order among the character's own renderers under `under` (things it holds
  /// or wears left out).
  static int HighestOwnOrder(CharacterManager& c, const char* under) {
    int best = -1000;
    Transform* root = c.transform().Find(under);
    for (SpriteRenderer* r : root->sceneObject().GetComponentsInChildren<SpriteRenderer>(true)) {
      bool carried = false;
      for (Transform* t = &r->transform(); t && t != &c.transform(); t = t->parent())
        if (t->sceneObject().name == "Point") carried = true;
      if (!carried && r->sceneObject().name.rfind("PlacingObjectFor", 0) != 0)
        best = std::max(best, r->sortingOrder);
    }
    return best;
  }

  // The order of these members matters: `sim` is built from `world` and `out`, so both must be
  // declared before it, and they outlive it.
  World world;
  std::ostringstream out;
  SimRunner sim;
};

TEST_F(PeopleTest, EveryoneHasThePosesTheSeatsPlay) {
  for (CharacterManager* c : EveryoneInTheBedroom()) {
    SCOPED_TRACE(c->sceneObject().name);
    auto* animator = c->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_FALSE(animator->clips().empty());
    EXPECT_EQ(animator->clips().front()->name, "Idle") << "carried and stored, it stands";
    // A negative index means that the controller has no such state.
    for (const char* pose : {"Idle", "Sit", "Lie", "InWater"})
      EXPECT_GE(animator->controller->FindState(pose), 0) << pose;
  }
}

TEST_F(PeopleTest, HandsTakeWhatIsDroppedOverTheUpperBodyAndTheHeadAHatBothDrawnInFront) {
  std::vector<CharacterManager*> people = EveryoneInTheBedroom();
  // Keeps the loop below from passing on an empty or shortened list.
  ASSERT_GE(people.size(), 8u);
  for (CharacterManager* c : people) {
    SCOPED_TRACE(c->sceneObject().name);
    ASSERT_FALSE(c->isInCharacterBar);
    Collider* hands[] = {AreaOf(*c, "Body/PlacingObjectForLeftHand"),
                         AreaOf(*c, "Body/PlacingObjectForRightHand")};
    Collider* head = AreaOf(*c, "Body/PlacingObjectForHead");
    ASSERT_TRUE(hands[0] && hands[1] && head);
    for (Collider* hand : hands) {
      Bounds b = hand->bounds();
      EXPECT_GE(b.max().x - b.min().x, 0.8f - 1e-4f);
      EXPECT_GE(b.max().y - b.min().y, 0.8f - 1e-4f);
      EXPECT_TRUE(hand->enabled());
    }
    auto* headArea = head->sceneObject().GetComponent<PlacingObjectData>();
    ASSERT_EQ(headArea->arrayOfPoints.size(), 1u);
    EXPECT_EQ(headArea->arrayOfPoints[0]->sceneObject().name, "Point");

    // An orange let go at the chest, a cap over the face.
    Vec2 chest = Centre(hands[1]);
    // Both hands are offered, but the orange is let go at the centre of the right one, so index 1
    // must win.
    SceneObject* held = DropProp("Orange", chest, {hands[0], hands[1]});
    SceneObject* hat = DropProp("Cap", Centre(head), {head});
    Wait(0.5f);
    EXPECT_EQ(held->transform().parent(), c->HandPoint(1)) << "in the right hand";
    EXPECT_EQ(hat->transform().parent(), headArea->arrayOfPoints[0].get()) << "worn";
    int heldOrder = RoomBuilder::OrderOf(held), hatOrder = RoomBuilder::OrderOf(hat);
    EXPECT_GT(heldOrder, HighestOwnOrder(*c, "Body")) << "held in front of the whole body";
    // The head is compared first for a clearer failure; the next check covers the whole body,
    // outfit included.
    EXPECT_GT(hatOrder, HighestOwnOrder(*c, "Body/Head")) << "over hair, face and eyelids";
    EXPECT_GT(hatOrder, HighestOwnOrder(*c, "Body")) << "over the body and outfit";
  }
}

TEST_F(PeopleTest, ASeatedCharacterSitsItsHandsTakeNothingAndItsHeadStillTakesAHat) {
  std::vector<CharacterManager*> people = EveryoneInTheBedroom();
  CharacterManager* mia = nullptr;
  for (CharacterManager* c : people)
    if (c->sceneObject().name == "Mia") mia = c;
  ASSERT_NE(mia, nullptr);
  SceneObject* seat = sim.FindObject("/Room/Chair/Seat");
  ASSERT_NE(seat, nullptr);
  mia->transform().SetParent(nullptr, true);
  // Let go 1.1 above the seat rather than on its point, so the parent check below proves that she
  // was snapped onto it.
  mia->transform().SetPosition(seat->transform().position() + Vec3{0, 1.1f, 0});
  mia->InteractedWith();
  Wait(0.5f);
  ASSERT_EQ(mia->transform().parent(), seat->transform().Find("P"));
  EXPECT_EQ(mia->GetComponent<Animator>()->state, "Sit");
  // A disabled collider is how a seated character's hands refuse things, while the head's must
  // stay enabled for the hat.
  EXPECT_FALSE(AreaOf(*mia, "Body/PlacingObjectForLeftHand")->enabled());
  EXPECT_FALSE(AreaOf(*mia, "Body/PlacingObjectForRightHand")->enabled());
  Collider* head = AreaOf(*mia, "Body/PlacingObjectForHead");
  ASSERT_TRUE(head->enabled());
  SceneObject* hat = DropProp("Crown", Centre(head), {head});
  Wait(0.5f);
  EXPECT_EQ(hat->transform().parent(), head->transform().Find("Point"));
}

TEST_F(PeopleTest, ABalloonGivenToAHandFloatsAboveItTiedToTheHandAndGoesAlong) {
  std::vector<CharacterManager*> people = EveryoneInTheBedroom();
  CharacterManager* leo = nullptr;
  for (CharacterManager* c : people)
    if (c->sceneObject().name == "Leo") leo = c;
  ASSERT_NE(leo, nullptr);
  SceneObject* balloon = sim.FindObject("/Room/Balloons/BalloonRed");
  ASSERT_NE(balloon, nullptr);
  auto* attacher = balloon->GetComponent<AttacherObjects>();
  Collider* left = AreaOf(*leo, "Body/PlacingObjectForLeftHand");
  balloon->transform().SetParent(nullptr, true);
  Vec2 at = Centre(left);
  // The balloon is let go at the centre of the left hand's area, so slot 0 is the one expected to
  // take it.
  balloon->transform().SetPosition({at.x, at.y, 0});
  attacher->InteractedWith();
  Wait(0.5f);
  Transform* point = leo->HandPoint(0);
  ASSERT_EQ(balloon->transform().parent(), point);
  EXPECT_TRUE(attacher->TiedToHand());
  Vec3 b = balloon->transform().position(), p = point->position();
  EXPECT_NEAR(b.y - p.y, attacher->riseInHand, 1e-3f) << "above the hand, not at the waist";
  EXPECT_LT(b.x, p.x) << "to the left hand's side";
  ASSERT_TRUE(attacher->threadUsing);
  // Reads the thread's first point anew at each call, so the same lambda serves before and after
  // the move.
  auto thread = [&] { return attacher->threadUsing->arrayOfThreadPoints.front()->position(); };
  EXPECT_NEAR(Vec3::Distance(thread(), p), 0, 1e-3f) << "the thread starts at the hand";

  // Carried off (picked and moved), the balloon and its thread go along.
  leo->PrepareForPick();
  leo->transform().SetPosition(leo->transform().position() + Vec3{3, 1, 0});
  Wait(0.1f);
  EXPECT_EQ(balloon->transform().parent(), point);
  EXPECT_NEAR(Vec3::Distance(thread(), point->position()), 0, 1e-3f);
  EXPECT_LT(attacher->threadUsing->GetComponent<LineRenderer>()->sortingOrder,
            RoomBuilder::OrderOf(balloon))
      << "drawn just behind the balloon";
}

}  // namespace
}  // namespace pt
