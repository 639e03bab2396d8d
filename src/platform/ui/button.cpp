/*
 * Turns a click into two calls in a fixed order: the method bound by name in the scene, then the
 * listeners of onClick. The bound call looks the method up by reflection at click time and
 * converts the argument text to the type it takes. A failed bound call is logged and the listeners
 * still run.
 */
#include "platform/ui/button.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(Button) {
  t.Field("interactable", &Button::interactable);
  t.Field("onClickTarget", &Button::onClickTarget);
  t.Field("onClickMethod", &Button::onClickMethod);
  t.Field("onClickArgument", &Button::onClickArgument);
  t.Field("pressedTint", &Button::pressedTint);
  t.Field("disabledTint", &Button::disabledTint);
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  CallBinding();
  onClick.Raise();
}

Color Button::CurrentTint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : Color{1, 1, 1, 1};
}

namespace {
// The whole text must be a number: "3" passes, while "3x", an empty text or a value beyond int
// fails.
bool ParseInt(const std::string& s, int& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}
bool ParseFloat(const std::string& s, float& out) {
  // Without this check an empty text would pass as 0, since strtof would stop at its start, which
  // is also its end.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size() && std::isfinite(out);
}
}  // namespace

void Button::CallBinding() {
  if (onClickMethod.empty()) return;
  std::string where = "Button " + sceneObject().Path() + ": ";
  SceneObject* target = onClickTarget.get();
  if (!target) {
    LogError(where + "onClickTarget is not set (or was destroyed), so '" + onClickMethod +
             "' was not called");
    return;
  }
  // The first component that has the method decides: if the argument does not suit it, later
  // components are not tried.
  for (const auto& c : target->components()) {
    const MethodInfo* m = c->Type().FindMethod(onClickMethod);
    if (!m) continue;
    MethodArg arg;
    bool ok = true;
    switch (m->arg) {
      case ArgKind::None:
        break;
      case ArgKind::Int:
        ok = ParseInt(onClickArgument, arg.i);
        break;
      case ArgKind::Float:
        ok = ParseFloat(onClickArgument, arg.f);
        break;
      case ArgKind::String:
        arg.s = onClickArgument;
        break;
      case ArgKind::Object:
        // Text cannot supply an object, so such a method is refused and reported below.
        ok = false;
        break;
    }
    if (!ok) {
      LogError(where + "onClickArgument '" + onClickArgument + "' does not suit " + c->Type().name +
               "." + onClickMethod + " on " + target->Path() +
               (m->arg == ArgKind::Object ? " (it takes an object)" : ""));
      return;
    }
    m->invoke(*c, arg);
    return;
  }
  LogError(where + "no component of " + target->Path() + " has a method '" + onClickMethod + "'");
}

}  // namespace pt
