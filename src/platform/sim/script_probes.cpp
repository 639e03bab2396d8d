#include "platform/sim/script_probes.h"

#include <cmath>
#include <sstream>

#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {

PT_REFLECT(ScriptProbe) {
  t.Field("moveTo", &ScriptProbe::moveTo);
  t.Field("moveSeconds", &ScriptProbe::moveSeconds);
  t.Method("Say", &ScriptProbe::Say);
  t.Method("SayCount", &ScriptProbe::SayCount);
}

void ScriptProbe::Say(std::string text) { LogInfo("say: " + text); }
void ScriptProbe::SayCount(int n) { LogInfo("say: " + std::to_string(n)); }

void ScriptProbe::OnStart() {
  if (moveSeconds > 0) world().Get<Tweens>().Move(transform(), moveTo, moveSeconds);
}

PT_REFLECT(PointerFollower) {}

void PointerFollower::OnFrame() {
  Input& in = world().Get<Input>();
  Camera* cam = Camera::Main(world());
  if (!cam) return;
  Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
  p.z = 0;
  if (in.GetMouseButtonDown(0)) {
    Collider* hit = world().Get<Physics>().OverlapPoint(p.xy());
    if (hit && &hit->sceneObject() == &sceneObject()) {
      dragging_ = true;
      offset_ = transform().position() - p;
      LogInfo("picked " + sceneObject().name);
    }
  }
  if (!dragging_) return;
  transform().SetPosition(p + offset_);
  if (!in.GetMouseButton(0)) {
    dragging_ = false;
    Vec3 at = transform().position();
    std::ostringstream s;
    s << "dropped " << sceneObject().name << " at " << std::round(at.x * 100) / 100 << ","
      << std::round(at.y * 100) / 100;
    LogInfo(s.str());
  }
}

}  // namespace pt
