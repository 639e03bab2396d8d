/*
 * Checks two timekeeping props: a clock whose hands and ticking are toggled by presses, and a
 * digital timer that keeps its count in the preferences. Clocks share the sound manager's one loop
 * source, so the ticking depends on all running clocks together. The timer reads its count and
 * pause state at start and writes them back as it goes, so stored values and the preferences file
 * must be in place before it is activated. The restart test builds two worlds in turn over one
 * file.
 */
#include <filesystem>

#include "../input/game_test.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "toys/clock_rotation.h"
#include "toys/clock_timer.h"

namespace pt::testing {
namespace {

using ClockTest = RoomTest;

struct Clock {
  SceneObject* obj;
  ClockRotation* clock;
  Animator* hands;
};

// The hands' animator is switched off before activation, so the clock begins at rest and the first
// press is what starts it. The collider spans half a unit to each side of the given point.
Clock MakeClock(World& world, Vec2 at) {
  SceneObject* o = world.CreateObject("Clock");
  o->SetActive(false);
  o->transform().SetPosition({at.x, at.y, 0});
  AddBoxCollider2D(*o, {.size = {1, 1}});
  Animator* hands = RoomBuilder::Animated(o, {"Run"});
  hands->SetEnabled(false);
  auto* clock = o->AddComponent<ClockRotation>();
  o->SetActive(true);
  return {o, clock, hands};
}

TEST_F(ClockTest, TwoTapsStartAndStopTheHandsAndTheTicking) {
  room.soundManager->ClockSound = AudioClip::Make("tick", 1);
  Clock c = MakeClock(world, {2, 2});
  room.Frame();
  AudioSource& loop = *room.soundManager->loopSource;

  room.Press({2, 2});
  room.Release();
  EXPECT_TRUE(c.clock->isTapped);
  EXPECT_TRUE(c.hands->enabled());
  EXPECT_TRUE(loop.isPlaying());
  EXPECT_EQ(loop.clip, room.soundManager->ClockSound);

  // The clock covers x from 1.5 to 2.5, so a press at 4 misses it and must not toggle it.
  room.Press({4, 2});  // beside it
  room.Release();
  EXPECT_TRUE(c.clock->isTapped);

  room.Press({2, 2});
  room.Release();
  EXPECT_FALSE(c.clock->isTapped);
  EXPECT_FALSE(c.hands->enabled());
  EXPECT_FALSE(loop.isPlaying());

  GameManager::Instance().ForUI = true;  // the game-state flags do not stop the clock
  room.Press({2, 2});
  // Checked before any release: the toggle happens on the press.
  EXPECT_TRUE(c.clock->isTapped);
}

TEST_F(ClockTest, TwoClocksShareOneTickingLoopThatRunsWhileEitherRuns) {
  room.soundManager->ClockSound = AudioClip::Make("tick", 1);
  Clock a = MakeClock(world, {-2, 2});
  Clock b = MakeClock(world, {2, 2});
  room.Frame();
  AudioSource& loop = *room.soundManager->loopSource;
  for (Vec2 p : {Vec2{-2, 2}, Vec2{2, 2}}) {
    room.Press(p);
    room.Release();
  }
  EXPECT_TRUE(a.clock->isTapped && b.clock->isTapped);
  // Plays counts starts and not sources, so 2 here does not mean that two loops sound together.
  EXPECT_EQ(room.sounds().Plays("tick").size(), 2u) << "one loop source: the second restarts it";

  room.Press({-2, 2});  // stop the first
  room.Release();
  EXPECT_TRUE(loop.isPlaying()) << "the other clock still ticks";
  room.Press({2, 2});
  room.Release();
  EXPECT_FALSE(loop.isPlaying());

  // A running clock that goes away takes its ticking with it: the sound manager lives on.
  room.Press({2, 2});
  room.Release();
  ASSERT_TRUE(loop.isPlaying());
  // No frame is run before the next check, so the clock has to stop the loop while it is being
  // deactivated.
  b.obj->SetActive(false);
  EXPECT_FALSE(loop.isPlaying());
}

TEST_F(ClockTest, APressOnTheUiOverTheClockLeavesItAlone) {
  room.soundManager->ClockSound = AudioClip::Make("tick", 1);
  Clock c = MakeClock(world, {2, 2});
  SceneObject* ui = world.CreateObject("UI");
  ui->AddComponent<Canvas>();
  SceneObject* panel = world.CreateObject("Panel", &ui->transform());
  auto* rt = panel->AddComponent<RectTransform>();
  // Anchors at opposite corners with no size difference stretch the panel over the whole canvas,
  // so it covers the clock wherever the camera shows it.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  panel->AddComponent<Image>();
  room.Frame();
  room.Press({2, 2});
  room.Release();
  EXPECT_FALSE(c.clock->isTapped);
  // The same press works once the panel is hidden, so it was the panel that blocked it and not the
  // position.
  panel->SetActive(false);
  room.Press({2, 2});
  EXPECT_TRUE(c.clock->isTapped);
}

class TimerTest : public RoomTest {
 protected:
  struct Timer {
    ClockTimer* timer;
    Text* text;
  };
  // Takes the world as an argument because the restart test makes its own. The keys, text and
  // button are set while the object is inactive, since the timer needs them at start.
  Timer MakeTimer(World& w) {
    SceneObject* o = w.CreateObject("Timer");
    o->SetActive(false);
    auto* text = w.CreateObject("Digits", &o->transform())->AddComponent<Text>();
    SceneObject* button = w.CreateObject("Button", &o->transform());
    button->transform().SetPosition({3, -1, 0});
    auto* box = AddBoxCollider2D(*button, {.size = {0.6f, 0.6f}});
    auto* t = o->AddComponent<ClockTimer>();
    t->myPref = "ShelfTimer";
    t->buttonState = "ShelfTimerPaused";
    t->TimerText = text;
    t->Button = box;
    o->SetActive(true);
    return {t, text};
  }
  // The process id keeps test processes running at the same time from sharing a file.
  std::string file = (std::filesystem::temp_directory_path() /
                      ("timer_test_" + std::to_string(::getpid()) + ".json"))
                         .string();
  // Runs after the test body's worlds are gone, so a file written as they close is removed too. A
  // file that was never made is no error for remove.
  ~TimerTest() override { std::filesystem::remove(file); }
};

TEST_F(TimerTest, AStoredCountShowsAtStartAndTheCountGoesOnAndIsStored) {
  Preferences& prefs = world.Get<Preferences>();
  prefs.SetFloat("ShelfTimer", 83.5f);
  Timer t = MakeTimer(world);
  room.Frame();
  // The part second is cut off: 83.5 is 1 minute and 23 seconds.
  EXPECT_EQ(t.text->text, "01:23");
  room.Run(1);
  EXPECT_NEAR(t.timer->timer, 84.5f, 0.05f);
  // The stored value follows the running count closely, so the timer does not wait for a pause or
  // for closing to save it.
  EXPECT_NEAR(prefs.GetFloat("ShelfTimer"), t.timer->timer, 1e-5f);
  EXPECT_EQ(t.text->text, "01:24");
}

TEST_F(TimerTest, APausedTimerStaysPausedAcrossARestart) {
  {
    // Statics outlive a World, so they are reset before each one to stand for a freshly started
    // game.
    GameStatics::ResetAll();
    World w;
    RoomBuilder r(w);
    w.Get<Preferences>().SetFile(file);
    Timer t = MakeTimer(w);
    r.Run(2.1f);
    r.Press({3, -1});  // the pause button
    r.Release();
    // 1 means paused, whatever the name suggests: the count stands still while it holds this
    // value.
    EXPECT_EQ(t.timer->isAllowedToWork, 1);
    float kept = t.timer->timer;
    r.Run(1);
    EXPECT_FLOAT_EQ(t.timer->timer, kept) << "paused";
  }  // the game is closed: its preferences are written
  GameStatics::ResetAll();
  World w;
  RoomBuilder r(w);
  // Has to come before MakeTimer, or the timer would start from empty preferences.
  w.Get<Preferences>().SetFile(file);
  Timer t = MakeTimer(w);
  r.Run(1);
  EXPECT_EQ(t.timer->isAllowedToWork, 1);
  // A second has passed in the new world, yet the count is still that of the first one, so the
  // pause was restored along with it.
  EXPECT_NEAR(t.timer->timer, 2.1f, 0.05f);
  EXPECT_EQ(t.text->text, "00:02");
  r.Press({3, -1});
  r.Release();
  r.Run(1);
  EXPECT_NEAR(t.timer->timer, 3.1f, 0.05f) << "counting again";
}

TEST_F(TimerTest, TheCountStartsOverAt24Minutes) {
  Preferences& prefs = world.Get<Preferences>();
  // 0.02 s is more than one frame of 1/60 s and less than two, so the limit is crossed within the
  // three frames run below. The count then returns to exactly 0, with no excess carried over.
  prefs.SetFloat("ShelfTimer", ClockTimer::kLongestCount - 0.02f);
  Timer t = MakeTimer(world);
  room.Run(3 / 60.f);
  EXPECT_EQ(t.timer->timer, 0);
  EXPECT_EQ(prefs.GetFloat("ShelfTimer"), 0);
  room.Run(1.1f);
  EXPECT_EQ(t.text->text, "00:01");
  EXPECT_NEAR(prefs.GetFloat("ShelfTimer"), 1.1f, 0.05f);
}

TEST(ClockTimerFormat, MinutesAndSecondsWithTwoDigitsEach) {
  struct Case {
    float seconds;
    // 59.99 shows that seconds are cut and not rounded, and 1440 that the minutes do not roll over
    // into hours.
    const char* shown;
  } cases[] = {{0, "00:00"}, {59.99f, "00:59"}, {83.5f, "01:23"}, {600, "10:00"}, {1440, "24:00"}};
  for (const Case& c : cases) EXPECT_EQ(ClockTimer::Format(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace pt::testing
