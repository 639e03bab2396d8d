/*
 * Finds UI rectangles from the canvas downwards. CanvasLayout makes the root, LayoutChild derives
 * one level from the level above it, and ComputeLayout gathers an object's ancestors and applies
 * LayoutChild to them in turn. Offset and scale build up in the frame, while sizes stay in canvas
 * units until the last step to pixels.
 */
#include "platform/ui/ui_layout.h"

#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace pt {

UiLayout CanvasLayout(const Canvas& canvas, Vec2 screen) {
  float k = canvas.ScaleFor(screen);
  UiLayout l;
  // On a 1920 by 1080 screen with k = 2 the canvas is 960 by 540 units, and the frame's scale of 2
  // brings it back to the full screen.
  l.local = {0, 0, screen.x / k, screen.y / k};
  l.frame = {{0, 0}, {k, k}};
  l.pixels = {0, 0, screen.x, screen.y};
  return l;
}

UiLayout LayoutChild(const UiLayout& parent, const SceneObject& child) {
  Vec2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0};
  if (const auto* rt = child.GetComponent<RectTransform>()) {
    anchorMin = rt->anchorMin;
    anchorMax = rt->anchorMax;
    pivot = rt->pivot;
    sizeDelta = rt->sizeDelta;
  }
  const UiRect& p = parent.local;
  float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
  float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
  // Anchors 0 and 1 in a parent 400 wide with sizeDelta -20 give 380; when both anchors coincide,
  // sizeDelta is the size itself.
  float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
  Vec3 lp = child.transform().localPosition();
  Vec3 ls = child.transform().localScale();
  // The pivot lands at the anchor reference point plus the anchored position.
  Vec2 pivotPos{Lerp(ax0, ax1, pivot.x) + lp.x, Lerp(ay0, ay1, pivot.y) + lp.y};

  UiLayout l;
  l.local = {-pivot.x * w, -pivot.y * h, w, h};
  // The pivot is placed with the parent's scale; the child's own scale then acts around that pivot
  // and does not move it.
  l.frame.offset = parent.frame.Apply(pivotPos);
  l.frame.scale = {parent.frame.scale.x * ls.x, parent.frame.scale.y * ls.y};
  l.pixels = l.frame.Apply(l.local);
  return l;
}

bool ComputeLayout(const SceneObject& object, Vec2 screen, UiLayout& out) {
  std::vector<const SceneObject*> chain;  // object up to, not including, the canvas
  const Canvas* canvas = nullptr;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const SceneObject& o = t->sceneObject();
    if (const auto* c = o.GetComponent<Canvas>()) canvas = c;  // the outermost one wins
    chain.push_back(&o);
  }
  // `out` is left untouched on failure.
  if (!canvas) return false;
  while (!chain.empty() && &chain.back()->transform() != &canvas->transform()) chain.pop_back();
  chain.pop_back();  // the canvas object itself
  UiLayout l = CanvasLayout(*canvas, screen);
  // The chain runs from the object upwards, so it is read in reverse. It is empty when the object
  // is the canvas, and the root layout is the answer.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) l = LayoutChild(l, **it);
  out = l;
  return true;
}

}  // namespace pt
