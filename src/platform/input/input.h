// Input: the touches, the primary mouse button, the pointer and the back key of the current
// frame. A backend (SDL, or ScriptedInput in tests and the simulator) queues raw events at
// any time; the Input phase of the next frame applies them, and the End phase clears what
// only lasts one frame. Game code only reads.
//   Input& in = world.Get<Input>();
//   in.FeedTouchBegan(0, {100, 200});            // backend, between frames
//   world.Step(1 / 60.f);                         // in.GetTouch(0).phase == TouchPhase::Began
//
// One transition per finger (or button, or key) per frame: a press that begins and ends
// between two frames is reported Began in the first frame and Ended in the next, never lost.
// In the frame a touch begins it is reported where it went down; anything else that finger
// did meanwhile waits for the next frame. Moves within one frame coalesce. Positions are
// pixels with the origin at the bottom left. Touches and the mouse are independent here: the
// desktop backend feeds the mouse as finger 0 too, and a touch-screen backend feeds its
// first finger as the pointer and button 0, so both paths see every press.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"

namespace pt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;      ///< the backend's id for the finger, stable while it is down
  Vec2 position{};       ///< pixels, origin bottom left
  Vec2 deltaPosition{};  ///< pixels moved since the previous frame (zero in Began)
  TouchPhase phase = TouchPhase::Began;
};

class Input : public Service {
 public:
  explicit Input(World& world);

  // ---- queries (game code) ----
  /// Fingers reported this frame, at most 1 while multi-touch is off.
  int touchCount() const;
  /// Touch `i` in the order the fingers went down; a default touch when out of range.
  Touch GetTouch(int i) const;
  /// Mouse button `b` (0 primary, 1 secondary, 2 middle) went down / is held / went up.
  bool GetMouseButtonDown(int b) const;
  bool GetMouseButton(int b) const;
  bool GetMouseButtonUp(int b) const;
  /// Pointer position in pixels, origin bottom left, z = 0.
  Vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
  /// Back key (Escape on the desktop) went down / is held / went up this frame.
  bool GetBackKeyDown() const { return backDown_; }
  bool GetBackKey() const { return backHeld_; }
  bool GetBackKeyUp() const { return backUp_; }

  /// When off (the default), only the first finger is reported: others that go down while
  /// it is held are ignored for their whole press, and turning it off hides the extras.
  bool multiTouchEnabled = false;

  /// Set by the UI when it takes the current press; world pointer dispatch then leaves that
  /// press alone. Cleared at the end of the frame in which no press is held any more.
  bool pressTakenByUI = false;

  // ---- feeding (backends) ----
  void FeedTouchBegan(int fingerId, Vec2 pixels);
  void FeedTouchMoved(int fingerId, Vec2 pixels);
  void FeedTouchEnded(int fingerId, Vec2 pixels);
  void FeedTouchCanceled(int fingerId, Vec2 pixels);
  /// Button down/up at the current pointer position (feed a pointer move first if needed).
  void FeedMouseButtonDown(int button);
  void FeedMouseButtonUp(int button);
  void FeedPointerMoved(Vec2 pixels);
  void FeedBackKeyDown();
  void FeedBackKeyUp();
  /// Drops every queued event and every held touch, button and key (e.g. on focus loss).
  void Reset();

 private:
  enum class Kind : uint8_t {
    TouchBegan,
    TouchMoved,
    TouchEnded,
    TouchCanceled,
    ButtonDown,
    ButtonUp,
    PointerMoved,
    BackDown,
    BackUp,
  };
  struct Event {
    Kind kind;
    int id;  // finger id or button
    Vec2 pos;
  };
  struct Finger {
    Touch touch;
    Vec2 lastFrame;  // position at the end of the previous frame
  };
  static constexpr int kButtons = 3;

  void ApplyQueued();
  bool Apply(const Event& e);  // false: the event waits for the next frame
  void EndFrame();
  Finger* FindFinger(int id);
  bool AnyPressHeld() const;

  std::vector<Event> queue_, scratch_;
  std::vector<Finger> fingers_;
  std::vector<int> busyFingers_;  // fingers that had a transition this frame
  bool mouseBusy_ = false, backBusy_ = false;
  Vec2 mouse_{};
  bool held_[kButtons] = {}, down_[kButtons] = {}, up_[kButtons] = {};
  bool backHeld_ = false, backDown_ = false, backUp_ = false;
};

}  // namespace pt
