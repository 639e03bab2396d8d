/*
 * Exercises props that react to a press: one that steps through pictures or animation clips, a
 * dispenser that hands out items, and a lamp handle that is dragged. The builders create a prop
 * inactive, fill in its component, activate it and run a frame; the tests then send presses, moves
 * and releases through the room. Results are read from the component's counters, from sprites,
 * sounds and transforms, and from the shared PlayLocks and DragState. Several tests let time run
 * after a release, because a drop, a timer or a sound needs frames to finish.
 */
#include <cmath>

#include "container_room.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

using TapPropsTest = ContainerTest;

// Returns the prop inactive, so the caller can add and configure a component before it wakes; the
// caller must then activate it. Sprite and collider share one size, so the touchable area matches
// the picture.
SceneObject* TapProp(ContainerRoom& r, const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
  SceneObject* o = r.world.CreateObject(name);
  o->SetActive(false);
  o->transform().SetPosition({at.x, at.y, 0});
  o->AddComponent<SpriteRenderer>()->sprite = RoomBuilder::BoxSprite(size);
  AddBoxCollider2D(*o, {.size = size});
  return o;
}

// The path serves as a label that ShownSprite reads back, so tests can compare pictures by name.
std::shared_ptr<Sprite> Named(const std::string& name) {
  auto s = RoomBuilder::BoxSprite({1, 1});
  s->path = name;
  return s;
}

// Needs an object with a SpriteRenderer and a sprite set; neither is checked.
std::string ShownSprite(SceneObject* o) {
  return o->GetComponent<SpriteRenderer>()->sprite->path;
}

// ---- StateChangerObject ----

TEST_F(TapPropsTest, AStateChangerStepsThroughItsPicturesFromItsStartIndex) {
  SceneObject* o = TapProp(room, "Toaster", {0, 0});
  auto* sc = o->AddComponent<StateChangerObject>();
  sc->isSpriteBased = true;
  sc->arrayOfSpritesToChangeWith = {Named("empty"), Named("bread"), Named("toast")};
  // A press shows the picture at touchCount and then advances it, wrapping at the end. Starting
  // from 1, four presses show indexes 1, 2, 0 and 1.
  sc->touchCount = 1;
  sc->tappingSound = AudioClip::Make("ding", 0.2f);
  o->SetActive(true);
  room.Frame();
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    room.Press({0, 0});
    EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
    room.Release();
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
    shown.push_back(ShownSprite(o));
    room.Run(0.2f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"bread", "toast", "empty", "bread"}));
  auto dings = room.sounds().Plays("ding");
  ASSERT_EQ(dings.size(), 4u);
  EXPECT_TRUE(dings[0].oneShot);
}

TEST_F(TapPropsTest, ALoopingStateChangerTogglesItsSoundAndResumesItWhenShownAgain) {
  SceneObject* o = TapProp(room, "Mixer", {0, 0});
  auto* sc = o->AddComponent<StateChangerObject>();
  Animator* anim = RoomBuilder::Animated(o, {"Still", "Whir"});
  // Listed in tap order: the first tap plays Whir, the second Still.
  sc->arrayOfAnimatioinClips = {RoomBuilder::Clip("Whir"), RoomBuilder::Clip("Still")};
  sc->tappingSound = AudioClip::Make("whir", 2);
  sc->isLopping = true;
  o->SetActive(true);
  room.Frame();
  // Fatal if the source is missing, because it is dereferenced from here on.
  ASSERT_TRUE(sc->myAudio);
  EXPECT_TRUE(sc->myAudio->loop);
  EXPECT_FLOAT_EQ(sc->myAudio->volume, 0.3f);

  room.Tap({0, 0});
  EXPECT_TRUE(sc->isPlaying);
  EXPECT_TRUE(sc->myAudio->isPlaying());
  EXPECT_EQ(anim->currentStateName(), "Whir");

  // Hidden and shown again (a cupboard shut and reopened): same clip, the loop resumes.
  o->SetActive(false);
  o->SetActive(true);
  room.Frame();
  EXPECT_TRUE(sc->myAudio->isPlaying());
  EXPECT_EQ(anim->currentStateName(), "Whir");
  EXPECT_EQ(sc->touchCount, 1);

  room.Tap({0, 0});
  EXPECT_FALSE(sc->isPlaying);
  EXPECT_FALSE(sc->myAudio->isPlaying());
  EXPECT_EQ(anim->currentStateName(), "Still");
  EXPECT_EQ(room.sounds().Plays("whir").size(), 2u) << "started, then resumed once";
}

TEST_F(TapPropsTest, ATimedLoopEndsByItselfAsASecondPressWouldAndATapStillEndsItSooner) {
  SceneObject* o = TapProp(room, "Mixer", {0, 0});
  auto* sc = o->AddComponent<StateChangerObject>();
  sc->isSpriteBased = true;
  sc->arrayOfSpritesToChangeWith = {Named("on"), Named("off")};
  // The clip is shorter than the 3 s limit, so the sound has to loop to be heard at 2.9 s.
  sc->tappingSound = AudioClip::Make("whir", 1);
  sc->isLopping = true;
  sc->loopStopsAfter = 3;
  o->SetActive(true);
  room.Frame();

  room.Tap({0, 0});
  room.Run(2.9f);
  EXPECT_TRUE(sc->myAudio->isPlaying());
  EXPECT_EQ(ShownSprite(o), "on");
  // This passes the 3 s limit, at about 3.1 s. The timer also steps the picture to "off", just as
  // a tap would.
  room.Run(0.2f);
  EXPECT_FALSE(sc->isPlaying);
  EXPECT_FALSE(sc->myAudio->isPlaying()) << "the whir ended by itself";
  EXPECT_EQ(ShownSprite(o), "off");

  // Started again and stopped by a tap after 2 s, started once more 0.5 s later: the first
  // run's timer does not cut the new one short.
  room.Tap({0, 0});
  EXPECT_EQ(ShownSprite(o), "on");
  room.Run(2);
  room.Tap({0, 0});
  EXPECT_FALSE(sc->myAudio->isPlaying());
  // Counting from this run's first tap, it stops at about 2 s and starts again at 2.5 s. The old
  // timer would fire at 3 s, but the sound is still on at 4.5 s and ends after 5.5 s, which is 3 s
  // from the restart.
  room.Run(0.5f);
  room.Tap({0, 0});
  room.Run(2);
  EXPECT_TRUE(sc->myAudio->isPlaying());
  room.Run(1.1f);
  EXPECT_FALSE(sc->myAudio->isPlaying());
  EXPECT_EQ(ShownSprite(o), "off");
  // Three starts are counted; the repeats of the loop add none.
  EXPECT_EQ(room.sounds().Plays("whir").size(), 3u);
}

TEST_F(TapPropsTest, TapPropsIgnorePressesUnderTheirFlags) {
  SceneObject* o = TapProp(room, "Toaster", {0, 0});
  auto* sc = o->AddComponent<StateChangerObject>();
  sc->isSpriteBased = true;
  sc->arrayOfSpritesToChangeWith = {Named("a"), Named("b")};
  o->SetActive(true);
  room.Frame();
  // One flag is set per round, so each is shown to block the press without the other. An accepted
  // press would have moved touchCount to 1.
  for (bool ui : {true, false}) {
    GameManager::Instance().ForUI = ui;
    GameManager::Instance().ForMiniGame = !ui;
    room.Tap({0, 0});
    EXPECT_EQ(sc->touchCount, 0);
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  }
}

// ---- ObjectGenerator ----

struct Dispenser {
  // The stock lists just the items given to the generator; extra children have to be found through
  // the hierarchy or by name.
  ObjectGenerator* gen = nullptr;
  std::vector<SceneObject*> stock;
  PlacingObjectData* tray = nullptr;
};

/// A dispenser at (0, 0) whose output point is over a tray at (3, -2) (no snap points),
/// with `n` items, and `extra` further, hidden children after the stock.
Dispenser MakeDispenser(ContainerRoom& r, int n, int extra = 0) {
  Dispenser d;
  d.tray = r.Area({.name = "Tray", .at = {3, -2}, .size = {2, 0.6f}});
  SceneObject* o = TapProp(r, "Pump", {0, 0});
  // Created before the items, so it is child 0 and the items follow from index 1. The used-up test
  // depends on this order.
  SceneObject* out = r.world.CreateObject("Out", &o->transform());
  out->transform().SetPosition({3, -2, 0});
  for (int i = 0; i < n + extra; ++i) {
    // The tray is listed among the item's areas, so an item released over it can be placed there.
    SceneObject* item = r.Prop({.name = "Item" + std::to_string(i),
                                .at = {0, 0.2f},
                                .size = {0.3f, 0.3f},
                                .parent = &o->transform(),
                                .areas = {RoomBuilder::ColliderOf(d.tray)}});
    if (i < n)
      d.stock.push_back(item);
    else
      item->SetActive(false);  // a hidden refill
  }
  d.gen = o->AddComponent<ObjectGenerator>();
  // Hidden refills stay out of this array and are known to the generator only as children.
  for (SceneObject* s : d.stock) d.gen->arrayOfObjectsHolding.emplace_back(s);
  d.gen->instantiationPoint = &out->transform();
  d.gen->isObjectToHideAutoAtStart = true;
  d.gen->tappingSound = AudioClip::Make("pop", 0.1f);
  o->SetActive(true);
  // After this frame the stock is hidden, as isObjectToHideAutoAtStart asks.
  r.Frame();
  return d;
}

TEST_F(TapPropsTest, ADispenserHandsOutItsStockInOrderAtTheOutputPointAndBeginsAgain) {
  room.Ground(-4);
  Dispenser d = MakeDispenser(room, 2);
  for (SceneObject* s : d.stock) {
    EXPECT_FALSE(s->activeSelf());
    EXPECT_FALSE(RoomBuilder::Of(s).isAllowToDrag);
  }
  std::vector<std::string> handed;
  for (int i = 0; i < 3; ++i) {
    room.Tap({0, 0});
    room.Run(0.5f);
    // The index already points at the next item, so the one just handed out is one step back. With
    // two items a step back equals a step forward: index 1 gives (1 + 1) % 2 = 0, which is Item0.
    handed.push_back(d.stock[static_cast<size_t>((d.gen->currentIndexToActive + 1) % 2)]->name);
  }
  EXPECT_EQ(handed, (std::vector<std::string>{"Item0", "Item1", "Item0"}));
  EXPECT_EQ(d.gen->currentIndexToActive, 1);
  SceneObject* item1 = d.stock[1];
  EXPECT_TRUE(item1->activeSelf());
  EXPECT_TRUE(RoomBuilder::Of(item1).isAllowToDrag);
  EXPECT_EQ(item1->transform().parent(), &d.tray->transform()) << "dropped onto the tray below";
  EXPECT_EQ(room.sounds().Plays("pop").size(), 3u);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(TapPropsTest, ADispenserWithoutStockIgnoresPresses) {
  Dispenser d = MakeDispenser(room, 0);
  // With an empty stock there is no item to index, so the press must leave the index at 0.
  room.Tap({0, 0});
  EXPECT_EQ(d.gen->currentIndexToActive, 0);
}

TEST_F(TapPropsTest, AnUnderTheFingerItemFollowsTheSameTouch) {
  room.Ground(-4);
  Dispenser d = MakeDispenser(room, 1);
  // Set after the dispenser has started, so it has to be read when the press arrives.
  d.gen->isObjectPickWhenClick = true;
  room.Press({0, 0});
  ASSERT_EQ(DragState::Carried(), d.stock[0]);
  room.MoveTo({3, -2});
  EXPECT_NEAR(d.stock[0]->transform().position().x, 3, 1e-3f);
  room.Release();
  room.Run(1);
  EXPECT_EQ(d.stock[0]->transform().parent(), &d.tray->transform());
}

TEST_F(TapPropsTest, AnUnderTheFingerItemThatThePickRefusesComesToRest) {
  room.Ground(-4);
  Dispenser d = MakeDispenser(room, 1);
  d.gen->isObjectPickWhenClick = true;
  // With the drag lock held by someone else the item cannot be picked up. It has already been
  // handed out by then, so it must fall and not hang at the output point.
  PlayLocks::Take(PlayLock::Drag, OtherHolder());  // a snap elsewhere is still running
  room.Press({0, 0});
  EXPECT_FALSE(DragState::Carried());
  room.Release();
  room.Run(1);
  EXPECT_NEAR(d.stock[0]->transform().position().y, -4, 1e-3f) << "it fell to the floor";
}

TEST_F(TapPropsTest, AUsedUpDispenserHandsOutItsSecondChildAndThenStops) {
  room.Ground(-4);
  Dispenser d = MakeDispenser(room, 1, /*extra=*/2);  // children: Out, Item0, Item1, Item2
  d.gen->isGenerateInfinite = false;
  room.Tap({0, 0});  // Item0 from the stock
  room.Run(0.5f);
  room.Tap({0, 0});  // used up: the child at index 1 is Item1
  room.Run(0.5f);
  // Item1's departure moves Item2 from index 2 to index 1, so this variable holds Item2.
  SceneObject* item1 = &d.gen->transform().GetChild(1)->sceneObject();
  EXPECT_EQ(item1->name, "Item2") << "Item1 has left";
  // Looked up by name because refills are not in d.stock.
  SceneObject* left = room.world.Find("Item1");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->transform().parent(), &d.tray->transform()) << "the drop's placement is kept";
  EXPECT_TRUE(RoomBuilder::Of(left).isAllowToDrag);
  room.Tap({0, 0});
  room.Tap({0, 0});  // only Out remains
  // Three items have left, so four children are down to one. The index stays at 1, the size of the
  // stock, because handing out children does not advance it.
  EXPECT_EQ(d.gen->transform().childCount(), 1);
  EXPECT_EQ(d.gen->currentIndexToActive, 1);
}

// ---- HingeMachinesObjects ----

struct Lamp {
  SceneObject* head = nullptr;
  SceneObject* target = nullptr;
  HingeMachinesObjects* hinge = nullptr;
};

/// A two-bone arm from (0, 0), each bone 1.5 long, lying along +x; the head is the
/// effector and carries the hinge; its target starts on it.
Lamp MakeLamp(ContainerRoom& r, bool withFocus) {
  // The hinge moves the target and the chain bends to bring the head to it, so the head is not
  // dragged directly.
  Lamp l;
  SceneObject* base = r.world.CreateObject("LampBase");
  SceneObject* upper = r.world.CreateObject("Upper", &base->transform());
  SceneObject* lower = r.world.CreateObject("Lower", &upper->transform());
  lower->transform().SetLocalPosition({1.5f, 0, 0});
  l.head = TapProp(r, "Head", {3, 0}, {0.6f, 0.6f});
  // Passing true keeps the head at its world position (3, 0), which puts it 1.5 from the lower
  // bone's origin at (1.5, 0).
  l.head->transform().SetParent(&lower->transform(), true);
  l.target = r.world.CreateObject("Target");
  l.target->transform().SetPosition({3, 0, 0});
  auto* ik = base->AddComponent<IkChain>();
  ik->bones = {Ref<Transform>(&upper->transform()), Ref<Transform>(&lower->transform())};
  ik->effector = &l.head->transform();
  ik->target = &l.target->transform();
  l.hinge = l.head->AddComponent<HingeMachinesObjects>();
  // This field takes the target's transform, not the IkChain.
  l.hinge->IK_CCD = &l.target->transform();
  if (withFocus) {
    SceneObject* focus = r.world.CreateObject("Desk");
    focus->transform().SetPosition({3, -3, 0});
    l.hinge->focusPoint = &focus->transform();
  }
  l.head->SetActive(true);
  r.Frame();
  return l;
}

// Measures in the x-y plane; z is ignored.
float Distance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

TEST_F(TapPropsTest, AHingeHandleFollowsTheFingerWithinTheChainsReach) {
  Lamp l = MakeLamp(room, false);
  room.Press({3, 0});
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  struct Case {
    Vec2 to;
    // The two bones reach 3 units from the origin. The first three points lie about 2.24, 2.24 and
    // 2.55 away, while (6, 0) is 6 away, so there the target goes on alone and the head stops at
    // 3.
    bool reachable;
  } cases[] = {{{2, 1}, true}, {{1, 2}, true}, {{0.5f, -2.5f}, true}, {{6, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.x);
    room.MoveTo(c.to);
    // One more frame lets the chain solve for the target's new place.
    room.Frame();
    EXPECT_NEAR(l.target->transform().position().x, c.to.x, 1e-3f);
    Vec3 head = l.head->transform().position();
    if (c.reachable) {
      EXPECT_LT(Distance(head, {c.to.x, c.to.y, 0}), 0.05f);
    } else {
      EXPECT_NEAR(std::hypot(head.x, head.y), 3, 0.05f) << "stretched out towards it";
    }
  }
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(TapPropsTest, AHingeHandleTurnsTowardsItsFocusByTenTimesTheFrameTime) {
  Lamp l = MakeLamp(room, true);
  room.Press({3, 0});
  // A nudge of 0.01 is enough to count as a drag and shifts the direction to the desk by only
  // about 0.2 degrees.
  room.MoveTo({3.01f, 0});
  // From (3, 0) the desk at (3, -3) is straight down: -90 degrees. One 1/60 s drag covers
  // a sixth of the turn (slerp of a pure Z turn is linear in the angle).
  float z = l.head->transform().eulerAngles().z;
  // Euler angles come back as 0 to 360, so 345 is read as -15 before comparing.
  float turned = z > 180 ? z - 360 : z;
  EXPECT_NEAR(turned, -90.0f / 6, 1.5f);
  // The x position alternates by 0.001 so that the finger really moves on each pass. A sixth of
  // the remaining turn per drag leaves 90 * (5/6)^60, about 0.002 degrees.
  for (int i = 0; i < 60; ++i) room.MoveTo({3.01f + 0.001f * static_cast<float>(i % 2), 0});
  z = l.head->transform().eulerAngles().z;
  EXPECT_NEAR(z > 180 ? z - 360 : z, -90, 2);
}

TEST_F(TapPropsTest, DragsOfARefusedPressMoveNothing) {
  Lamp l = MakeLamp(room, false);
  // A complete, accepted drag comes first, so that any dragging state left over from it would show
  // up in the refused one.
  room.Press({3, 0});
  room.MoveTo({2, 1});
  room.Release();
  Vec3 before = l.target->transform().position();
  GameManager::Instance().ForUI = true;
  room.Press({2, 1});
  room.MoveTo({1, 2});
  room.MoveTo({0.5f, 2});
  // The target stays where the first drag left it, although the finger moved twice.
  EXPECT_EQ(l.target->transform().position(), before);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  room.Release();
}

}  // namespace
}  // namespace pt::testing
