// RatePopup: the rating popup the desktop and the simulator show. A panel above the scene
// (its own canvas, sort order 900) with a question, five big stars, and the buttons Send
// (usable once a star is chosen), Not now and Never. The backdrop takes every press, so
// nothing under the popup reacts while it shows. The popup lives in the current scene: a
// scene change removes it.
//   world.Get<RatePrompt>().SetView(std::make_unique<RatePopup>());   // the default
#pragma once

#include "platform/core/ref.h"
#include "platform/rate/rate_prompt.h"
#include "platform/scene/scene_object.h"

namespace pt {

class RatePopup final : public RatePromptView {
 public:
  /// Object path of the popup while it shows: "/RatePopup".
  static constexpr const char* kName = "RatePopup";

  void Show(World& world, std::function<void(RateAnswer, int)> answer) override;
  void Hide(World& world) override;
  bool Visible() const override { return static_cast<bool>(root_); }

 private:
  Ref<SceneObject> root_;
};

}  // namespace pt
