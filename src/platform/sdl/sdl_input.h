// Turns SDL events into the platform's Input: the mouse is touch 0 and the primary button,
// real touches are fingers 1, 2, ... (SDL's normalised finger positions made into pixels),
// and the mouse events SDL makes up for a touch are dropped so that nothing arrives twice.
// Escape (and a device's back button) is the back key. Positions are pixels of the game's
// view with the origin at the bottom left; a press that starts in the bars beside the view
// is ignored, and a press that leaves the view keeps moving along its edge.
//   SdlInput in(world.Get<Input>());
//   in.SetGeometry(1280, 720, 2560, 1440, FitViewport(2560, 1440));
//   while (SDL_PollEvent(&e)) in.Handle(e);
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input/input.h"
#include "platform/sdl/geometry_buffer.h"

namespace pt {

class SdlInput {
 public:
  /// Touch id of the mouse.
  static constexpr int kMouseTouch = 0;

  explicit SdlInput(Input& input) : input_(input) {}

  /// Window size in SDL's coordinates (points), the drawable's size in pixels and where
  /// the game's view lies in the drawable.
  void SetGeometry(int windowW, int windowH, int pixelW, int pixelH, Viewport view);
  /// Feeds the event to Input when it is input; returns whether it was.
  bool Handle(const SDL_Event& e);
  /// Forgets every press (focus lost): held touches and buttons end without an event.
  void Reset();

  /// A window point (SDL coordinates) as view pixels, origin bottom left; `inside` tells
  /// whether it lies in the view.
  Vec2 FromWindow(float x, float y, bool* inside = nullptr) const;
  /// A point of the view in pixels (origin bottom left) as a window point: the inverse of
  /// FromWindow.
  Vec2 ToWindow(Vec2 view) const;
  /// A normalised finger position (0..1 across the window, y down) as view pixels.
  Vec2 FromNormalised(float x, float y, bool* inside = nullptr) const;

 private:
  Vec2 FromPixels(float px, float py, bool* inside) const;
  int FingerId(SDL_FingerID id, bool create);
  void ReleaseFinger(SDL_FingerID id);

  Input& input_;
  float scaleX_ = 1, scaleY_ = 1;  // pixels per window point
  int pixelW_ = 1, pixelH_ = 1;
  Viewport view_{0, 0, 1, 1};
  bool mouseDown_ = false;
  struct Finger {
    SDL_FingerID sdl;
    int id;
  };
  std::vector<Finger> fingers_;
};

}  // namespace pt
