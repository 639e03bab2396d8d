#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace pt {

UiSystem::UiSystem(World& world) : world_(world) {
  world.AddPhaseHook(Phase::UiPointer, [this] { OnPointerPhase(); });
}

Vec2 UiSystem::ScreenSize() const {
  const Screen& s = world_.Get<Screen>();
  return {static_cast<float>(s.width()), static_cast<float>(s.height())};
}

// ---- tree walk ----

namespace {
// Adds `o` and then its children, depth first, so that parents are drawn under their children. The
// clip is passed by value: narrowing it for one branch leaves the siblings' clip as it was.
void CollectUnder(const SceneObject& o, const UiLayout& parent, bool clipped, UiRect clip,
                  std::vector<UiSystem::Entry>& out) {
  // An inactive object drops its whole subtree, because the recursion stops here.
  if (!o.activeSelf()) return;
  UiLayout l = LayoutChild(parent, o);
  // Added before the clip is narrowed, so an object with clipChildren cuts its descendants but not
  // itself.
  out.push_back({Ref<SceneObject>(const_cast<SceneObject*>(&o)), l, clipped, clip});
  const auto* rt = o.GetComponent<RectTransform>();
  if (rt && rt->clipChildren) {
    // Nested clips can only shrink: x from 0 to 100 inside an outer clip from 50 to 200 leaves 50
    // to 100.
    clip = clipped ? clip.Intersect(l.pixels) : l.pixels;
    clipped = true;
  }
  for (const Transform* c : o.transform().children())
    CollectUnder(c->sceneObject(), l, clipped, clip, out);
}

// Where `c` comes in a walk of the scene (roots in order, each object's components, then
// its children): the sibling indices from the root down, then the component's index.
std::vector<size_t> ScenePlace(const Canvas& c) {
  std::vector<size_t> place;
  const auto& comps = c.sceneObject().components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &c) place.push_back(i);
  for (const Transform* t = &c.transform(); t; t = t->parent())
    place.push_back(static_cast<size_t>(t->GetSiblingIndex()));
  std::reverse(place.begin(), place.end());
  return place;
}

// What a walk of the active scene finds: the component not being destroyed, its object and
// every object above it active.
bool FoundByWalk(const Canvas& c, bool pendingDestroy) {
  if (pendingDestroy) return false;
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (!t->sceneObject().activeInHierarchy()) return false;
  return true;
}

// A nested canvas is already reached by the walk of the outer one; listing it as a root too would
// add its objects twice.
bool HasCanvasAbove(const SceneObject& o) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (t->sceneObject().GetComponent<Canvas>()) return true;
  return false;
}

bool TakesPresses(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
      // A graphic that fails this test does not settle the answer, as a later component on the
      // object may still take the press.
      if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    } else if (auto* b = dynamic_cast<const Behaviour*>(c.get())) {
      if ((c->Type().IsA(Button::StaticType()) || c->Type().IsA(ScrollView::StaticType())) &&
          b->isActiveAndEnabled())
        return true;
    }
  }
  return false;
}

// The nearest enabled T on `o` or above it.
template <class T>
T* NearestEnabled(SceneObject* o) {
  // A null start gives nullptr, so the result of a missed Raycast can be passed in directly.
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
    for (T* c : t->sceneObject().GetComponents<T>())
      if (c->isActiveAndEnabled()) return c;
  return nullptr;
}
}  // namespace

std::vector<UiSystem::Entry> UiSystem::Collect() const {
  if (canvasesVersion_ != world_.structureVersion()) {
    canvases_.clear();
    std::vector<std::pair<std::vector<size_t>, Canvas*>> found;
    for (Canvas* c : all_)
      if (FoundByWalk(*c, c->pendingDestroy_) && !HasCanvasAbove(c->sceneObject()))
        found.emplace_back(ScenePlace(*c), c);
    std::sort(found.begin(), found.end());
    for (auto& [place, c] : found) canvases_.emplace_back(c);
    canvasesVersion_ = world_.structureVersion();
  }
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& c : canvases_)
    if (Canvas* p = c.get()) canvases.push_back(p);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Entry> out;
  Vec2 screen = ScreenSize();
  for (Canvas* c : canvases) {
    const SceneObject& root = c->sceneObject();
    UiLayout l = CanvasLayout(*c, screen);
    out.push_back({Ref<SceneObject>(&c->sceneObject()), l, false, {}});
    for (const Transform* child : root.transform().children())
      CollectUnder(child->sceneObject(), l, false, {}, out);
  }
  return out;
}

SceneObject* UiSystem::Raycast(Vec2 pixel) const {
  auto entries = Collect();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // The clip counts for hits as it does for drawing, so the part of an element cut away by its
    // container takes no press.
    if (it->clipped && !it->clip.Contains(pixel)) continue;
    if (!it->layout.pixels.Contains(pixel)) continue;
    if (SceneObject* o = it->object.get(); o && TakesPresses(*o)) return o;
  }
  return nullptr;
}

// ---- the UI guard ----

namespace {
Vec2 PointerPosition(const Input& in) {
  // Touch comes before the mouse, the same choice as OnPointerPhase makes, so that both judge the
  // same point.
  return in.touchCount() > 0 ? in.GetTouch(0).position : in.mousePosition().xy();
}
}  // namespace

bool UiSystem::IsPointerOverUI() const {
  return Raycast(PointerPosition(world_.Get<Input>())) != nullptr;
}

bool UiSystem::SelectionHeld() const {
  return static_cast<bool>(pressedButton_);
}

// ---- presses ----

void UiSystem::ResetPress() {
  // The flags on the components are cleared while the refs still lead to them; after the resets
  // below they could no longer be reached.
  if (Button* b = pressedButton_.get()) b->pressed_ = false;
  if (ScrollView* s = pressedScroll_.get()) s->dragging_ = false;
  pressedButton_.reset();
  pressedScroll_.reset();
  pressOnUi_ = false;
  dragging_ = false;
}

void UiSystem::OnPointerPhase() {
  Input& in = world_.Get<Input>();
  // The first touch, else the primary button (the desktop feeds both for the mouse).
  bool began = false, held = false, ended = false, canceled = false;
  Vec2 pos;
  if (in.touchCount() > 0) {
    Touch t = in.GetTouch(0);
    pos = t.position;
    began = t.phase == TouchPhase::Began;
    ended = t.phase == TouchPhase::Ended;
    canceled = t.phase == TouchPhase::Canceled;
    held = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
  } else {
    began = in.GetMouseButtonDown(0);
    if (!began && !pressOnUi_) return;  // nothing pressed, nothing to follow (most frames)
    pos = in.mousePosition().xy();
    ended = in.GetMouseButtonUp(0);
    held = in.GetMouseButton(0) && !began;
  }

  if (began) {
    ResetPress();
    SceneObject* hit = Raycast(pos);
    if (!hit) return;
    pressOnUi_ = true;
    in.pressTakenByUI = true;
    pressPos_ = lastPos_ = pos;
    Button* b = NearestEnabled<Button>(hit);
    if (b && b->interactable) {
      pressedButton_ = b;
      b->pressed_ = true;
    }
    ScrollView* s = NearestEnabled<ScrollView>(hit);
    if (s && s->horizontal) {
      pressedScroll_ = s;
      s->StopMovement();
    }
    return;
  }
  if (!pressOnUi_) return;
  in.pressTakenByUI = true;

  ScrollView* scroll = pressedScroll_.get();
  if (scroll && !scroll->isActiveAndEnabled()) scroll = nullptr;
  if ((held || ended) && scroll) {
    if (!dragging_ && Vec2::Distance(pos, pressPos_) > dragThreshold) {
      // The press becomes a drag: its button lets go without a click.
      dragging_ = true;
      scroll->dragging_ = true;
      if (Button* b = pressedButton_.get()) b->pressed_ = false;
      pressedButton_.reset();
    }
    // The release adds its last bit of movement but, even when it brings none, keeps the
    // speed of the frames before it, so that a fling glides on.
    float dx = pos.x - lastPos_.x;
    if (dragging_ && (held || dx != 0)) scroll->DragBy(dx);
    if (dragging_) lastPos_ = pos;
  }

  if (ended) {
    Button* b = pressedButton_.get();
    if (b && NearestEnabled<Button>(Raycast(pos)) == b) {
      b->pressed_ = false;  // drawn released in the frame of its click
      b->Click();
    }
    if (scroll && dragging_ && !scroll->inertia) scroll->StopMovement();
    ResetPress();
  } else if (canceled || (!held && !ended)) {
    ResetPress();  // cancelled, or the press vanished (input reset)
  }
}

}  // namespace pt
