/*
 * Keeps a list of the fingers that are down, each pairing the page's id with an id for the game,
 * and feeds their changes to input_. The finger that went down alone is also primary_ and drives
 * the pointer and button 0 until it goes up. Fingers still down then do not take over that role.
 */
#include "platform/web/web_input.h"

#include <algorithm>

namespace pt {
namespace {
constexpr int kNone = WebInput::kMouse - 1;
}

void WebInput::SetGeometry(float cssW, float cssH, int pixelW, int pixelH, Viewport view) {
  scaleX_ = cssW > 0 ? static_cast<float>(std::max(pixelW, 1)) / cssW : 1.0f;
  scaleY_ = cssH > 0 ? static_cast<float>(std::max(pixelH, 1)) / cssH : 1.0f;
  view_ = view;
}

Vec2 WebInput::FromCss(float cx, float cy, bool* inside) const {
  float x = cx * scaleX_ - static_cast<float>(view_.x);
  // Flips y: at scale 2, with a view at y 100 and 600 high, CSS y 100 gives 700 - 200 = 500.
  float y = static_cast<float>(view_.y + view_.h) - cy * scaleY_;
  float w = static_cast<float>(view_.w), h = static_cast<float>(view_.h);
  if (inside) *inside = x >= 0 && y >= 0 && x <= w && y <= h;
  return {Clamp(x, 0, w), Clamp(y, 0, h)};
}

WebInput::Finger* WebInput::Find(int pageId) {
  for (Finger& f : fingers_)
    if (f.page == pageId) return &f;
  return nullptr;
}

void WebInput::Down(int pageId, float x, float y) {
  if (Find(pageId)) return;  // a second down without an up: the browser lost the up
  bool inside = false;
  Vec2 p = FromCss(x, y, &inside);
  if (!inside) return;
  int id = 0;
  // With ids 0 and 2 in use, the new finger gets 1.
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }))
    ++id;
  fingers_.push_back({pageId, id});
  if (fingers_.size() == 1) {
    primary_ = pageId;
    input_.FeedPointerMoved(p);
    input_.FeedMouseButtonDown(0);
  }
  input_.FeedTouchBegan(id, p);
}

void WebInput::Move(int pageId, float x, float y) {
  Finger* f = Find(pageId);
  if (!f) return;
  Vec2 p = FromCss(x, y);
  if (pageId == primary_) input_.FeedPointerMoved(p);
  input_.FeedTouchMoved(f->id, p);
}

void WebInput::Up(int pageId, float x, float y, bool canceled) {
  Finger* f = Find(pageId);
  if (!f) return;
  Vec2 p = FromCss(x, y);
  int id = f->id;
  if (pageId == primary_) {
    // The pointer moves first, so that the button is released at the final position.
    input_.FeedPointerMoved(p);
    input_.FeedMouseButtonUp(0);
    primary_ = kNone;
  }
  if (canceled)
    input_.FeedTouchCanceled(id, p);
  else
    input_.FeedTouchEnded(id, p);
  std::erase_if(fingers_, [&](const Finger& g) { return g.page == pageId; });
}

void WebInput::Hover(float x, float y) {
  // While a finger is the pointer, a hovering mouse must not pull it away.
  if (primary_ == kNone) input_.FeedPointerMoved(FromCss(x, y));
}

void WebInput::Reset() {
  fingers_.clear();
  primary_ = kNone;
  input_.Reset();
}

}  // namespace pt
