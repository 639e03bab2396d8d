/*
 * Plays random input against the game in sessions and checks that its props, locks and scene stay
 * consistent. Run picks the actions and writes each as script lines; Session::Do records a line
 * and then executes it, so a break can be replayed from the lines alone. MonkeyChecks looks at the
 * end of every frame for breaks that would be gone later, and more thoroughly at each `check`
 * command once the scene has settled. On a break Report has the lines shortened by replaying parts
 * of them and prints the result. The actions come from one seeded generator, so an added or
 * removed draw changes what a seed plays.
 */
#include "platform/sim/monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/core/reflect.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/scenes/field_values.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace pt {
namespace {

constexpr int kMinSettleFrames = 6;    // the release step waits 0.05 s (3 frames)
constexpr int kMaxSettleFrames = 240;  // 4 s: a fall or a snap takes at most half of one
// Frames run between noting the props at rest and comparing them again.
constexpr int kRestFrames = 2;
constexpr float kRoomSlack = 0.01f;
// A prop let go within a finger's width of a floor band stays where it is let go, so it may
// rest this far below the lowest band and still be on the floor.
constexpr float kFingerWidth = 0.1f;
// Largest difference per axis that still counts as not moved, for positions, scales and Euler
// angles alike.
constexpr float kRestSlack = 1e-4f;

// The word before the first colon: "rest: Cup moves ..." gives "rest". Shrink compares only this
// word, as object names and numbers may differ between replays. A text without a colon is returned
// whole.
std::string Kind(const std::string& why) {
  return why.substr(0, why.find(':'));
}

// Rounds to three decimals, so 1.23456 becomes 1.235. Run also uses it for `wait` lines; the
// rounded text is what gets executed, so a replay waits just as long.
std::string Num(float v) {
  std::ostringstream s;
  s << std::round(v * 1000) / 1000;
  return s.str();
}
std::string Point(Vec3 p) {
  return "(" + Num(p.x) + ", " + Num(p.y) + ")";
}

// The carried prop, read from its registered reference.
SceneObject* CarriedObject(const StaticFieldInfo* carried) {
  // The address is cast without a further test, so the kind must be checked first. An unregistered
  // name gives null, like an empty reference.
  if (!carried || carried->field.kind != FieldKind::ObjectRef) return nullptr;
  return static_cast<const Ref<SceneObject>*>(carried->address)->get();
}

bool Differs(Vec3 a, Vec3 b) {
  return std::fabs(a.x - b.x) > kRestSlack || std::fabs(a.y - b.y) > kRestSlack ||
         std::fabs(a.z - b.z) > kRestSlack;
}

}  // namespace

// ---- the checks ----

struct MonkeyChecks::Prop {
  Ref<SceneObject> object;         // frames run between a look and the next: it may be gone
  Vec3 position, rotation, scale;  // local
};

MonkeyChecks::MonkeyChecks(SimRunner& runner, MonkeyRules rules)
    : runner_(runner), rules_(std::move(rules)) {
  // Each scene load sets a new base for the prop count, and `loads_` lets Check notice that the
  // scene changed under it.
  subscription_ =
      runner_.world().Get<SceneManager>().sceneLoaded.Subscribe([this](const SceneInfo&) {
        propsAtLoad_ = CountProps();
        ++loads_;
      });
  // The hook stays in the world when this object goes. It holds only a weak pointer to `alive_`,
  // which the destructor resets, so a late call does nothing.
  runner_.world().AddPhaseHook(Phase::End, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) CheckFrame();
  });
}

// Compares the frame with what the last one left in `carriedBefore_` and `movingBefore_`. Both are
// renewed only at the end, after the checks have used the old values.
void MonkeyChecks::CheckFrame() {
  if (!frameBreak_.empty()) return;  // the first break is the one reported
  World& world = runner_.world();
  Tweens& tweens = world.Get<Tweens>();
  SceneObject* carried = CarriedObject(registry::FindStatic(rules_.carried));
  // Tested only in the frame in which the carried prop changes: it must not be among those a tween
  // was moving one frame earlier. Looking at the tweens now would be too late if the pick has
  // stopped them.
  if (carried && carried != carriedBefore_.get()) {
    for (const Ref<SceneObject>& m : movingBefore_)
      if (m.get() == carried) {
        frameBreak_ = "pick: " + ObjectPath(*carried) + " was picked while a tween moved it";
        return;
      }
  }
  // Holds for every frame of the carry, not only the first.
  if (carried && tweens.IsMoving(carried->transform())) {
    frameBreak_ = "carry: " + ObjectPath(*carried) + " is moved by a tween while it is carried";
    return;
  }
  if (rules_.staleHolds) {
    std::vector<std::string> stale = rules_.staleHolds();
    if (!stale.empty()) {
      frameBreak_ = "lock: " + stale.front() + ", a holder that is gone";
      return;
    }
  }
  carriedBefore_ = carried;
  movingBefore_.clear();
  if (const TypeInfo* type = registry::Find(rules_.propType))
    for (Component* c : world.FindComponents(*type, false))
      if (tweens.IsMoving(c->transform())) movingBefore_.emplace_back(&c->sceneObject());
}

MonkeyChecks::~MonkeyChecks() {
  alive_.reset();
  if (auto* scenes = runner_.world().Find<SceneManager>())
    scenes->sceneLoaded.Unsubscribe(subscription_);
}

// An unknown name, a field that is not a bool and a field without an address all read as false.
bool MonkeyChecks::ReadFlag(const std::string& name) const {
  const StaticFieldInfo* s = registry::FindStatic(name);
  if (!s || s->field.kind != FieldKind::Bool) return false;
  const void* at = s->Where();
  return at && *static_cast<const bool*>(at);
}

// Leaves out props whose generated field is true, so that those do not upset the comparison with
// the count at load. Of `generatedField` only the part after the dot is used, looked up on the
// prop type; when there is no such field, every prop counts.
int MonkeyChecks::CountProps() const {
  const TypeInfo* type = registry::Find(rules_.propType);
  if (!type) return 0;
  size_t dot = rules_.generatedField.find('.');
  const FieldInfo* generated =
      dot == std::string::npos ? nullptr : type->FindField(rules_.generatedField.substr(dot + 1));
  int n = 0;
  for (Component* c : runner_.world().FindComponents(*type, true)) {
    nlohmann::json made = generated ? EncodeField(*generated, *c) : nlohmann::json(false);
    if (!(made.is_boolean() && made.get<bool>())) ++n;
  }
  return n;
}

std::vector<MonkeyChecks::Prop> MonkeyChecks::Props() {
  std::vector<Prop> out;
  const TypeInfo* type = registry::Find(rules_.propType);
  if (!type) return out;
  for (Component* c : runner_.world().FindComponents(*type, false)) {
    Transform& t = c->transform();
    // Local values, so that a prop resting on a parent that moves still counts as at rest.
    out.push_back(
        {&c->sceneObject(), t.localPosition(), t.localRotation().EulerAngles(), t.localScale()});
  }
  return out;
}

// True when a component has a tween or a behaviour has work waiting in the scheduler. With
// `withAncestors` the parents are asked too, since work on a parent can still move the prop.
bool MonkeyChecks::Busy(const SceneObject& o, bool withAncestors) const {
  World& world = runner_.world();
  Tweens& tweens = world.Get<Tweens>();
  for (const Transform* t = &o.transform(); t; t = withAncestors ? t->parent() : nullptr) {
    for (auto& c : t->sceneObject().components()) {
      if (tweens.IsTweening(*c)) return true;
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && world.scheduler().HasWork(*b))
        return true;
    }
  }
  return false;
}

// Tells whether something above the prop, or an Animator on it, may move it. A tween on the prop's
// own transform is not asked for here, as Busy covers it. Check leaves such props out of the rest
// comparison.
bool MonkeyChecks::Animated(const SceneObject& o) const {
  Tweens& tweens = runner_.world().Get<Tweens>();
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    SceneObject& s = t->sceneObject();
    for (auto* a : s.GetComponents<Animator>())
      if (a->enabled()) return true;
    if (t != &o.transform() && tweens.IsTweening(*t)) return true;
  }
  return false;
}

// True when the prop or an ancestor has a component of one of the listed types. Names that are not
// registered are passed over.
bool MonkeyChecks::OnScreenHolder(const SceneObject& o) const {
  for (const std::string& name : rules_.screenHolderTypes) {
    const TypeInfo* type = registry::Find(name);
    if (!type) continue;
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (t->sceneObject().GetComponent(*type)) return true;
  }
  return false;
}

// Runs the world forward until it is quiet, then tests from the general to the particular and
// stops at the first break, whose text starts with its kind and a colon. Being part of the script,
// the frames stepped here are repeated in a replay.
bool MonkeyChecks::Check(std::string& why) {
  World& world = runner_.world();
  for (int i = 0; i < kMinSettleFrames; ++i) world.Step(SimRunner::kFrame);
  bool busy = true;
  // Ends at the first frame without work. If the limit is reached `busy` stays true, which turns
  // the lock test off and leaves the busy props out below. Props() is read anew each time because
  // a step may add or remove props.
  for (int i = 0; i < kMaxSettleFrames && busy; ++i) {
    busy = rules_.settling && rules_.settling();
    for (const Prop& p : Props())
      if (Busy(*p.object, true)) busy = true;
    if (busy) world.Step(SimRunner::kFrame);
  }

  // Comes after the settling, so that a break found by CheckFrame in those frames is reported at
  // once.
  if (!frameBreak_.empty()) {
    why = frameBreak_;
    return false;
  }
  if (runner_.errorLines() > errorsSeen_) {
    // Moved forward before returning, so that the same error line is not reported by the next
    // check.
    errorsSeen_ = runner_.errorLines();
    why = "error: " + runner_.lastError();
    return false;
  }

  const StaticFieldInfo* carriedInfo = registry::FindStatic(rules_.carried);
  SceneObject* carried = CarriedObject(carriedInfo);

  // A lock may rightly be held while something moves, is carried or is pressed, or while one of
  // the listed flags is set. Only outside these cases is a held lock a break.
  bool locksOff = busy || carried || world.Get<ScriptedInput>().pressed();
  for (const std::string& flag : rules_.lockChecksOffWhen) locksOff = locksOff || ReadFlag(flag);
  if (!locksOff)
    for (const std::string& lock : rules_.locks)
      if (ReadFlag(lock)) {
        why = "lock: " + lock + " is held with nothing carried or moving";
        return false;
      }

  // A negative count at load turns this test off.
  if (propsAtLoad_ >= 0) {
    int n = CountProps();
    if (n != propsAtLoad_) {
      why = "count: " + std::to_string(propsAtLoad_) + " props when the scene loaded, " +
            std::to_string(n) + " now";
      return false;
    }
  }

  // The room: the background's drawn bounds; the floor: the bottom of the lowest strip.
  bool hasRoom = false;
  Bounds room;
  // `roomField` has the form Type.field. If the type, its field, an object with it or a renderer
  // is not found, `hasRoom` stays false and the room test is skipped.
  size_t dot = rules_.roomField.find('.');
  const TypeInfo* owner =
      dot == std::string::npos ? nullptr : registry::Find(rules_.roomField.substr(0, dot));
  const FieldInfo* field = owner ? owner->FindField(rules_.roomField.substr(dot + 1)) : nullptr;
  if (field) {
    auto owners = world.FindComponents(*owner, false);
    if (!owners.empty()) {
      nlohmann::json ref = EncodeField(*field, *owners.front());
      if (ref.is_string()) {
        // The encoded reference is an object path that may go on after a '#'; "Room/Back#Part"
        // leads to the object "Room/Back". Its first renderer gives the bounds.
        std::string path = ref.get<std::string>();
        if (SceneObject* bg = runner_.FindObject(path.substr(0, path.find('#'))))
          for (auto& c : bg->components())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) {
              room = r->bounds();
              hasRoom = true;
              break;
            }
      }
    }
  }
  bool hasFloor = false;
  float floor = 0;
  for (SceneObject* g : world.FindObjectsWithTag(rules_.groundTag))
    for (Collider* c : g->GetComponents<Collider>()) {
      float bottom = c->bounds().min().y;
      // The first collider sets the value, so the starting 0 never takes part: bottoms at -1 and
      // -3 give a floor of -3.
      floor = hasFloor ? std::min(floor, bottom) : bottom;
      hasFloor = true;
    }

  std::vector<Prop> still;
  for (const Prop& p : Props()) {
    if (p.object.get() == carried || Busy(*p.object, true)) continue;
    // Noted before the screen holder test, so a prop in such a holder skips the room and floor
    // tests but is still compared for rest.
    if (!Animated(*p.object)) still.push_back(p);
    if (OnScreenHolder(*p.object)) continue;
    Vec3 at = p.object->transform().position();
    std::string path = ObjectPath(*p.object);
    float reach = rules_.dropReach ? rules_.dropReach(*p.object) : 0.0f;
    // With a reach of 0.5, a room bottom at -3 and a floor at -2, a prop may lie as low as -3.41
    // for the room and -2.51 for the floor. With no reach given, the finger's width leaves -3.01
    // and -2.11.
    reach = std::max(reach, kFingerWidth);
    if (hasRoom && (at.x < room.min().x - kRoomSlack || at.x > room.max().x + kRoomSlack ||
                    at.y < room.min().y - (reach - kFingerWidth) - kRoomSlack ||
                    at.y > room.max().y + kRoomSlack)) {
      why = "room: " + path + " at " + Point(at) + " is outside the room (x " + Num(room.min().x) +
            " to " + Num(room.max().x) + ", y " + Num(room.min().y) + " to " + Num(room.max().y) +
            ")";
      return false;
    }
    if (hasFloor && at.y < floor - reach - kRoomSlack) {
      why =
          "floor: " + path + " rests at " + Point(at) + ", below the floor (y " + Num(floor) + ")";
      return false;
    }
  }

  // Over the next frames the game may change the scene (a request made before the check):
  // then there is nothing left to compare.
  int loads = loads_;
  for (int i = 0; i < kRestFrames; ++i) world.Step(SimRunner::kFrame);
  if (loads_ != loads) return true;
  for (const Prop& p : still) {
    // The prop may have been destroyed during the rest frames.
    if (!p.object) continue;
    const Transform& t = p.object->transform();
    // A prop picked up or set to work in the meantime has a reason to move.
    if (CarriedObject(carriedInfo) == p.object.get() || Busy(*p.object, true)) continue;
    if (Differs(t.localPosition(), p.position) || Differs(t.localScale(), p.scale) ||
        Differs(t.localRotation().EulerAngles(), p.rotation)) {
      why = "rest: " + ObjectPath(*p.object) + " moves relative to its parent without a tween (" +
            Point(p.position) + " to " + Point(t.localPosition()) + ")";
      return false;
    }
  }
  return true;
}

// ---- sessions ----

struct Monkey::Session {
  // The order of these members matters: the runner needs the world and the sink, the checks need
  // the runner. They are destroyed the other way round, so the checks can still unsubscribe from
  // the world.
  World world;
  std::ostringstream sink;
  SimRunner runner;
  MonkeyChecks checks;
  std::vector<std::string> lines;
  std::string failedWhy;

  Session(const MonkeyRules& rules, const std::filesystem::path& assets)
      : runner(world, {.assets = assets}, sink), checks(runner, rules) {
    // Runs before the first line in a replay too, so that both start alike.
    if (rules.resetGame) rules.resetGame();
    // The runner hands back only a code, so the reason is kept for Do to put into the failure.
    runner.SetCheck([this](std::string& why) {
      bool ok = checks.Check(why);
      if (!ok) failedWhy = why;
      return ok;
    });
  }

  /// Runs one command line; false with `failure` when it broke a check or failed.
  bool Do(const std::string& line, Failure& failure) {
    std::vector<ScriptCommand> cmd;
    std::string error;
    // Recorded before it runs, so the failing line is always the last one and its index is size -
    // 1.
    lines.push_back(line);
    int code = 0;
    bool ok = ParseScript(line, "monkey.sim", cmd, error) &&
              (cmd.empty() || runner.Execute(cmd.front(), "monkey.sim", code));
    // The runner's output is not shown; emptying it keeps a long session from piling it up.
    sink.str("");
    // A frame break fails the line even if the command itself succeeded. It also goes first as the
    // reason, before a failed check (code 3) and a script error.
    if (ok && checks.FrameBreak().empty()) return true;
    failure.line = lines.size() - 1;
    failure.scene = world.Get<SceneManager>().activeScene().name;
    failure.why = !checks.FrameBreak().empty() ? checks.FrameBreak()
                  : code == 3                  ? failedWhy
                              : "script: " + (error.empty() ? runner.lastError() : error);
    return false;
  }
};

Monkey::Monkey(MonkeyRules rules, MonkeyOptions options, std::ostream& out)
    : rules_(std::move(rules)), options_(std::move(options)), out_(out) {}

// True means that the script broke, the reverse of what Do returns. Each call plays in a fresh
// session and stops at the first break; without one `failure` is left alone.
bool Monkey::Play(const std::vector<std::string>& lines, Failure& failure) {
  Session s(rules_, options_.assets);
  for (const std::string& line : lines)
    if (!s.Do(line, failure)) return true;
  return false;
}

std::vector<std::string> Monkey::Shrink(const std::vector<std::string>& lines, size_t keep,
                                        const std::string& kind) {
  // Drops ever smaller runs of commands (never the opening ones) while the script still
  // breaks the same invariant; within a budget, since each try replays the script.
  auto start = std::chrono::steady_clock::now();
  constexpr int kMaxTries = 600;
  constexpr double kMaxSeconds = 20;
  std::vector<std::string> best = lines;
  size_t parts = 2;
  int tries = 0;
  while (best.size() > keep && tries < kMaxTries) {
    size_t body = best.size() - keep;
    // Rounded up, so that `parts` runs cover the whole body. With 13 lines and 3 kept the body is
    // 10: two parts give runs of 5, four give 3, eight give 2 and ten give single lines.
    size_t chunk = (body + parts - 1) / parts;
    bool reduced = false;
    for (size_t from = keep; from < best.size() && tries < kMaxTries; from += chunk) {
      std::vector<std::string> candidate(best.begin(), best.begin() + static_cast<long>(from));
      // The last run may be shorter than the others; min keeps its end inside the list.
      candidate.insert(candidate.end(),
                       best.begin() + static_cast<long>(std::min(from + chunk, best.size())),
                       best.end());
      ++tries;
      Failure f;
      if (Play(candidate, f) && Kind(f.why) == kind) {
        // Lines after the one that broke are not needed, and the shorter script becomes the base
        // for the next round.
        candidate.resize(f.line + 1);
        best = std::move(candidate);
        parts = std::max<size_t>(parts - 1, 2);
        reduced = true;
        break;
      }
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
          kMaxSeconds)
        return best;
    }
    if (!reduced) {
      // Every single line has been tried and none can go. Otherwise the runs get smaller, with no
      // more parts than lines so that none is empty.
      if (chunk <= 1) break;
      parts = std::min(parts * 2, body);
    }
  }
  return best;
}

void Monkey::Report(long event, int session, const std::string& scene, const Failure& failure,
                    const std::vector<std::string>& lines, bool shrink) {
  std::vector<std::string> script(lines.begin(),
                                  lines.begin() + static_cast<long>(failure.line + 1));
  size_t before = script.size();
  // The three lines kept are those each session opens with: seed, screen and load.
  if (shrink) script = Shrink(script, 3, Kind(failure.why));
  // What the replay itself shows (a shrunk one may break a little earlier or elsewhere).
  Failure shown = failure;
  // If the replay does not break, `shown` keeps the original failure.
  if (shrink) Play(script, shown);
  std::ostringstream text;
  text << "# monkey --seed " << options_.seed << ", event " << event << " (session " << session
       << " from " << scene << "), replayed in " << shown.scene << ": " << shown.why << "\n";
  for (const std::string& l : script) text << l << "\n";
  out_ << "monkey: broken at event " << event << " (seed " << options_.seed << ", session "
       << session << " from " << scene << ", in " << failure.scene << "): " << failure.why << "\n"
       << "monkey: replay script, " << script.size() << " commands"
       << (shrink ? " (shrunk from " + std::to_string(before) + ")" : std::string(" (not shrunk)"))
       << "; run it with playtown-sim --assets " << options_.assets.string() << " SCRIPT:\n"
       << text.str();
  // Run raises `breaks_` after this call, so only the first break is written to the file.
  if (breaks_ == 0 && !options_.replayFile.empty()) {
    std::ofstream file(options_.replayFile, std::ios::binary);
    file << text.str();
    out_ << "monkey: replay script written to " << options_.replayFile.string() << "\n";
  }
  out_.flush();
}

// Returns 0 when nothing broke, 3 after a break and 2 when there is no scene to play.
int Monkey::Run() {
  auto started = std::chrono::steady_clock::now();
  std::vector<std::string> scenes;
  {
    // This world serves only to read the build list and is gone before the first session.
    World probe;
    std::ostringstream quiet;
    SimRunner runner(probe, {.assets = options_.assets}, quiet);
    for (const SceneInfo& s : probe.Get<SceneManager>().buildList())
      if (!s.path.empty() && std::find(options_.skipScenes.begin(), options_.skipScenes.end(),
                                       s.name) == options_.skipScenes.end())
        scenes.push_back(s.name);
  }
  if (scenes.empty()) {
    out_ << "monkey: no scene to play in " << options_.assets.string() << "/build.json\n";
    return 2;
  }
  // Sessions start in the scenes of `home`, in turn. A chosen scene narrows only this list; random
  // loads still draw from all of `scenes`.
  std::vector<std::string> home = scenes;
  if (options_.scene != "all") {
    if (std::find(scenes.begin(), scenes.end(), options_.scene) == scenes.end()) {
      out_ << "monkey: no scene named " << options_.scene << " in the build list (or skipped)\n";
      return 2;
    }
    home = {options_.scene};
  }

  Random rng(options_.seed);
  long event = 0, checks = 0;
  int session = 0;
  const int sizes[][2] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  while (event < options_.events) {
    const std::string& scene = home[static_cast<size_t>(session) % home.size()];
    Session s(rules_, options_.assets);
    Failure failure;
    const int* size = sizes[rng.Index(3)];
    int w = size[0], h = size[1];
    // The || stops at the first line that fails, so `failure` keeps its reason.
    bool broken = !s.Do("seed " + std::to_string(rng.Range(1, 1000000000)), failure) ||
                  !s.Do("screen " + std::to_string(w) + " " + std::to_string(h), failure) ||
                  !s.Do("load " + scene, failure);
    bool pressed = false;
    int px = 0, py = 0;

    // Shifts the point by a few pixels and clamps it to the screen: at a width of 1280, x = 1283
    // becomes 1279. False without a main camera; pickPoint then takes a random point.
    auto screenOf = [&](Vec3 world, int& x, int& y) {
      Camera* cam = Camera::Main(s.world);
      if (!cam) return false;
      Vec3 p = cam->WorldToScreenPoint(world);
      x = std::clamp(static_cast<int>(std::lround(p.x)) + rng.Range(-6, 7), 0, w - 1);
      y = std::clamp(static_cast<int>(std::lround(p.y)) + rng.Range(-6, 7), 0, h - 1);
      return true;
    };
    // Where a finger goes: a prop, any collider (areas, ground strips), a screen edge, or
    // anywhere.
    auto pickPoint = [&](bool onProps, int& x, int& y) {
      // One draw decides. For props, 65 % aim at one; otherwise 35 % aim at a collider and 20 % at
      // the left or right edge. The rest, and a choice that finds no target, go anywhere.
      float r = rng.Value();
      const TypeInfo* prop = registry::Find(rules_.propType);
      if (onProps && r < 0.65f && prop) {
        auto all = s.world.FindComponents(*prop, false);
        if (!all.empty()) {
          Component* c = all[rng.Index(all.size())];
          auto* col = c->sceneObject().GetComponent<Collider>();
          if (screenOf(col ? col->bounds().center : c->transform().position(), x, y)) return;
        }
      } else if (!onProps && r < 0.35f) {
        auto all = s.world.FindObjectsOfType<Collider>();
        if (!all.empty() && screenOf(all[rng.Index(all.size())]->bounds().center, x, y)) return;
      } else if (!onProps && r < 0.55f) {
        x = rng.Value() < 0.5f ? 0 : w - 1;
        y = rng.Range(0, h);
        return;
      }
      x = rng.Range(0, w);
      y = rng.Range(0, h);
    };
    auto point = [](const char* verb, int x, int y) {
      return std::string(verb) + " screen " + std::to_string(x) + " " + std::to_string(y);
    };

    auto skipped = [&] {
      const std::string& now = s.world.Get<SceneManager>().activeScene().name;
      return std::find(options_.skipScenes.begin(), options_.skipScenes.end(), now) !=
             options_.skipScenes.end();
    };
    for (int k = 0; !broken && k < options_.sessionEvents && event < options_.events; ++k) {
      // The game itself (a door, the back key, a menu) may lead into a skipped scene: the
      // monkey goes back home before it plays on.
      if (skipped()) {
        // The release is sent even when no finger is down, and the flag is cleared to match.
        pressed = false;
        if (!s.Do("release", failure) || !s.Do("load " + scene, failure)) {
          broken = true;
          break;
        }
      }
      // Counts actions, not script lines: pause, frames and resume together are one event.
      ++event;
      float r = rng.Value();
      // With a finger down the choice is 60 % move, 10 % waiting some frames and 30 % release.
      // Without one it is 42 % press, 20 % tap, 22 % wait, 6 % back, 5 % pause and 5 % load.
      if (pressed) {
        if (r < 0.6f) {
          pickPoint(false, px, py);
          broken = !s.Do(point("move", px, py), failure);
        } else if (r < 0.7f) {
          broken = !s.Do("frames " + std::to_string(rng.Range(1, 20)), failure);
        } else {
          pressed = false;
          broken = !s.Do("release", failure);
          // Sometimes the room is left (or the game paused) right after a release, before
          // its 0.05 s step has run.
          if (!broken && rng.Value() < 0.15f) {
            // This extra action counts as an event too, so the total may end one above the limit.
            ++event;
            float q = rng.Value();
            std::string quick = q < 0.5f    ? "load " + scenes[rng.Index(scenes.size())]
                                : q < 0.75f ? std::string("back")
                                            : std::string("pause");
            if (rng.Value() < 0.5f)
              broken = !s.Do("frames " + std::to_string(rng.Range(1, 4)), failure);
            if (!broken) broken = !s.Do(quick, failure);
            // Resumed at once, so that the check below does not run in a paused game.
            if (!broken && quick == "pause") broken = !s.Do("resume", failure);
          }
          if (!broken) {
            ++checks;
            // Checks are made in a scene the monkey may play, so a skipped one is left first.
            if (skipped()) broken = !s.Do("load " + scene, failure);
            if (!broken) broken = !s.Do("check", failure);
          }
        }
      } else if (r < 0.42f) {
        pickPoint(true, px, py);
        pressed = true;
        broken = !s.Do(point("press", px, py), failure);
      } else if (r < 0.62f) {
        auto buttons = s.world.FindObjectsOfType<Button>();
        int x, y;
        if (!buttons.empty() && rng.Value() < 0.5f) {
          Button* b = buttons[rng.Index(buttons.size())];
          auto* rect = b->sceneObject().GetComponent<RectTransform>();
          Vec2 c = rect ? rect->PixelRect().center() : Vec2{};
          x = std::clamp(static_cast<int>(std::lround(c.x)), 0, w - 1);
          y = std::clamp(static_cast<int>(std::lround(c.y)), 0, h - 1);
        } else {
          pickPoint(true, x, y);
        }
        broken = !s.Do(point("tap", x, y), failure);
      } else if (r < 0.84f) {
        broken = !s.Do("wait " + Num(rng.Range(0.0f, 0.6f)), failure);
      } else if (r < 0.9f) {
        broken = !s.Do("back", failure);
      } else if (r < 0.95f) {
        broken = !s.Do("pause", failure) ||
                 !s.Do("frames " + std::to_string(rng.Range(0, 30)), failure) ||
                 !s.Do("resume", failure);
      } else {
        // Back home half of the time, so that a session stays mostly in its scene.
        const std::string& to = rng.Value() < 0.5f ? scene : scenes[rng.Index(scenes.size())];
        broken = !s.Do("load " + to, failure);
      }
    }
    // Every unbroken session ends with the finger up, outside skipped scenes and with a last
    // check, so its final actions are covered as well.
    if (!broken && pressed) broken = !s.Do("release", failure);
    if (!broken && skipped()) broken = !s.Do("load " + scene, failure);
    if (!broken) {
      ++checks;
      broken = !s.Do("check", failure);
    }
    if (broken) {
      // Only the first `shrinkBreaks` breaks are shortened, since each may take many replays.
      Report(event, session, scene, failure, s.lines, breaks_ < options_.shrinkBreaks);
      ++breaks_;
      if (!options_.keepGoing) break;
    }
    ++session;
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Without keepGoing a break leaves the loop before `session` is raised, so the broken one is
  // added here: a break in the fifth session has index 4 and is printed as 5.
  out_ << "monkey: " << event << " events in " << session + (breaks_ && !options_.keepGoing ? 1 : 0)
       << " sessions, " << checks << " checks, " << breaks_ << " broken, "
       << Num(static_cast<float>(seconds)) << " s (seed " << options_.seed << ", scene "
       << options_.scene << ")\n";
  return breaks_ ? 3 : 0;
}

}  // namespace pt
