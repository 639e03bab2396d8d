/*
 * Turns SDL mouse, finger and key events into calls on Input, with Handle as the entry point.
 * Window points and normalised finger positions are first scaled to drawable pixels, then meet in
 * FromPixels, which flips y and clamps to the view, so SetGeometry has to run before positions
 * mean anything. The left button's state and the finger list remember which presses were accepted,
 * and later moves and releases are checked against them.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace pt {

void SdlInput::SetGeometry(int windowW, int windowH, int pixelW, int pixelH, Viewport view) {
  pixelW_ = std::max(pixelW, 1);
  pixelH_ = std::max(pixelH, 1);
  // A window of 2560 pixels over 1280 points gives 2. The scale is never zero, because the pixel
  // size is at least 1 and an empty window gives 1, so ToWindow can divide by it.
  scaleX_ = windowW > 0 ? static_cast<float>(pixelW_) / static_cast<float>(windowW) : 1.0f;
  scaleY_ = windowH > 0 ? static_cast<float>(pixelH_) / static_cast<float>(windowH) : 1.0f;
  view_ = view;
}

Vec2 SdlInput::FromPixels(float px, float py, bool* inside) const {
  float x = px - static_cast<float>(view_.x);
  float y = static_cast<float>(view_.y + view_.h) - py;
  float w = static_cast<float>(view_.w), h = static_cast<float>(view_.h);
  // Tested before the clamp, which would hide a miss. With a view at x 240, y 0, sized 1440 x
  // 1080, pixel (100, 200) becomes (-140, 880): not inside, and returned as (0, 880).
  if (inside) *inside = x >= 0 && y >= 0 && x <= w && y <= h;
  return {Clamp(x, 0, w), Clamp(y, 0, h)};
}

Vec2 SdlInput::FromWindow(float x, float y, bool* inside) const {
  return FromPixels(x * scaleX_, y * scaleY_, inside);
}

Vec2 SdlInput::ToWindow(Vec2 view) const {
  float px = static_cast<float>(view_.x) + view.x;
  float py = static_cast<float>(view_.y + view_.h) - view.y;
  return {px / scaleX_, py / scaleY_};
}

Vec2 SdlInput::FromNormalised(float x, float y, bool* inside) const {
  return FromPixels(x * static_cast<float>(pixelW_), y * static_cast<float>(pixelH_), inside);
}

int SdlInput::FingerId(SDL_FingerID id, bool create) {
  for (const Finger& f : fingers_)
    if (f.sdl == id) return f.id;
  if (!create) return -1;
  // The lowest free id from 1 up: ids stay small and the mouse keeps 0.
  int next = 1;
  // With fingers 1 and 2 held and 1 lifted, the next finger gets 1 again while 2 keeps its id.
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == next; }))
    ++next;
  fingers_.push_back({id, next});
  return next;
}

void SdlInput::ReleaseFinger(SDL_FingerID id) {
  std::erase_if(fingers_, [&](const Finger& f) { return f.sdl == id; });
}

void SdlInput::Reset() {
  // With both records cleared, the late release of a press held across the reset is dropped in
  // Handle for the left button and for fingers.
  mouseDown_ = false;
  fingers_.clear();
  input_.Reset();
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // made up from a touch
      Vec2 p = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input_.FeedPointerMoved(p);
      if (mouseDown_) input_.FeedTouchMoved(kMouseTouch, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                   : e.button.button == SDL_BUTTON_RIGHT ? 1
                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                          : -1;
      if (button < 0) return true;
      bool inside = false;
      Vec2 p = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y), &inside);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Only presses are refused here; a release outside the view must pass, or a drag that left
      // it would never end.
      if (down && !inside) return true;  // pressed on a bar beside the view
      if (button == 0 && down == mouseDown_) return true;  // a release of an ignored press
      input_.FeedPointerMoved(p);
      if (down) {
        input_.FeedMouseButtonDown(button);
      } else {
        input_.FeedMouseButtonUp(button);
      }
      if (button == 0) {
        mouseDown_ = down;
        if (down)
          input_.FeedTouchBegan(kMouseTouch, p);
        else
          input_.FeedTouchEnded(kMouseTouch, p);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse
      bool inside = false;
      Vec2 p = FromNormalised(e.tfinger.x, e.tfinger.y, &inside);
      if (e.type == SDL_FINGERDOWN) {
        if (!inside) return true;
        input_.FeedTouchBegan(FingerId(e.tfinger.fingerId, true), p);
      } else {
        int id = FingerId(e.tfinger.fingerId, false);
        if (id < 0) return true;  // began in a bar, or before a reset
        if (e.type == SDL_FINGERMOTION) {
          input_.FeedTouchMoved(id, p);
        } else {
          input_.FeedTouchEnded(id, p);
          // Forgotten only after the end is fed, since the id is free for another finger from here
          // on.
          ReleaseFinger(e.tfinger.fingerId);
        }
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode k = e.key.keysym.sym;
      if (k != SDLK_ESCAPE && k != SDLK_AC_BACK) return false;
      if (e.key.repeat) return true;
      if (e.type == SDL_KEYDOWN)
        input_.FeedBackKeyDown();
      else
        input_.FeedBackKeyUp();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace pt
