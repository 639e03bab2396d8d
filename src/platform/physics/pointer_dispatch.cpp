#include "platform/physics/pointer_dispatch.h"

#include <vector>

#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"

namespace pt {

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
  // Each hit's rank is the draw-list position of the frontmost sprite on its object or
  // below it; the list runs back to front, so the last one seen is the frontmost.
  std::vector<long> rank(hits.size(), -1);
  const std::vector<DrawItem>& items = BuildDrawList(world_);
  for (size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind != DrawKind::Sprite) continue;
    for (const Transform* t = &items[k].sprite->transform(); t; t = t->parent())
      for (size_t h = 0; h < hits.size(); ++h)
        if (&hits[h]->sceneObject() == &t->sceneObject()) rank[h] = static_cast<long>(k);
  }
  size_t best = 0;
  for (size_t h = 1; h < hits.size(); ++h)
    if (rank[h] > rank[best]) best = h;
  return hits[best];
}

}  // namespace pt
