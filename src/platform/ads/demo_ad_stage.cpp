/*
 * Runs delayed callbacks and repeating steps from one hook on the world's input phase, and builds
 * the UI objects the demo ads are drawn with. Callers queue work through After and EveryFrame;
 * Tick then takes what is due, timers first and steps second, with times read from the world's
 * unscaled clock. Root makes the shared canvas on first use, and the builders add children under
 * the parent they are given.
 */
#include "platform/ads/demo_ad_stage.h"

#include "platform/ads/demo_ad_network.h"
#include "platform/assets/asset_cache.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pt {

DemoAdStage::DemoAdStage(World& world, bool offline) : world_(world), offline_(offline) {
  // The hook captures a raw pointer to the stage, so it also holds a weak token that expires with
  // the stage; a call after that does nothing.
  std::weak_ptr<bool> alive = alive_;
  world_.AddPhaseHook(Phase::Input, [this, alive] {
    if (alive.lock()) Tick();
  });
}

DemoAdStage::~DemoAdStage() = default;

double DemoAdStage::Now() const {
  return world_.time().unscaledTime;
}

// After(0) asked at time 12 is due just past 12, so a Tick that still reads 12 leaves it and the
// next frame runs it.
void DemoAdStage::After(float seconds, std::function<void()> fn) {
  // Never inside the call that asked: at the earliest at the next frame.
  timers_.push_back({Now() + seconds + 1e-9, std::move(fn)});
}

void DemoAdStage::EveryFrame(std::function<bool()> step) {
  steps_.push_back(std::move(step));
}

void DemoAdStage::Tick() {
  double now = Now();
  std::vector<Timer> due, keep;
  // Timers and steps are both moved into locals before anything runs, so a callback may call After
  // or EveryFrame without disturbing the loops; what it adds waits for the next Tick.
  for (Timer& t : timers_) (t.at <= now ? due : keep).push_back(std::move(t));
  timers_ = std::move(keep);
  std::vector<std::function<bool()>> steps = std::move(steps_);
  steps_.clear();
  std::weak_ptr<bool> alive = alive_;
  for (Timer& t : due) {
    t.fn();
    // A callback may release the last owner of the stage; after that no member may be touched.
    if (!alive.lock()) return;
  }
  for (auto& step : steps) {
    if (step()) steps_.push_back(std::move(step));
  }
}

SceneObject* DemoAdStage::Root() {
  if (root_) return root_.get();
  SceneObject* root = world_.CreateObject(DemoAdNames::kRoot);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->matchWidthOrHeight = 1;  // laid out on the height: cards fit every window aspect
  canvas->sortOrder = 1000;        // over every canvas of the game
  world_.KeepAcrossLoads(root);
  root_ = root;
  return root;
}

SceneObject* DemoAdStage::Panel(SceneObject* parent, const std::string& name, const PanelDef& def) {
  SceneObject* o = world_.CreateObject(name, &parent->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = def.anchorMin;
  rt->anchorMax = def.anchorMax;
  rt->pivot = def.pivot;
  rt->sizeDelta = def.size;
  o->transform().SetLocalPosition({def.position.x, def.position.y, 0});
  auto* image = o->AddComponent<Image>();
  image->color = def.color;
  image->raycastTarget = def.takesPresses;
  if (!def.sprite.empty()) {
    image->sprite = world_.Get<AssetCache>().Load<Sprite>(def.sprite);
    image->preserveAspect = true;
  }
  return o;
}

SceneObject* DemoAdStage::Label(SceneObject* parent, const std::string& name,
                                const std::string& text, float size, Color color,
                                const PanelDef* rect) {
  SceneObject* o = world_.CreateObject(name, &parent->transform());
  if (rect) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rect->anchorMin;
    rt->anchorMax = rect->anchorMax;
    rt->pivot = rect->pivot;
    rt->sizeDelta = rect->size;
    o->transform().SetLocalPosition({rect->position.x, rect->position.y, 0});
  }
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  return o;
}

SceneObject* DemoAdStage::MakeButton(SceneObject* parent, const std::string& name,
                                     const std::string& text, Vec2 position, Vec2 size, Color color,
                                     std::function<void()> onClick) {
  SceneObject* o = Panel(parent, name, {.size = size, .position = position, .color = color});
  auto* b = o->AddComponent<Button>();
  b->onClick.Subscribe(std::move(onClick));
  // The text scales with the button: a height of 100 gives a font size of 45.
  Label(o, "Label", text, size.y * 0.45f, {1, 1, 1, 1});
  return o;
}

void DemoAdStage::SetLabel(SceneObject* parent, const std::string& name, const std::string& text) {
  if (!parent) return;
  if (Transform* t = parent->transform().Find(name))
    if (auto* label = t->sceneObject().GetComponent<Text>()) label->text = text;
}

}  // namespace pt
