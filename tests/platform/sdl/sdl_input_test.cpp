/*
 * Turns hand-made SDL events into what game code would read from Input. A test feeds events to
 * SdlInput and then steps the world; a hook in the Late phase copies the input state into in_, and
 * the checks read that copy, so they see the state as it was inside the frame. Events use SDL's
 * top-left origin, while the expected positions are drawable pixels counted from the bottom left
 * of the view. Events fed before one step all belong to that frame.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace pt {
namespace {

// `which` tells a real mouse (0 here) from SDL_TOUCH_MOUSEID, the mark on mouse events that SDL
// makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT,
                      Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}
// Finger positions are fractions of the window from 0 to 1, unlike the mouse's window points. The
// default device only has to differ from SDL_MOUSE_TOUCHID, which marks fingers made up from the
// mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode k) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  return e;
}

// What game code would read from Input during a frame.
struct Seen {
  int touchCount = 0;
  Touch touch;
  // Index 0 is the primary button and 1 the right one.
  bool down[2] = {}, held[2] = {}, up[2] = {};
  Vec2 pointer;
  bool backDown = false, backUp = false;
};

// A 640 x 360 window on a screen with two pixels per point: a 1280 x 720 drawable.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() : input_(world_.Get<Input>()), sdl_(input_) {
    // Window size in points, drawable size in pixels, then the view's rectangle within the
    // drawable; here the view fills it.
    sdl_.SetGeometry(640, 360, 1280, 720, {0, 0, 1280, 720});
    world_.AddPhaseHook(Phase::Late, [this] {
      in_ = {};
      in_.touchCount = input_.touchCount();
      in_.touch = input_.GetTouch(0);
      for (int b = 0; b < 2; ++b) {
        in_.down[b] = input_.GetMouseButtonDown(b);
        in_.held[b] = input_.GetMouseButton(b);
        in_.up[b] = input_.GetMouseButtonUp(b);
      }
      in_.pointer = input_.mousePosition().xy();
      in_.backDown = input_.GetBackKeyDown();
      in_.backUp = input_.GetBackKeyUp();
    });
  }
  // True from Handle does not mean the event had an effect: presses on the bars and made-up events
  // return it too. An event that should be turned down has to go to sdl_.Handle directly.
  void Feed(const SDL_Event& e) { EXPECT_TRUE(sdl_.Handle(e)); }
  void Step() { world_.Step(1 / 60.0f); }

  // The order of these members matters: input_ refers into world_ and sdl_ is built on input_, and
  // members are initialised in the order they are declared.
  World world_;
  Input& input_;
  SdlInput sdl_;
  Seen in_;
};

TEST_F(SdlInputTest, MouseIsTouchZeroAndThePrimaryButtonInPixelsFromTheBottomLeft) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Step();
  ASSERT_EQ(in_.touchCount, 1);
  Touch t = in_.touch;
  EXPECT_EQ(t.fingerId, SdlInput::kMouseTouch);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  // 100, 50 in points is 200, 100 in pixels; counted from the bottom, y is 720 - 100 = 620.
  EXPECT_EQ(t.position, Vec2(200, 620));
  EXPECT_TRUE(in_.down[0]);
  EXPECT_EQ(in_.pointer, Vec2(200, 620));

  Feed(MouseMotion(110, 60));
  Step();
  EXPECT_EQ(in_.touch.phase, TouchPhase::Moved);
  EXPECT_EQ(in_.touch.position, Vec2(220, 600));
  EXPECT_TRUE(in_.held[0]);
  Step();
  EXPECT_EQ(in_.touch.phase, TouchPhase::Stationary);

  Feed(MouseButton(SDL_MOUSEBUTTONUP, 110, 60));
  Step();
  EXPECT_EQ(in_.touch.phase, TouchPhase::Ended);
  EXPECT_TRUE(in_.up[0]);
  // The touch is still listed in the frame that reports Ended and is gone one frame later.
  Step();
  EXPECT_EQ(in_.touchCount, 0);
}

TEST_F(SdlInputTest, OtherButtonsAreButtonsOnlyAndMovesWithoutAPressOnlyMoveThePointer) {
  Feed(MouseMotion(10, 10));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
  Step();
  EXPECT_EQ(in_.touchCount, 0);
  EXPECT_TRUE(in_.down[1]);
  EXPECT_FALSE(in_.held[0]);
  EXPECT_EQ(in_.pointer, Vec2(20, 700));
}

TEST_F(SdlInputTest, TouchesArriveOnceAsFingersWithoutTheirMadeUpMouseEvents) {
  // SDL sends a finger event and, for the same touch, mouse events marked as made up.
  Feed(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 160, 270, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Feed(MouseMotion(160, 270, SDL_TOUCH_MOUSEID));
  Step();
  ASSERT_EQ(in_.touchCount, 1);
  Touch t = in_.touch;
  EXPECT_EQ(t.fingerId, 1);
  // 0.25 * 1280 = 320, and 0.75 * 720 = 540 from the top is 180 from the bottom. SDL's finger id
  // 77 is not passed on; the touch gets the small id 1.
  EXPECT_EQ(t.position, Vec2(320, 180));
  EXPECT_FALSE(in_.down[0]);

  Feed(Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
  Step();
  EXPECT_EQ(in_.touch.position, Vec2(640, 360));
  Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 320, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Step();
  EXPECT_EQ(in_.touch.phase, TouchPhase::Ended);
  EXPECT_FALSE(in_.up[0]);

  // The mouse's own made-up finger events (when SDL is asked for them) are dropped too.
  Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  // No release is fed, so a finger let through by mistake would still be counted after both steps.
  Step();
  Step();
  EXPECT_EQ(in_.touchCount, 0);
}

TEST_F(SdlInputTest, APressOnTheBarsIsIgnoredAndAPressLeavingTheViewFollowsItsEdge) {
  // A 21:9 view centred in a wider drawable: bars of 100 px at each side.
  sdl_.SetGeometry(1200, 360, 1200, 360, {100, 0, 1000, 360});
  // The view covers x from 100 to 1100. The mouse at 50 is left of it, and the finger at 0.99 *
  // 1200 = 1188 is right of it.
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 100));
  Feed(Finger(SDL_FINGERDOWN, 5, 0.99f, 0.5f));
  Step();
  EXPECT_EQ(in_.touchCount, 0);
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 50, 100));
  Feed(Finger(SDL_FINGERUP, 5, 0.99f, 0.5f));
  Step();
  // A press that was ignored must not produce a release either.
  EXPECT_FALSE(in_.up[0]);

  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 600, 100));
  Step();
  // Positions count from the view's corner, not the drawable's: 600 - 100 = 500 and 360 - 100 =
  // 260.
  EXPECT_EQ(in_.touch.position, Vec2(500, 260));
  Feed(MouseMotion(1150, 400));
  Step();
  // Unclamped this would be 1150 - 100 = 1050 and 360 - 400 = -40; both are held to the view's
  // edges, 1000 and 0.
  EXPECT_EQ(in_.touch.position, Vec2(1000, 0));
}

TEST_F(SdlInputTest, EscapeIsTheBackKeyAndOtherKeysAreNotInput) {
  Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Step();
  EXPECT_TRUE(in_.backDown);
  Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
  Step();
  EXPECT_TRUE(in_.backUp);
  // False leaves the key to the caller, so this goes round Feed, which expects true.
  EXPECT_FALSE(sdl_.Handle(Key(SDL_KEYDOWN, SDLK_F11)));
}

TEST_F(SdlInputTest, ResetForgetsHeldPresses) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
  Feed(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  Step();
  // Both presses are still down here, and no release is fed before the next step.
  sdl_.Reset();
  Step();
  EXPECT_EQ(in_.touchCount, 0);
  EXPECT_FALSE(in_.held[0]);
  // Their releases after the reset are not new presses.
  Feed(MouseButton(SDL_MOUSEBUTTONUP, 100, 50));
  Feed(Finger(SDL_FINGERUP, 9, 0.5f, 0.5f));
  Step();
  EXPECT_EQ(in_.touchCount, 0);
  EXPECT_FALSE(in_.up[0]);
}

}  // namespace
}  // namespace pt
