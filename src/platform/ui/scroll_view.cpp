/*
 * Moves the content along x for drags and for the glide that follows; both go through MoveClamped,
 * which reports the move really made. A drag turns that move into a velocity, and OnFrame spends
 * and decays it once the drag is over.
 */
#include "platform/ui/scroll_view.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace pt {

PT_REFLECT(ScrollView) {
  t.Field("content", &ScrollView::content);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("inertia", &ScrollView::inertia);
  t.Field("decelerationRate", &ScrollView::decelerationRate);
}

Transform* ScrollView::Content() const {
  if (Transform* c = content.get()) return c;
  return transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
}

namespace {
// Pixels per unit of the content's parent along x; 0 when it cannot be laid out.
float PixelsPerParentUnit(const Transform& content, Vec2 screen) {
  UiLayout parent;
  if (!content.parent() || !ComputeLayout(content.parent()->sceneObject(), screen, parent))
    return 0;
  return parent.frame.scale.x;
}
}  // namespace

float ScrollView::MoveClamped(float units) {
  Transform* c = Content();
  if (!c || !c->parent()) return 0;
  Vec2 screen = world().Get<UiSystem>().ScreenSize();
  UiLayout view, moved;
  float k = PixelsPerParentUnit(*c, screen);
  // A scale near zero would make the divisions by it blow up, so nothing moves.
  if (std::fabs(k) < 1e-9f || !ComputeLayout(sceneObject(), screen, view)) return 0;
  Vec3 start = c->localPosition(), p = start;
  p.x += units;
  c->SetLocalPosition(p);
  // The move is made first and then measured in pixels, so the layout itself accounts for anchors,
  // pivot and scale.
  ComputeLayout(c->sceneObject(), screen, moved);
  // Wider content must cover the viewport; narrower content must stay inside it.
  const UiRect& v = view.pixels;
  const UiRect& r = moved.pixels;
  // With a viewport from 0 to 800, content 1200 wide may have its left edge from -400 to 0, and
  // content 300 wide from 0 to 500.
  float lo = r.w >= v.w ? v.xMax() - r.w : v.x;
  float hi = r.w >= v.w ? v.x : v.xMax() - r.w;
  float fix = Clamp(r.x, lo, hi) - r.x;
  if (fix != 0) {
    p.x += fix / k;
    c->SetLocalPosition(p);
  }
  return p.x - start.x;
}

void ScrollView::DragBy(float pixels) {
  Transform* c = Content();
  float k = c ? PixelsPerParentUnit(*c, world().Get<UiSystem>().ScreenSize()) : 0;
  float moved = std::fabs(k) < 1e-9f ? 0 : MoveClamped(pixels / k);
  float dt = world().time().unscaledDeltaTime;
  // Uses the clamped move, so a drag held against a bound leaves no speed to glide with.
  velocity_ = dt > 0 ? moved / dt : 0;
}

void ScrollView::OnFrame() {
  if (dragging_ || velocity_ == 0) return;
  float dt = world().time().unscaledDeltaTime;
  if (!inertia || dt <= 0) {
    velocity_ = 0;
    return;
  }
  float want = velocity_ * dt;
  float moved = MoveClamped(want);
  // Reaching a bound ends the glide; so does slowing below one unit per second.
  velocity_ *= std::pow(Clamp01(decelerationRate), dt);
  if (std::fabs(moved - want) > 1e-4f * std::max(1.0f, std::fabs(want)) || std::fabs(velocity_) < 1)
    velocity_ = 0;
}

}  // namespace pt
