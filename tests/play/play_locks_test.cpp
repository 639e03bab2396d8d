// A lock is held while any live holder holds it, and a holder gives back only its own
// hold; locks must not outlive what holds them: a scene change, a destroyed prop or a
// killed tween leaves the next pick working.
#include <functional>

#include "../input/game_test.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

using DragLockTest = RoomTest;

// A behaviour that does nothing but hold locks.
struct Holder : Behaviour {
  PT_COMPONENT(Holder, Behaviour)
};
PT_REFLECT(Holder) {}

// Walks two holders through overlapping takes of one lock. A hold is counted per holder and per
// lock, not per call, so a caller may take again without keeping count.
TEST_F(GameTest, EachHolderGivesBackOnlyItsOwnHoldAndTakingTwiceIsOneHold) {
  SceneObject* a = world.CreateObject("A");
  SceneObject* b = world.CreateObject("B");
  Holder* ha = a->AddComponent<Holder>();
  Holder* hb = b->AddComponent<Holder>();
  PlayLocks::Take(PlayLock::Drag, *ha);
  PlayLocks::Take(PlayLock::Drag, *ha);
  PlayLocks::Take(PlayLock::Drag, *hb);
  PlayLocks::Take(PlayLock::Camera, *ha);
  // A took the drag lock twice but is listed once, and its camera hold does not show up here.
  EXPECT_EQ(PlayLocks::Holders(PlayLock::Drag),
            (std::vector<std::string>{"/A (Holder)", "/B (Holder)"}));
  // This single call undoes both of A's takes, so from here only B keeps the drag lock.
  PlayLocks::GiveBack(PlayLock::Drag, *ha);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "B still holds it";
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera)) << "A gave back only the drag lock";
  PlayLocks::GiveBack(PlayLock::Drag, *ha);  // nothing left to give back: no effect
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  PlayLocks::GiveBackAll(*hb);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "one take, however many times, is one hold";
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Taps));
}

TEST_F(GameTest, ADisabledOrDestroyedHolderHoldsNothingAndIsNamedAsStale) {
  struct Case {
    const char* name;
    // Ends the holder's life in one way; `stale` is the entry StaleHolds() must then report for
    // it.
    std::function<void(World&, SceneObject*, Holder*)> end;
    const char* stale;
  } cases[] = {
      {"disabled", [](World&, SceneObject*, Holder* h) { h->SetEnabled(false); },
       "ItemMover.stop by /Kid (Holder) while disabled"},
      {"deactivated", [](World&, SceneObject* o, Holder*) { o->SetActive(false); },
       "ItemMover.stop by /Kid (Holder) while disabled"},
      {"destroyed",
       [](World& w, SceneObject* o, Holder*) {
         w.Destroy(o);
         // The checks on a destroyed holder come after a step, while those on a disabled or
         // deactivated one follow at once.
         w.Step(1 / 60.f);
       },
       "ItemMover.stop by (destroyed)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The locks are reached through static calls, not through a world, so a new World alone would
    // not clear the hold the previous case left behind.
    GameStatics::ResetAll();
    World w;
    SceneObject* o = w.CreateObject("Kid");
    Holder* h = o->AddComponent<Holder>();
    w.Step(1 / 60.f);
    PlayLocks::Take(PlayLock::Drag, *h);  // and it never gives it back
    ASSERT_TRUE(PlayLocks::Held(PlayLock::Drag));
    c.end(w, o, h);
    // The hold was never given back, yet it stops counting once its holder is disabled or gone. It
    // stays listed as stale, so a forgotten GiveBack can still be traced to its owner.
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
    EXPECT_EQ(PlayLocks::StaleHolds(), (std::vector<std::string>{c.stale}));
  }
}

TEST_F(GameTest, ATweenHoldsItsLockUntilItEndsHoweverItEnds) {
  struct Case {
    const char* name;
    // The killed and hook-replaced cases step no frame, so there the hold has to end inside the
    // call itself. Replacing the end hook frees the lock even though the tween has not been
    // stopped, since nothing would be left to free it later.
    std::function<void(World&, SceneObject*, TweenRef&)> end;
  } cases[] = {
      {"completed",
       [](World& w, SceneObject*, TweenRef&) {
         // 30 steps of 1/60 s make 0.5 s, twice the 0.25 s the tween lasts.
         for (int i = 0; i < 30; ++i) w.Step(1 / 60.f);
       }},
      {"killed", [](World&, SceneObject*, TweenRef& t) { t.Kill(); }},
      {"its end hook replaced", [](World&, SceneObject*, TweenRef& t) { t.OnEnd(nullptr); }},
      {"its target destroyed",
       [](World& w, SceneObject* o, TweenRef&) {
         w.Destroy(o);
         w.Step(1 / 60.f);
         w.Step(1 / 60.f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameStatics::ResetAll();
    World w;
    SceneObject* o = w.CreateObject("Cup");
    Holder* h = o->AddComponent<Holder>();
    w.Step(1 / 60.f);
    TweenRef move = w.Get<Tweens>().Move(o->transform(), {1, 0, 0}, 0.25f);
    // The hold is tied to the tween's end, so no code here gives it back. It is listed as "tween
    // of" its holder, apart from a hold the holder takes itself.
    PlayLocks::HoldUntilEnd(PlayLock::Drag, move, *h);
    EXPECT_EQ(PlayLocks::Holders(PlayLock::Drag),
              (std::vector<std::string>{"tween of /Cup (Holder)"}));
    // One step is about 0.017 s of the 0.25 s move, so the tween is still running and must still
    // hold.
    w.Step(1 / 60.f);
    EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
    c.end(w, o, move);
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
    // Every ending must give the hold back properly; a lock that only stopped counting would be
    // listed here.
    EXPECT_TRUE(PlayLocks::StaleHolds().empty());
  }
}

// A prop that the drop sends onto a snap point (which locks until the snap ends) and one
// that falls onto the ground (locked since its pick until the fall ends).
struct Snapping {
  SceneObject* cup;
  PlacingObjectData* tray;
};
// Lays out ground at y = -3, a tray at x = 3 with one snap point, and a cup at the origin that
// accepts the tray's collider as its area. Letting the cup go at (3, 0) snaps it; letting it go
// away from the tray makes it fall.
Snapping CupOverTray(RoomBuilder& room) {
  room.Ground(-3);
  PlacingObjectData* tray = room.Area({.name = "Tray", .at = {3, 0}, .points = {{0, 0}}});
  SceneObject* cup =
      room.Prop({.name = "Cup", .at = {0, 0}, .areas = {RoomBuilder::ColliderOf(tray)}});
  room.Frame();
  return {cup, tray};
}

TEST_F(DragLockTest, APropDestroyedMidSnapOrMidFallLeavesTheNextPickWorking) {
  struct Case {
    const char* name;
    // (3, 0) is the tray's own position; (-2, 2) is clear of the tray and 5 units above the
    // ground, which leaves time to destroy the cup in mid-fall.
    Vec2 letGoAt;
  };
  for (const Case c : {Case{"mid-snap", {3, 0}}, Case{"mid-fall", {-2, 2}}}) {
    SCOPED_TRACE(c.name);
    GameStatics::ResetAll();
    World w;
    RoomBuilder r(w);
    Snapping s = CupOverTray(r);
    SceneObject* other = r.Prop({.name = "Other", .at = {-5, -2.5f}});
    r.Frame();
    r.Press({0, 0});
    r.MoveTo(c.letGoAt);
    r.Release();
    r.Run(0.1f);  // the drop has started its tween
    ASSERT_TRUE(PlayLocks::Held(PlayLock::Drag));
    // Without this check the test could pass on a cup that had already landed and given its lock
    // back.
    ASSERT_TRUE(w.Get<Tweens>().IsTweening(*s.cup));
    w.Destroy(s.cup);
    r.Run(0.1f);
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "its tween ended without completing";
    // Picking the second prop proves more than a free lock: nothing else left over from the
    // destroyed cup may block a pick.
    r.Press({-5, -2.5f});
    EXPECT_EQ(DragState::Carried(), other);
    r.Release();
  }
}

// Here the prop vanishes before any drop tween exists, so no tween end can free the locks. The
// release then comes with nothing left to drop, and the next press must still pick a prop.
TEST_F(DragLockTest, APropDestroyedWhileCarriedDoesNotKeepTheDragLock) {
  SceneObject* cup = CupOverTray(room).cup;
  SceneObject* other = room.Prop({.name = "Other", .at = {-5, -2.5f}});
  room.Frame();
  room.Press({0, 0});
  ASSERT_EQ(DragState::Carried(), cup);
  world.Destroy(cup);
  room.Frame();
  room.Release();
  room.Run(0.1f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  room.Press({-5, -2.5f});
  EXPECT_EQ(DragState::Carried(), other);
}

TEST_F(DragLockTest, APausedSnapHasNotEndedAndAKilledOneUnlocks) {
  Snapping s = CupOverTray(room);
  room.Press({0, 0});
  room.MoveTo({3, 0});
  room.Release();
  room.Run(0.1f);
  Tweens& tweens = world.Get<Tweens>();
  tweens.Pause(*s.cup);
  // A full second of frames passes while the tween stands still, so the lock follows the tween's
  // end and not elapsed time.
  room.Run(1);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "a paused tween still holds its lock";
  tweens.Kill(*s.cup);
  // Checked with no frame in between: the kill must unlock at once.
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

// A scene change within the release wait: the release step dies with the old scene's
// item mover, the next scene must still be playable.
class SceneChangeTest : public GameTest {
 protected:
  // Sets the screen size and asset root before loading, then steps once so the scene has run a
  // frame before a test presses anything.
  void SetUp() override {
    world.Get<Screen>().SetSize(1000, 500);
    world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(world.Get<SceneManager>().LoadSceneFileNow(room_));
    world.Step(1 / 60.f);
  }
  // The scripted finger works in screen coordinates, so world points are converted first. The main
  // camera is looked up on each call because a scene load can replace it.
  Vec3 OnScreen(Vec2 p) { return Camera::Main(world)->WorldToScreenPoint({p.x, p.y, 0}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
  }
  std::string room_ = std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/game/drag_room.json";
};

TEST_F(SceneChangeTest, ASceneChangeRightAfterAReleaseLeavesTheNextSceneUnlocked) {
  ScriptedInput& finger = world.Get<ScriptedInput>();
  Vec3 cup = OnScreen({-4, -3.6f});
  finger.press(cup.x, cup.y);
  Frames(1);
  ASSERT_TRUE(DragState::Carried());
  Vec3 away = OnScreen({0, 0});
  finger.move(away.x, away.y);
  Frames(1);
  finger.release();
  Frames(1);  // well inside the 0.05 s wait
  ASSERT_TRUE(world.Get<SceneManager>().LoadSceneFile(room_));
  // LoadSceneFile, unlike the LoadSceneFileNow of SetUp, is followed by frames before the new
  // scene is checked.
  Frames(2);

  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_FALSE(DragState::Carried());
  // Worked out again after the load instead of reusing the earlier point, so it fits the new
  // scene's camera.
  Vec3 again = OnScreen({-4, -3.6f});
  finger.press(again.x, again.y);
  Frames(1);
  ASSERT_TRUE(DragState::Carried());
  EXPECT_EQ(DragState::Carried()->name, "Cup");
}

// The counterpart of the test above: a load must not clear locks wholesale. Holds whose owner
// lives on stay in force, and the ForMiniGame flag outlives the scene too.
TEST_F(SceneChangeTest, AnElevatorRideKeepsItsLocksAcrossTheLoad) {
  GameManager::Instance().ForMiniGame = true;
  PlayLocks::Take(PlayLock::Drag, OtherHolder());
  PlayLocks::Take(PlayLock::Camera, OtherHolder());
  ASSERT_TRUE(world.Get<SceneManager>().LoadSceneFile(room_));
  Frames(2);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_TRUE(GameManager::Instance().ForMiniGame);
}

}  // namespace
}  // namespace pt::testing
