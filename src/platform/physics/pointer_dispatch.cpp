#include "platform/physics/pointer_dispatch.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {

namespace {

// The frontmost sprite drawn on `o` or below it: the one the draw list would put last
// (sorting layer, then order, then scene order; the walk is in scene order, so on equal
// layer and order the later one wins).
struct Frontmost {
  const SpriteRenderer* renderer = nullptr;
  int rank = 0, order = 0;
};
void FindFrontmost(const SceneObject& o, Frontmost& best) {
  if (!o.activeInHierarchy()) return;
  for (auto& c : o.components()) {
    auto* s = dynamic_cast<const SpriteRenderer*>(c.get());
    if (!s || !s->isActiveAndEnabled() || !s->sprite) continue;
    int rank = s->sortingLayerRank(), order = s->sortingOrder;
    if (!best.renderer || rank > best.rank || (rank == best.rank && order >= best.order))
      best = {s, rank, order};
  }
  for (Transform* child : o.transform().children()) FindFrontmost(child->sceneObject(), best);
}

// True when `a` comes after `b` in scene order: depth first in child order, an object's
// components before its children's, in component order.
bool LaterInScene(const Component& a, const Component& b) {
  std::vector<const Transform*> pa, pb;  // root first
  for (const Transform* t = &a.transform(); t; t = t->parent()) pa.insert(pa.begin(), t);
  for (const Transform* t = &b.transform(); t; t = t->parent()) pb.insert(pb.begin(), t);
  size_t i = 0;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
  if (i == pa.size() && i == pb.size()) {  // the same object: component order
    for (auto& c : a.sceneObject().components()) {
      if (c.get() == &a) return false;
      if (c.get() == &b) return true;
    }
    return false;
  }
  if (i == pa.size()) return false;  // a's object is above b's: its components come first
  if (i == pb.size()) return true;
  return pa[i]->GetSiblingIndex() > pb[i]->GetSiblingIndex();
}

}  // namespace

void PointerDispatch::Run() {
  Input* in = world_.Find<Input>();
  if (!in) return;
  Vec2 screen;
  bool began, ended, moved, held;
  if (in->touchCount() > 0) {
    Touch t = in->GetTouch(0);
    screen = t.position;
    began = t.phase == TouchPhase::Began;
    ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    moved = t.phase == TouchPhase::Moved;
    held = !ended;
  } else {
    screen = in->mousePosition().xy();
    began = in->GetMouseButtonDown(0);
    ended = in->GetMouseButtonUp(0);
    held = in->GetMouseButton(0);
    moved = held && !began && !(screen == lastMouse_);
  }
  lastMouse_ = in->mousePosition().xy();

  if (began) {
    Release();  // a press whose end never came (input reset): close it first
    if (in->pressTakenByUI) return;
    Camera* cam = Camera::Main(world_);
    if (!cam) return;
    Collider* top = TopmostAt(cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy());
    if (!top) return;
    pressed_ = &top->sceneObject();
    pressedCollider_ = top;
    Send(Behaviour::PointerEvent::Down);
    return;
  }
  if (ended || !held) {
    Release();
    return;
  }
  // A collider switched off mid-press stops the drags; the release still comes, so that
  // whatever the press locked is freed.
  if (moved && pressedCollider_ && pressedCollider_->IsQueryable())
    Send(Behaviour::PointerEvent::Drag);
}

void PointerDispatch::Release() {
  if (pressed_) Send(Behaviour::PointerEvent::Up);
  pressed_.reset();
  pressedCollider_.reset();
}

void PointerDispatch::Send(Behaviour::PointerEvent e) {
  SceneObject* obj = pressed_.get();
  if (!obj) return;
  // A snapshot: a handler may add or destroy components of its own object. The buffer is
  // borrowed for the call (so a nested send gets its own) and kept for the next frame.
  std::vector<Ref<Behaviour>> receivers = std::move(receivers_);
  receivers.clear();
  for (auto& c : obj->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
  for (auto& r : receivers)
    if (r && r->isActiveAndEnabled() && !r->IsDestroying()) r->SendPointer(e);
  receivers.clear();
  receivers_ = std::move(receivers);
}

Collider* PointerDispatch::TopmostAt(Vec2 p) {
  std::vector<Collider*> hits = physics_.OverlapPointAll(p);
  if (hits.size() < 2) return hits.empty() ? nullptr : hits[0];
  // Each hit ranks by the frontmost sprite on its object or below it, as the draw list
  // would order them; only the hits' own subtrees are looked at. Ties (the same sprite, or
  // none) go to the earlier hit.
  size_t best = 0;
  Frontmost top;
  FindFrontmost(hits[0]->sceneObject(), top);
  for (size_t h = 1; h < hits.size(); ++h) {
    Frontmost f;
    FindFrontmost(hits[h]->sceneObject(), f);
    if (!f.renderer || f.renderer == top.renderer) continue;
    bool front =
        !top.renderer || f.rank > top.rank ||
        (f.rank == top.rank && (f.order > top.order || (f.order == top.order &&
                                                        LaterInScene(*f.renderer, *top.renderer))));
    if (front) {
      best = h;
      top = f;
    }
  }
  return hits[best];
}

}  // namespace pt
