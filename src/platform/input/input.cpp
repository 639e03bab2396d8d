/*
 * Turns raw events into per-frame input state. Feed calls only append to a queue; the Input phase
 * hook applies it in order, and the End phase hook clears the one-frame flags and drops finished
 * touches. Busy marks, set by a transition and cleared at the end of the frame, make later events
 * of the same source wait in the queue.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace pt {

// The hooks capture `this`, so the object must stay at its address for as long as the world can
// run them.
Input::Input(World& world) {
  world.AddPhaseHook(Phase::Input, [this] { ApplyQueued(); });
  world.AddPhaseHook(Phase::End, [this] { EndFrame(); });
}

// ---- queries ----

int Input::touchCount() const {
  int n = static_cast<int>(fingers_.size());
  return multiTouchEnabled ? n : std::min(n, 1);
}

Touch Input::GetTouch(int i) const {
  if (i < 0 || i >= touchCount()) return Touch{};
  return fingers_[static_cast<size_t>(i)].touch;
}

bool Input::GetMouseButtonDown(int b) const {
  return b >= 0 && b < kButtons && down_[b];
}
bool Input::GetMouseButton(int b) const {
  return b >= 0 && b < kButtons && held_[b];
}
bool Input::GetMouseButtonUp(int b) const {
  return b >= 0 && b < kButtons && up_[b];
}

// ---- feeding ----

void Input::FeedTouchBegan(int id, Vec2 p) {
  queue_.push_back({Kind::TouchBegan, id, p});
}
void Input::FeedTouchMoved(int id, Vec2 p) {
  queue_.push_back({Kind::TouchMoved, id, p});
}
void Input::FeedTouchEnded(int id, Vec2 p) {
  queue_.push_back({Kind::TouchEnded, id, p});
}
void Input::FeedTouchCanceled(int id, Vec2 p) {
  queue_.push_back({Kind::TouchCanceled, id, p});
}
void Input::FeedMouseButtonDown(int b) {
  queue_.push_back({Kind::ButtonDown, b, {}});
}
void Input::FeedMouseButtonUp(int b) {
  queue_.push_back({Kind::ButtonUp, b, {}});
}
void Input::FeedPointerMoved(Vec2 p) {
  queue_.push_back({Kind::PointerMoved, 0, p});
}
void Input::FeedBackKeyDown() {
  queue_.push_back({Kind::BackDown, 0, {}});
}
void Input::FeedBackKeyUp() {
  queue_.push_back({Kind::BackUp, 0, {}});
}

// Held presses vanish without an Ended phase or an up flag. A late end event for a dropped finger
// finds no entry and is ignored. The pointer position stays.
void Input::Reset() {
  queue_.clear();
  fingers_.clear();
  busyFingers_.clear();
  mouseBusy_ = backBusy_ = false;
  std::fill(std::begin(held_), std::end(held_), false);
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  backHeld_ = backDown_ = backUp_ = false;
  pressTakenByUI = false;
}

// ---- frame ----

Input::Finger* Input::FindFinger(int id) {
  for (auto& f : fingers_)
    if (f.touch.fingerId == id) return &f;
  return nullptr;
}

bool Input::Apply(const Event& e) {
  switch (e.kind) {
    case Kind::TouchBegan:
    case Kind::TouchMoved:
    case Kind::TouchEnded:
    case Kind::TouchCanceled: {
      // Began and Ended queued together: the first marks the id busy, the second returns false and
      // waits a frame. Later events of that id wait too, which keeps their order.
      if (std::find(busyFingers_.begin(), busyFingers_.end(), e.id) != busyFingers_.end())
        return false;
      Finger* f = FindFinger(e.id);
      if (e.kind == Kind::TouchBegan) {
        if (f) {  // a repeated begin from the backend: the finger is simply there
          f->touch.position = e.pos;
        } else if (multiTouchEnabled || fingers_.empty()) {
          fingers_.push_back({{e.id, e.pos, {}, TouchPhase::Began}, e.pos});
          busyFingers_.push_back(e.id);
        }
        return true;
      }
      if (!f) return true;  // a finger we never reported (ignored, or already gone)
      f->touch.position = e.pos;
      if (e.kind != Kind::TouchMoved) {
        f->touch.phase = e.kind == Kind::TouchEnded ? TouchPhase::Ended : TouchPhase::Canceled;
        // Keeps a new press with the same id waiting until EndFrame has erased this entry;
        // otherwise it would be taken for a repeated begin.
        busyFingers_.push_back(e.id);
      }
      return true;
    }
    case Kind::ButtonDown:
    case Kind::ButtonUp: {
      if (e.id < 0 || e.id >= kButtons) return true;
      // One mark covers all the buttons: with 0 down and 1 down queued together, button 1 goes
      // down a frame later.
      if (mouseBusy_) return false;
      bool down = e.kind == Kind::ButtonDown;
      if (held_[e.id] == down) return true;
      held_[e.id] = down;
      (down ? down_ : up_)[e.id] = true;
      mouseBusy_ = true;
      return true;
    }
    case Kind::PointerMoved:
      // Move to (10,10), down, move to (50,50): the press frame still reports (10,10), and the
      // last move waits.
      if (mouseBusy_) return false;
      mouse_ = e.pos;
      return true;
    case Kind::BackDown:
    case Kind::BackUp: {
      if (backBusy_) return false;
      bool down = e.kind == Kind::BackDown;
      if (backHeld_ == down) return true;
      backHeld_ = down;
      (down ? backDown_ : backUp_) = true;
      backBusy_ = true;
      return true;
    }
  }
  return true;
}

void Input::ApplyQueued() {
  // Both vectors keep their capacity, so a steady stream of events allocates nothing.
  scratch_.swap(queue_);
  // Deferred events go to the swapped-out queue, in order and ahead of anything fed later, without
  // disturbing this loop.
  for (const Event& e : scratch_)
    if (!Apply(e)) queue_.push_back(e);
  scratch_.clear();

  for (auto& f : fingers_) {
    Touch& t = f.touch;
    if (t.phase == TouchPhase::Began) continue;
    // Measured from the last frame's end, so moves from x = 10 to 12 and then 15 give 5. An Ended
    // touch gets its delta too but keeps its phase.
    t.deltaPosition = t.position - f.lastFrame;
    if (t.phase == TouchPhase::Stationary && !(t.deltaPosition == Vec2{}))
      t.phase = TouchPhase::Moved;
  }
  if (!multiTouchEnabled && fingers_.size() > 1) fingers_.resize(1);
}

bool Input::AnyPressHeld() const {
  return !fingers_.empty() || held_[0];
}

void Input::EndFrame() {
  // Must precede the AnyPressHeld check below, or a finger lifted this frame would still count as
  // held and keep pressTakenByUI set.
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  for (auto& f : fingers_) {
    f.lastFrame = f.touch.position;
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  busyFingers_.clear();
  mouseBusy_ = backBusy_ = false;
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  backDown_ = backUp_ = false;
  if (!AnyPressHeld()) pressTakenByUI = false;
}

}  // namespace pt
