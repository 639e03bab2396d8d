// The UI each frame: the draw list and the UI guard's hit test over a level-selection-like
// screen: a canvas with a scroll view of 40 location buttons (image and caption each), a
// settings panel of 10 buttons and a banner, about 140 objects.
#include <benchmark/benchmark.h>

#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"

namespace pt {
namespace {

struct Menu {
  World world;
  UiSystem& ui = world.Get<UiSystem>();

  SceneObject* Rect(const char* name, SceneObject* parent, Vec2 size, Vec2 pos) {
    SceneObject* o = world.CreateObject(name, &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return o;
  }
  SceneObject* LabelledButton(SceneObject* parent, Vec2 pos) {
    SceneObject* b = Rect("Button", parent, {200, 200}, pos);
    b->AddComponent<Image>();
    b->AddComponent<Button>();
    Rect("Caption", b, {200, 60}, {0, -70})->AddComponent<Text>()->text = "Kitchen";
    return b;
  }

  Menu() {
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* view = Rect("Grid", canvas, {1800, 600}, {0, 0});
    view->AddComponent<ScrollView>();
    view->GetComponent<RectTransform>()->clipChildren = true;
    SceneObject* content = Rect("Content", view, {40 * 240, 600}, {0, 0});
    for (int i = 0; i < 40; ++i) LabelledButton(content, {-4680.f + 240 * i, 0});
    SceneObject* panel = Rect("Settings", canvas, {600, 900}, {0, 0});
    panel->AddComponent<Image>();
    for (int i = 0; i < 10; ++i) LabelledButton(panel, {0, -400.f + 80 * i});
    Rect("Banner", canvas, {1920, 120}, {0, -480})->AddComponent<Image>();
    world.Step(1 / 60.f);
  }
};

void BM_UiDrawList(benchmark::State& state) {
  Menu m;
  for (auto _ : state) benchmark::DoNotOptimize(BuildUiDrawList(m.world));
}
BENCHMARK(BM_UiDrawList);

void BM_UiPointerOverUI(benchmark::State& state) {
  Menu m;
  for (auto _ : state) benchmark::DoNotOptimize(m.ui.IsPointerOverUI());
}
BENCHMARK(BM_UiPointerOverUI);

}  // namespace
}  // namespace pt
