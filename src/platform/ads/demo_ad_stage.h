// DemoAdStage: what the demo ad networks share: real-time timers and per-frame steps run at
// the start of each frame, and the canvas (kept across scene loads, drawn over every other
// canvas) with small builders for the panels, labels and buttons of the test ads.
//   stage->After(0.5f, [] { ... });
//   SceneObject* card = stage->Panel(stage->Root(), "Card", {.size = {1100, 640}, .color =
//   kWhite});
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace pt {

class World;
class SceneObject;

class DemoAdStage : public std::enable_shared_from_this<DemoAdStage> {
 public:
  DemoAdStage(World& world, bool offline);
  ~DemoAdStage();

  World& world() { return world_; }
  bool offline() const { return offline_; }

  /// Runs `fn` at the start of the first frame at least `seconds` of real time from now.
  void After(float seconds, std::function<void()> fn);
  /// Runs `step` at the start of every frame until it returns false.
  void EveryFrame(std::function<bool()> step);
  /// Real seconds since the world started.
  double Now() const;

  struct PanelDef {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{0, 0};
    Color color{1, 1, 1, 1};
    bool takesPresses = true;
    /// A picture (asset path) instead of a plain rectangle; tinted by `color`.
    std::string sprite;
  };
  /// The canvas object the ads are drawn under (made on first use).
  SceneObject* Root();
  SceneObject* Panel(SceneObject* parent, const std::string& name, const PanelDef& def);
  /// A text filling `parent` (or the given rectangle).
  SceneObject* Label(SceneObject* parent, const std::string& name, const std::string& text,
                     float size, Color color, const PanelDef* rect = nullptr);
  SceneObject* MakeButton(SceneObject* parent, const std::string& name, const std::string& text,
                          Vec2 position, Vec2 size, Color color, std::function<void()> onClick);
  /// Sets the text of the label `name` under `parent`.
  void SetLabel(SceneObject* parent, const std::string& name, const std::string& text);

 private:
  void Tick();
  struct Timer {
    double at;
    std::function<void()> fn;
  };
  World& world_;
  bool offline_;
  Ref<SceneObject> root_;
  std::vector<Timer> timers_;
  std::vector<std::function<bool()>> steps_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pt
