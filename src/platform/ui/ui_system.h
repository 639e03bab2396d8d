// UiSystem: the world's UI service. Each frame, before the world's colliders, it reads the
// first touch (or the primary button), finds the topmost UI element under it, and takes
// the press when there is one, so that the world does not see it; it presses and clicks
// buttons and drags scroll views. It also answers the two questions of the UI guard.
//   if (ui.IsPointerOverUI() || ui.SelectionHeld()) return;   // the press is the UI's
// Topmost: canvases by sort order (ties: scene order), inside a canvas later siblings and
// children over earlier ones. Elements that take presses: enabled graphics with
// raycastTarget, enabled buttons, enabled scroll views.
#pragma once

#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/ui_layout.h"

namespace pt {

class Button;
class Canvas;
class ScrollView;

class UiSystem : public Service {
 public:
  explicit UiSystem(World& world);

  /// The pointer (first touch, else the mouse) is over a UI element that takes presses.
  bool IsPointerOverUI() const;
  /// A UI element holds the selection: a button pressed and not yet released.
  bool SelectionHeld() const;

  /// The topmost object under `pixel` that takes presses, or nullptr.
  SceneObject* Raycast(Vec2 pixel) const;

  /// Screen size in pixels (from the Screen service).
  Vec2 ScreenSize() const;

  /// A press that moves further than this many pixels drags the scroll view under it and
  /// no longer clicks its button.
  float dragThreshold = 10;

  /// One UI object in draw order, with its layout and its clip.
  struct Entry {
    Ref<SceneObject> object;
    UiLayout layout;
    bool clipped = false;
    UiRect clip;  ///< pixels; meaningful when clipped
  };
  /// Every active object under every canvas, in draw order (see above).
  std::vector<Entry> Collect() const;

 private:
  friend class Canvas;
  void Register(Canvas& c) { all_.push_back(&c); }
  void Unregister(Canvas& c) { std::erase(all_, &c); }

  void OnPointerPhase();
  void ResetPress();

  World& world_;
  // The top canvases, found again only when the tree or activity changed: walking the
  // whole tree for them every frame cost more than drawing a still room. They are picked
  // from every canvas attached (all_, any order), not from a walk of the scene, as a pick
  // or a drop changes the tree and rooms hold thousands of objects.
  std::vector<Canvas*> all_;
  mutable std::vector<Ref<Canvas>> canvases_;
  mutable uint64_t canvasesVersion_ = 0;
  bool pressOnUi_ = false;
  bool dragging_ = false;
  Vec2 pressPos_;
  Vec2 lastPos_;
  Ref<Button> pressedButton_;
  Ref<ScrollView> pressedScroll_;
};

}  // namespace pt
