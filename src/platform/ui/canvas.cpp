#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace pt {

PT_REFLECT(Canvas) {
  t.Field("scaleMode", &Canvas::scaleMode, {"ConstantPixelSize", "ScaleWithScreenSize"});
  t.Field("referenceResolution", &Canvas::referenceResolution);
  t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
  t.Field("scaleFactor", &Canvas::scaleFactor);
  t.Field("sortOrder", &Canvas::sortOrder);
}

// A canvas needs the service running, and the service keeps every canvas so that finding
// the top ones does not walk the whole scene.
void Canvas::OnAttach() {
  world().Get<UiSystem>().Register(*this);
}

void Canvas::OnDetach() {
  if (UiSystem* ui = world().Find<UiSystem>()) ui->Unregister(*this);
}

float Canvas::ScaleFor(Vec2 screen) const {
  float k = 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    k = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 &&
             screen.y > 0) {
    // Blend in log space: matching halfway on a screen twice as wide and half as high
    // keeps the scale at 1 instead of averaging to 1.25.
    float m = Clamp01(matchWidthOrHeight);
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    k = std::exp2(Lerp(lw, lh, m));
  }
  return std::isfinite(k) && k > 1e-6f ? k : 1.0f;
}

float Canvas::Scale() const {
  return ScaleFor(world().Get<UiSystem>().ScreenSize());
}

Vec2 Canvas::SizeInUnits() const {
  Vec2 s = world().Get<UiSystem>().ScreenSize();
  return s / ScaleFor(s);
}

}  // namespace pt
