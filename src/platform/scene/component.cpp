/*
 * Implements the parts of a behaviour that need the world: switching it on and off, and handing
 * routines and delayed calls to the world's scheduler with itself as owner. The scheduler tells
 * owners apart by address, so stopping all routines or cancelling calls touches this behaviour's
 * work alone.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt {

const TypeInfo& Component::StaticType() {
  static const TypeInfo* info = [] {
    auto* t = new TypeInfo;  // lives for the whole run
    t->name = "Component";
    registry::Add(t);
    return t;
  }();
  return *info;
}

PT_REFLECT(Behaviour) {
  t.Field("enabled", &Behaviour::enabled_);
}

// The flag is stored first, and a callback follows only if the object is active and the behaviour
// created. enableNotified_ keeps it from coming twice: a behaviour that enables itself in OnCreate
// gets OnEnable here, and World::Activate then skips it.
void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  World& w = world();
  w.Touch();
  ++w.enabledVersion_;
  w.NoteActivity(w.activity_.behaviours, *this);
  if (!sceneObject().activeInHierarchy() || w.suspended_ > 0 || !created_) return;
  if (on && !enableNotified_) {
    w.EnableBehaviour(*this);
  } else if (!on && enableNotified_) {
    w.DisableBehaviour(*this);
  }
}

void Behaviour::SendPointer(PointerEvent e) {
  switch (e) {
    case PointerEvent::Down:
      OnPointerDown();
      break;
    case PointerEvent::Drag:
      OnPointerDrag();
      break;
    case PointerEvent::Up:
      OnPointerUp();
      break;
  }
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  // Deactivation stops routines once, as it happens; one started afterwards would run on while the
  // object is inactive.
  if (!sceneObject().activeInHierarchy()) {
    LogError("StartRoutine on " + sceneObject().Path() +
             ": the object is inactive, so the routine was not started. Activate it first.");
    return 0;
  }
  return world().scheduler().Start(*this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineId id) {
  world().scheduler().Stop(id);
}
void Behaviour::StopAllRoutines() {
  world().scheduler().StopAll(*this);
}

void Behaviour::Invoke(std::string_view method, float delay, float repeat) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m || m->arg != ArgKind::None) {
    LogError("Invoke: " + Type().name + " has no registered method '" + std::string(method) +
             "' without arguments");
    return;
  }
  // The lambda holds a plain pointer; the scheduler's Tick drops the entry when the owner is gone,
  // before calling it.
  world().scheduler().Invoke(
      *this, m->name, [this, m] { m->invoke(*this, MethodArg{}); }, delay, repeat);
}
void Behaviour::CancelInvoke(std::string_view method) {
  world().scheduler().CancelInvoke(*this, method);
}
bool Behaviour::IsInvoking(std::string_view method) const {
  return sceneObject().world().scheduler().IsInvoking(*this, method);
}

}  // namespace pt
