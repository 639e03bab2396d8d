// Button: runs its click when a press that began on it is released over it. The click
// calls, in this order, the method bound in the scene file (onClickTarget, onClickMethod,
// onClickArgument) and then the listeners of onClick added in code, in the order added.
// A button that is not interactable, or disabled, takes presses but does not click.
//   button->onClick.Subscribe(this, &SceneChanger::ChangeScene);
//   // scene file: "onClickTarget": "Canvas/Menu", "onClickMethod": "LevelSelected",
//   //             "onClickArgument": "3"
#pragma once

#include <string>

#include "platform/event/event.h"
#include "platform/scene/component.h"

namespace pt {

class Button final : public Behaviour {
  PT_COMPONENT(Button, Behaviour)

  bool interactable = true;

  /// Object whose first component with a registered method named onClickMethod is called.
  Ref<SceneObject> onClickTarget;
  /// Empty: no bound call.
  std::string onClickMethod;
  /// Argument for a method that takes one: the text as is for a string, parsed for an int
  /// or a float. A method without an argument ignores it.
  std::string onClickArgument;

  /// Multiplied onto the colour of the Image on the button's object while it is held down,
  /// and while it is not interactable.
  Color pressedTint{0.8f, 0.8f, 0.8f, 1};
  Color disabledTint{0.8f, 0.8f, 0.8f, 0.5f};

  Event<> onClick;

  /// Runs the click as a tap would: nothing when not interactable or not active and enabled.
  /// An unknown bound method is an error line naming the button, the target and the method.
  void Click();
  /// Held down by a press that has not been released yet.
  bool pressed() const { return pressed_; }
  /// The tint the button puts on its image now.
  Color CurrentTint() const;

 private:
  friend class UiSystem;
  void CallBinding();
  bool pressed_ = false;
};

}  // namespace pt
