/*
 * Checks the sliding strip that stores characters: opening and closing, scrolling, reordering, and
 * storing or returning a carried character. Build makes the bar and the characters standing on it
 * and waits out the silent close of set-up; Open then toggles it and waits for the slide. Touches
 * are given in world coordinates. The slide holds the camera lock and a carry holds the drag lock,
 * and the tests check that both are free again once the action is over.
 */
#include "character_room.h"
#include "platform/audio/audio_clip.h"
#include "play/play_locks.h"
#include "props/locker_object.h"

namespace pt::testing {
namespace {

// The view is 20 x 10 units with the camera at y 0; the strip (30 x 1.6) hangs under it at
// y -5.8, its standing points 3 apart around local x 0.
class CharacterBarTest : public CharacterTest {
 protected:
  // The click clip is set before the bar is made, so a count of 0 means silence and not a missing
  // clip. The indexes in held must be below points and below 8, the size of stored.
  void Build(int points, std::vector<int> held, BarDef def = {}) {
    room.soundManager->buttonClick = AudioClip::Make("click", 0.05f);
    def.points = points;
    bar = room.Bar(def);
    for (int i : held) {
      Transform* stand = CharacterRoom::Stand(bar, i);
      // Indexed by the starting point. The entry keeps naming the same character after it has
      // moved along the strip, so use On to ask who stands at a point now.
      stored[i] = room.Character(
          {.name = "Kid" + std::to_string(i), .at = stand->position().xy(), .parent = stand});
    }
    room.Frame();
    room.Run(1);
  }
  // This is a toggle, so call it only while the bar is closed. One second outlasts the 0.8 s
  // slide.
  void Open() {
    bar->PanelButtonFunction();
    room.Run(1);
  }
  Vec2 StandAt(int i) { return CharacterRoom::Stand(bar, i)->position().xy(); }
  SceneObject* On(int i) { return bar->CharacterOn(static_cast<size_t>(i)); }
  size_t Clicks() { return room.sounds().Plays("click").size(); }

  CharacterBarController* bar = nullptr;
  SceneObject* stored[8] = {};
};

TEST_F(CharacterBarTest, ItsSlideKeepsTheCameraThroughATapOnACupboardElsewhere) {
  Build(3, {0});
  SceneObject* cupboard = world.CreateObject("Cupboard");  // hears every touch end
  // Kept inactive until its collider and angle are set, so it is switched on fully configured.
  cupboard->SetActive(false);
  cupboard->transform().SetPosition({6, 2, 0});
  AddBoxCollider2D(*cupboard, {.size = {2, 3}});
  cupboard->AddComponent<LockerObject>()->rotationAngleY = 80;
  cupboard->SetActive(true);
  room.Frame();

  bar->PanelButtonFunction();
  room.Run(0.2f);  // sliding (0.8 s)
  // The tap is far from the cupboard at (6, 2), which still hears it end. It must not give back a
  // camera lock that belongs to the slide.
  room.Press({-8, 3});
  room.Release();
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera)) << "the slide still holds the camera";
  room.Run(1);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera)) << "given back when the slide ends";
}

TEST_F(CharacterBarTest, StartsClosedSilentlyThenOpensAndClosesWithAClickMovingTheCamera) {
  Build(3, {0, 2});
  Transform& cam = room.camera->transform();
  EXPECT_EQ(Clicks(), 0u) << "the close of set-up is silent";
  EXPECT_TRUE(bar->stop);
  EXPECT_FALSE(bar->sceneObject().activeSelf());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  // The closed height, from which the open and closed positions below are measured.
  float hidden = bar->transform().localPosition().y;
  // Half the strip's height is 0.8, so with its centre at -5.8 its top is at -5, where the view
  // from -5 to 5 ends.
  EXPECT_NEAR(bar->transform().position().y, -5.8f, 1e-4f) << "its top edge at the view's bottom";
  EXPECT_FALSE(CharacterRoom::Of(stored[0]).isAllowToDrag);

  bar->PanelButtonFunction();
  // The click, the camera lock and the activation come within the call, before any frame runs. The
  // stop and isCharacterPanelOpen flags are checked only after the slide.
  EXPECT_EQ(Clicks(), 1u);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_TRUE(bar->sceneObject().activeSelf());
  room.Run(1);
  // The camera goes down 1.6 while the strip's local height rises 1.6. The view then reaches from
  // -6.6 to 3.4, and its lowest 1.6 units are the strip.
  EXPECT_NEAR(cam.position().y, -bar->panelHeight, 1e-4f);
  EXPECT_NEAR(bar->panelHeight, 1.6f, 1e-4f);
  EXPECT_NEAR(bar->transform().localPosition().y, hidden + 1.6f, 1e-4f);
  EXPECT_LE(CharacterRoom::Stand(bar, 0)->position().y, -5.14f) << "still below the bar line";
  EXPECT_FALSE(bar->stop);
  EXPECT_TRUE(bar->isCharacterPanelOpen);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_TRUE(CharacterRoom::Of(stored[2]).isAllowToDrag);
  EXPECT_NEAR(stored[2]->transform().localScale().x, 0.7f, 1e-4f);
  EXPECT_TRUE(CharacterRoom::CharOf(stored[2]).arrayOfHands[0]->sceneObject().activeSelf());

  bar->PanelButtonFunction();
  room.Run(1);
  EXPECT_EQ(Clicks(), 2u);
  EXPECT_NEAR(cam.position().y, 0, 1e-4f);
  EXPECT_NEAR(bar->transform().localPosition().y, hidden, 1e-4f);
  EXPECT_FALSE(bar->sceneObject().activeSelf());
  EXPECT_FALSE(bar->isCharacterPanelOpen);
  // Stored characters shrink to 0.1 with the closed bar and are 0.7 while it is open.
  EXPECT_NEAR(stored[2]->transform().localScale().x, 0.1f, 1e-4f);
}

TEST_F(CharacterBarTest, ScrollingFollowsTheFingerWithinItsLimits) {
  Build(5, {0});
  Open();
  // The strip is 30 wide and the view 20, so it can move (30 - 20) / 2 = 5 to either side.
  EXPECT_NEAR(bar->minimum_CameraX, -5, 1e-4f);
  EXPECT_NEAR(bar->maximum_CameraX, 5, 1e-4f);
  // x 1.5 lies between the standing points at 0 and 3, so the press takes the strip and not a
  // character.
  room.Press({1.5f, -6.3f});
  room.MoveTo({3.5f, -6.3f});
  EXPECT_NEAR(bar->scrollPosition(), 2, 1e-4f);
  // Scrolled by 2, the strip reaches from x -13 to 17, so a finger at 20 is off it.
  room.MoveTo({20, -6.3f});  // the finger leaves the strip: nothing moves
  EXPECT_NEAR(bar->scrollPosition(), 2, 1e-4f);
  // 9.5 is 8 from where the press began, beyond the limit of 5.
  room.MoveTo({9.5f, -6.3f});
  EXPECT_NEAR(bar->scrollPosition(), 5, 1e-4f) << "clamped";
  room.Release();
  room.Run(0.2f);
  room.Press({1.5f, -6.3f});
  // Starting from 5, a move of -11 would give -6, which is held at -5.
  room.MoveTo({-9.5f, -6.3f});
  EXPECT_NEAR(bar->scrollPosition(), -5, 1e-4f);
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(CharacterBarTest, AStripTooShortToScrollStaysPut) {
  for (bool off : {true, false}) {
    SCOPED_TRACE(off ? "isScrollingOff widens it to the view" : "left as it is");
    // Each pass has its own world and room, so static play state left by the one before must be
    // cleared first.
    GameStatics::ResetAll();
    World w;
    CharacterRoom r(w);
    CharacterBarController* b = r.Bar({.points = 2, .size = {12, 1.6f}, .scrollingOff = off});
    r.Frame();
    b->OpenPanel();
    r.Run(1);
    if (off) {
      // The 12 wide strip is widened to the 20 of the view, which leaves a range of (20 - 20) / 2
      // = 0. The flag is expected to be cleared once that is done.
      EXPECT_NEAR(b->myBarRenderer->bounds().size().x, 20, 1e-3f);
      EXPECT_NEAR(b->minimum_CameraX, 0, 1e-4f);
      EXPECT_NEAR(b->maximum_CameraX, 0, 1e-4f);
      EXPECT_FALSE(b->isScrollingOff);
    }
    // The press lands on the strip in both passes, since even the 12 wide one reaches x 6. The
    // drag of -3 must have no effect.
    r.Press({4, -6.3f});
    r.MoveTo({1, -6.3f});
    EXPECT_NEAR(b->scrollPosition(), 0, 1e-4f);
    r.Release();
  }
}

TEST_F(CharacterBarTest, DraggingATakenCharacterAlongTheStripOpensAGapUnderIt) {
  // Point 2 is the free one. Carrying the character of point 4 over point 0 pushes those at 0 and
  // 1 one place along, into 1 and 2; the one at 3 has no need to move.
  Build(5, {0, 1, 3, 4});
  Open();
  SceneObject* fourth = stored[4];
  room.Press(StandAt(4));
  ASSERT_EQ(DragState::Carried(), fourth);
  room.MoveTo(StandAt(0));
  room.Run(0.3f);
  EXPECT_EQ(On(0), nullptr);
  EXPECT_EQ(On(1), stored[0]);
  EXPECT_EQ(On(2), stored[1]);
  // Local x 0 shows that the pushed character has finished its move and is not just reparented.
  EXPECT_NEAR(stored[0]->transform().localPosition().x, 0, 1e-4f);
  EXPECT_EQ(On(3), stored[3]);

  room.Release();
  room.Run(0.5f);
  EXPECT_EQ(On(0), fourth);
  EXPECT_EQ(fourth->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(fourth->transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_TRUE(CharacterRoom::CharOf(fourth).isInCharacterBar);
  EXPECT_EQ(RoomBuilder::LayerOf(fourth), "Character_Layer");
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(CharacterBarTest, AStoredSceneCharacterLetsGoOfItsItemsAndEndsItsCarry) {
  room.Ground(-3);
  Build(3, {0});
  SceneObject* kid = room.Character({.name = "Guest", .at = {0, -3}, .onGround = true});
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {-5, -3}, .size = {0.3f, 0.3f}, .onGround = true});
  SceneObject* lamp = room.world.CreateObject("Lamp");
  // Starts off, so that the pick can be seen to turn it on and the end of the carry to turn it
  // off.
  lamp->SetActive(false);
  CharacterRoom::CharOf(kid).ObjectToTurnOnTap = lamp;
  int ended = 0;
  // Counts the ends of the carry, because storing and letting go happen in the same release and
  // must not both report one.
  CharacterRoom::CharOf(kid).OnTouchEnded.Subscribe([&] { ++ended; });
  room.Frame();
  Transform* hand = CharacterRoom::HandPointOf(kid, 0);
  cup->transform().SetParent(hand, true);
  cup->transform().SetLocalPosition({0, 0, 0});
  RoomBuilder::Of(cup).ChildOfPAO = true;
  Open();

  room.Press({0, -3});
  EXPECT_TRUE(lamp->activeSelf());
  room.MoveTo(StandAt(2));
  room.Release();
  room.Run(0.5f);
  EXPECT_EQ(On(2), kid);
  EXPECT_NE(cup->transform().parent(), hand) << "the cup went home";
  EXPECT_NEAR(cup->transform().position().x, -5, 1e-4f);
  EXPECT_EQ(ended, 1) << "the end of the carry ran once";
  EXPECT_FALSE(lamp->activeSelf());
  // A stored character's hand takes no items, but its own collider stays on so that it can still
  // be touched on the bar.
  EXPECT_FALSE(CharacterRoom::HandOf(kid, 0)->enabled());
  EXPECT_TRUE(kid->GetComponent<Collider>()->enabled());
  EXPECT_EQ(kid->GetComponent<Animator>()->currentStateName(), "Idle");
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(CharacterBarTest, AFullBarSendsTheCharacterBackToWhereItWasPicked) {
  room.Ground(-3);
  Build(2, {0, 1});
  SceneObject* kid = room.Character({.name = "Guest", .at = {2, -3}, .onGround = true});
  room.Frame();
  Open();
  // Let go on the middle of the strip while both points are taken, so there is no place to store
  // it.
  room.Drag({2, -3}, {0, -5.8f});
  EXPECT_FALSE(CharacterRoom::CharOf(kid).isInCharacterBar);
  EXPECT_NEAR(kid->transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(kid->transform().position().y, -3, 1e-4f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(CharacterBarTest, TakenFromTheBarAndLetGoOverNothingItGoesBackToAFreeStandingPoint) {
  Build(3, {1});
  Open();
  SceneObject* kid = stored[1];
  // The points are at x -3, 0 and 3, and the middle one was freed by the pick. Let go at x 5, the
  // nearest is point 2 at x 3, not the point it came from.
  room.Drag(StandAt(1), {5, 2});
  EXPECT_EQ(On(2), kid) << "the free point nearest to where it was let go";
  EXPECT_EQ(kid->transform().localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(kid->transform().localScale(), (Vec3{0.7f, 0.7f, 1}));
  EXPECT_EQ(RoomBuilder::LayerOf(kid), "Character_Layer");
  EXPECT_TRUE(CharacterRoom::CharOf(kid).isInCharacterBar);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(CharacterBarTest, TheToggleStoresACharacterHeldOverTheStripThenCloses) {
  room.Ground(-3);
  Build(3, {});
  SceneObject* kid = room.Character({.name = "Guest", .at = {2, -3}, .onGround = true});
  room.Frame();
  Open();
  room.Press({2, -3});
  room.MoveTo(StandAt(1));
  // The finger is still down here. The toggle has to store the character itself before the strip
  // slides away, and the later release must not drop it a second time.
  bar->PanelButtonFunction();
  EXPECT_EQ(On(1), kid);
  EXPECT_TRUE(bar->stop) << "closing";
  room.Release();
  room.Run(1);
  EXPECT_EQ(On(1), kid);
  EXPECT_FALSE(bar->sceneObject().activeSelf());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(CharacterBarTest, TheSimulatorValuesOpenAndScrollTheBar) {
  Build(5, {0});
  const StaticFieldInfo* open = registry::FindStatic("CharacterBarController.isCharacterPanelOpen");
  const StaticFieldInfo* scroll = registry::FindStatic("CharacterBarController.scrollPosition");
  // Both lookups may give null, and the lines below go through the pointers.
  ASSERT_TRUE(open && scroll);
  *static_cast<bool*>(open->Where()) = true;
  // Writing the value does nothing by itself; changed() is what makes the bar act on it.
  open->changed();
  EXPECT_FALSE(bar->isCharacterPanelOpen) << "the flag follows the slide";
  room.Run(1);
  EXPECT_TRUE(bar->isCharacterPanelOpen);
  *static_cast<float*>(scroll->Where()) = 40;
  scroll->changed();
  // 40 is limited to 5, and the limited value is written back so that the static shows where the
  // strip really is.
  EXPECT_NEAR(bar->scrollPosition(), 5, 1e-4f);
  EXPECT_NEAR(*static_cast<float*>(scroll->Where()), 5, 1e-4f);
}

}  // namespace
}  // namespace pt::testing
