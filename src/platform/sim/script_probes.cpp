/*
 * Lets a script drive and observe fixture scenes: reflected methods can be invoked by name with
 * the `call` command, and several of them answer with log lines. ScriptProbe mostly acts when
 * called, apart from an optional tween at start and a back key check each frame. PointerFollower
 * runs by itself, turning the pointer state into a pick, a drag and a drop, with dragging_ and
 * offset_ carrying the drag from frame to frame.
 */
#include "platform/sim/script_probes.h"

#include <cmath>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"

namespace pt {

// Scripts reach a method by the text given here: `call PATH ScriptProbe.Say hello` looks up "Say".
PT_REFLECT(ScriptProbe) {
  t.Field("moveTo", &ScriptProbe::moveTo);
  t.Field("moveSeconds", &ScriptProbe::moveSeconds);
  t.Method("Say", &ScriptProbe::Say);
  t.Method("SayCount", &ScriptProbe::SayCount);
  t.Field("logBackKey", &ScriptProbe::logBackKey);
  t.Method("RequestScene", &ScriptProbe::RequestScene);
  t.Method("RequestSceneIndex", &ScriptProbe::RequestSceneIndex);
  t.Method("RequestSceneAsync", &ScriptProbe::RequestSceneAsync);
  t.Method("PlayEffect", &ScriptProbe::PlayEffect);
  t.Method("StopEffect", &ScriptProbe::StopEffect);
  t.Method("Replay", &ScriptProbe::Replay);
  t.Method("Copy", &ScriptProbe::Copy);
}

void ScriptProbe::Say(std::string text) {
  LogInfo("say: " + text);
}
void ScriptProbe::SayCount(int n) {
  LogInfo("say: " + std::to_string(n));
}

void ScriptProbe::RequestScene(std::string name) {
  world().Get<SceneManager>().LoadScene(name);
}
void ScriptProbe::RequestSceneIndex(int index) {
  world().Get<SceneManager>().LoadScene(index);
}
void ScriptProbe::RequestSceneAsync(std::string name) {
  world().Get<SceneManager>().LoadSceneAsync(name);
}

// An object without a ParticleSystem is passed over silently, here and in StopEffect.
void ScriptProbe::PlayEffect() {
  if (auto* ps = sceneObject().GetComponent<ParticleSystem>()) ps->Play();
}
void ScriptProbe::StopEffect() {
  if (auto* ps = sceneObject().GetComponent<ParticleSystem>()) ps->Stop();
}
void ScriptProbe::Copy() {
  world().Instantiate(sceneObject());
}
void ScriptProbe::Replay(std::string state) {
  if (auto* animator = sceneObject().GetComponent<Animator>()) animator->Play(state, 0);
}

void ScriptProbe::OnFrame() {
  if (!logBackKey) return;
  Input& in = world().Get<Input>();
  if (in.GetBackKeyDown()) LogInfo("back key down");
  if (in.GetBackKeyUp()) LogInfo("back key up");
}

void ScriptProbe::OnStart() {
  if (moveSeconds > 0) world().Get<Tweens>().Move(transform(), moveTo, moveSeconds);
}

PT_REFLECT(PointerFollower) {}

// A frame without a main camera is skipped whole; a drag under way keeps its state and goes on
// when a camera is back.
void PointerFollower::OnFrame() {
  Input& in = world().Get<Input>();
  Camera* cam = Camera::Main(world());
  if (!cam) return;
  Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
  // offset_ keeps the object's own depth: at z = -2 the offset's z is -2 - 0, so p + offset_ lands
  // on -2 again.
  p.z = 0;
  if (in.GetMouseButtonDown(0)) {
    Collider* hit = world().Get<Physics>().OverlapPoint(p.xy());
    // The collider must sit on this very object; a hit on a child's collider does not start a
    // drag.
    if (hit && &hit->sceneObject() == &sceneObject()) {
      dragging_ = true;
      offset_ = transform().position() - p;
      LogInfo("picked " + sceneObject().name);
    }
  }
  if (!dragging_) return;
  // Moving comes before the release test, so the drop is logged where the pointer was in the
  // release frame.
  transform().SetPosition(p + offset_);
  // Reads the held state, not the release edge, so a drag still ends if the edge fell in a skipped
  // frame.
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
