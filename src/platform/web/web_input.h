// Turns the page's pointer events into the platform's Input, as a touch screen reports
// them: each finger on the page gets the lowest free id from 0 and keeps it while it is
// down, and the first finger (the one that went down while no other was) is also the
// pointer and the primary button. The mouse on a computer is one more finger, so a
// computer plays as a tablet does. Positions come in CSS pixels from the canvas's top
// left and become pixels of the game's view, origin bottom left; a press that starts in
// the bars beside the view is ignored, one that leaves the view moves along its edge.
// Free of the browser, so that it is testable on its own.
//   WebInput in(world.Get<Input>());
//   in.SetGeometry(800, 400, 1600, 800, FitViewport(1600, 800));
//   in.Down(WebInput::kMouse, 100, 200);  in.Move(...);  in.Up(...);
#pragma once

#include <vector>

#include "platform/input/input.h"
#include "platform/sdl/geometry_buffer.h"

namespace pt {

class WebInput {
 public:
  /// The page's id of the mouse (touch identifiers are never negative).
  static constexpr int kMouse = -1;

  explicit WebInput(Input& input) : input_(input) {}

  /// The canvas's size in CSS pixels, its size in pixels and where the view lies in them.
  void SetGeometry(float cssW, float cssH, int pixelW, int pixelH, Viewport view);
  /// A finger (or the mouse's primary button) of the page's id `pageId` went down, moved,
  /// went up or was taken away by the browser (`canceled`).
  void Down(int pageId, float x, float y);
  void Move(int pageId, float x, float y);
  void Up(int pageId, float x, float y, bool canceled = false);
  /// The mouse moved with no button held: only the pointer follows.
  void Hover(float x, float y);
  /// Forgets every press (the page was hidden): held fingers end without an event.
  void Reset();

  /// A CSS point as view pixels, origin bottom left; `inside` tells whether it is in the view.
  Vec2 FromCss(float x, float y, bool* inside = nullptr) const;
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

 private:
  struct Finger {
    int page;
    int id;
  };
  Finger* Find(int pageId);

  Input& input_;
  float scaleX_ = 1, scaleY_ = 1;
  Viewport view_{0, 0, 1, 1};
  std::vector<Finger> fingers_;
  int primary_ = kMouse - 1;  // page id of the finger that is the pointer; none
};

}  // namespace pt
