/*
 * Plays script commands against a world: Run hands each command to Execute, which handles it in
 * place or passes it on to an extension, the ad script or ExecuteView. Commands that take time go
 * through Frames, so the world advances in whole fixed steps. The constructor ties log, audio,
 * scene and animator events to Print, which counts errors and writes the line; those callbacks
 * hold this runner, so the destructor takes them off again. Helpers report failure as false with
 * an error text, which Execute turns into an error line and exit code 2.
 */
#include "platform/sim/sim_runner.h"

#include <cmath>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/parse_number.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/prefs/preferences.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/scenes/dump.h"
#include "platform/scenes/field_values.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sim/sim_extensions.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "platform/sim/ad_script.h"

namespace pt {
namespace {

std::string Number(float v) {
  // Rounded as dumps are, printed without trailing zeros: stable across machines.
  std::ostringstream s;
  // The stream's default of 6 significant digits would print 1234.567 as 1234.57.
  s.precision(10);
  s << RoundForDump(v);
  return s.str();
}
// Commas without spaces, the same form SetValueAt takes apart, so a printed Vec3 can be given back
// to `set`.
std::string VecText(Vec3 v) { return Number(v.x) + "," + Number(v.y) + "," + Number(v.z); }
// The world's time scale sits beside the game's registered values in `state` and `set`.
const std::string kTimeScale = "Time.timeScale";

}  // namespace

// Order matters: the log sink comes first so that lines logged by the later steps are printed, and
// extensions are attached last, when assets, preferences and the ad script are in place. The body
// reads options_, since the parameter has been moved from.
SimRunner::SimRunner(World& world, SimOptions options, std::ostream& out)
    : world_(world), options_(std::move(options)), out_(out) {
  SetLogSink([this](LogLevel level, std::string_view line) {
    Print(level == LogLevel::Error ? "error" : "log", std::string(line));
  });
  world_.Get<AssetCache>().SetRoot(options_.assets);
  if (!options_.prefsFile.empty()) world_.Get<Preferences>().SetFile(options_.prefsFile);
  // Without a recorder the runner simply prints no sound lines.
  if (RecordingAudioBackend* rec = world_.Get<Audio>().recorder()) {
    rec->listener = [this](const AudioEvent& e) {
      switch (e.kind) {
        case AudioEvent::Kind::Play:
          // The one-shot flag is tested first, so it hides the loop flag when both are set.
          Print("sound", e.source + " clip=" + e.clip + " volume=" + Number(e.volume) +
                             (e.oneShot ? " one-shot" : e.loop ? " loop" : " once"));
          break;
        case AudioEvent::Kind::Stop: Print("stop", e.source + " clip=" + e.clip); break;
        case AudioEvent::Kind::SetVolume:
          Print("volume", e.source + " clip=" + e.clip + " volume=" + Number(e.volume));
          break;
      }
    };
  }
  auto& scenes = world_.Get<SceneManager>();
  sceneSubscription_ = scenes.sceneLoaded.Subscribe([this](const SceneInfo& s) {
    Print("scene loaded", s.name + " index=" + std::to_string(s.buildIndex));
  });
  // A request without a name prints "?" to keep the words in their places: an asynchronous request
  // for index 2 gives "? index=2 by=index single async".
  requestSubscription_ = scenes.sceneLoadRequested.Subscribe([this](const SceneLoadRequest& r) {
    Print("scene load requested",
          (r.name.empty() ? "?" : r.name) + " index=" + std::to_string(r.buildIndex) +
              (r.byName ? " by=name" : " by=index") + " single" + (r.async ? " async" : " sync"));
  });
  animatorSubscription_ = world_.Get<AnimatorSystem>().stateStarted.Subscribe([this](Animator& a) {
    auto clip = a.currentClip();
    Print("animator", ObjectPath(a.sceneObject()) + " state=" + a.state +
                          (clip ? " clip=" + clip->name : std::string()));
  });
  ads_ = std::make_unique<AdScript>(world_, [this](const std::string& k, const std::string& t) { Print(k, t); });
  // This context is a local that ends with the constructor. An extension that wants to print later
  // has to copy the functions out of it, not keep the reference.
  SimContext context = ExtensionContext();
  SimExtensions::AttachAll(context);
}

// Both functions capture this runner, so a copy of them must not be called once the runner is
// gone.
SimContext SimRunner::ExtensionContext() {
  return {world_, [this](const std::string& kind, const std::string& text) { Print(kind, text); },
          [this](int n) { Frames(n); }};
}

// Extensions are detached first, while Print is still connected, so lines they cause on the way
// out are still written. Services are looked up with Find and skipped when absent. The log sink
// goes last because it too captures this runner; ads_ is destroyed after the body, when log lines
// no longer reach Print.
SimRunner::~SimRunner() {
  SimExtensions::DetachAll(world_);
  if (auto* scenes = world_.Find<SceneManager>()) {
    scenes->sceneLoaded.Unsubscribe(sceneSubscription_);
    scenes->sceneLoadRequested.Unsubscribe(requestSubscription_);
  }
  if (auto* animators = world_.Find<AnimatorSystem>())
    animators->stateStarted.Unsubscribe(animatorSubscription_);
  if (auto* audio = world_.Find<Audio>())
    if (auto* rec = audio->recorder()) rec->listener = nullptr;
  SetLogSink({});
}

// Lines of kind "error" are counted whoever sends them: the game's log, a failed command or an
// extension. Empty text leaves no trailing space, so the line is just "[12] kind".
void SimRunner::Print(const std::string& kind, const std::string& text) {
  if (kind == "error") {
    ++errorLines_;
    lastError_ = text;
  }
  // Passed on without the frame number, which is added to the output alone.
  Remember(kind, text);
  out_ << '[' << world_.time().frameCount << "] " << kind;
  if (!text.empty()) out_ << ' ' << text;
  out_ << '\n';
}

// A count of zero or less runs nothing.
void SimRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) world_.Step(kFrame);
}

// The whole script is searched for `expect` before the first command runs, so that lines printed
// ahead of the first `expect` are already being kept. Both recordLines_ and failedExpects_ carry
// over to a later Run on the same runner, so an earlier failed expect still makes that one return
// 4.
int SimRunner::Run(const std::vector<ScriptCommand>& script, const std::string& file) {
  for (const ScriptCommand& c : script) recordLines_ = recordLines_ || c.name == "expect";
  for (const ScriptCommand& c : script) {
    int code = 0;
    if (!Execute(c, file, code)) {
      out_.flush();
      return code;
    }
  }
  out_.flush();
  return failedExpects_ > 0 ? 4 : 0;
}

// The address is read as the type its field kind names, so a registered kind must match the real
// variable. A null address, as for a value whose object is not in the scene, prints "none".
std::string StaticValueText(const StaticFieldInfo& s) {
  const void* v = s.Where();
  if (!v) return "none";
  switch (s.field.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(v) ? "true" : "false";
    case FieldKind::Int: return std::to_string(*static_cast<const int*>(v));
    case FieldKind::Float: return Number(*static_cast<const float*>(v));
    case FieldKind::String: return *static_cast<const std::string*>(v);
    case FieldKind::Vec3: return VecText(*static_cast<const Vec3*>(v));
    case FieldKind::Vec2: {
      Vec2 p = *static_cast<const Vec2*>(v);
      return Number(p.x) + "," + Number(p.y);
    }
    // Enums go through the field's own accessor and print as a number, not a name.
    case FieldKind::Enum: return std::to_string(s.field.getEnum(v));
    case FieldKind::ObjectRef: {
      const auto* r = static_cast<const Ref<SceneObject>*>(v);
      return *r ? ObjectPath(**r) : "none";
    }
    case FieldKind::ComponentRef: {
      Component* c = s.field.getComponent(v);
      // Path and type are joined as "/Room/Table#Button", because an object's path alone does not
      // say which of its components is meant.
      return c ? ObjectPath(c->sceneObject()) + "#" + c->Type().name : "none";
    }
    default: return "?";
  }
}

std::string SimRunner::StaticText(const StaticFieldInfo& s) {
  return StaticValueText(s);
}

// The time scale is tested before the registry, so it wins over a registered value of the same
// name. On failure `text` is left alone and `error` is set.
bool SimRunner::StateText(const std::string& name, std::string& text, std::string& error) {
  if (name == kTimeScale) {
    text = Number(world_.time().timeScale);
    return true;
  }
  const StaticFieldInfo* s = registry::FindStatic(name);
  if (!s) {
    error = "no process-wide value named '" + name + "'";
    return false;
  }
  text = StaticText(*s);
  return true;
}

// Looks the name up, checks that the value has an address at present, then lets SetValueAt parse
// and write it. An unknown name and a value whose object is absent get different errors. A time
// scale of 0 is accepted and stops scaled time.
bool SimRunner::SetStatic(const std::string& name, const std::string& value, std::string& error) {
  if (name == kTimeScale) {
    float scale;
    if (!ParseFloat(value, scale) || scale < 0) {
      error = "'" + value + "' is not a time scale (0 or more)";
      return false;
    }
    world_.time().timeScale = scale;
    return true;
  }
  const StaticFieldInfo* s = registry::FindStatic(name);
  if (!s) {
    error = "no process-wide value named '" + name + "' (see 'state')";
    return false;
  }
  void* v = s->Where();
  if (!v) {
    error = "'" + name + "' belongs to an object that is not in this scene";
    return false;
  }
  bool set = SetValueAt(*s, v, value, error);
  // Runs after the new value is in place, and not at all when the text was refused.
  if (set && s->changed) s->changed();
  return set;
}

// A case that cannot parse its text breaks out to the shared "is not a ..." message at the end;
// cases with a message of their own return directly. Kinds without a case, such as String, Vec2
// and Enum, can be printed by `state` but not set.
bool SimRunner::SetValueAt(const StaticFieldInfo& info, void* v, const std::string& value,
                           std::string& error) {
  const StaticFieldInfo* s = &info;
  const std::string& name = info.name;
  switch (s->field.kind) {
    case FieldKind::Bool:
      if (value != "true" && value != "false") break;
      *static_cast<bool*>(v) = value == "true";
      return true;
    case FieldKind::Int:
      if (!ParseInt(value, *static_cast<int*>(v))) break;
      return true;
    case FieldKind::Float:
      if (!ParseFloat(value, *static_cast<float*>(v))) break;
      return true;
    case FieldKind::Vec3: {
      float xyz[3];
      std::istringstream in(value);
      std::string part;
      int n = 0;
      while (n < 3 && std::getline(in, part, ',') && ParseFloat(part, xyz[n])) ++n;
      // Exactly three numbers are needed: "1,2" stops with n at 2, and "1,2,3,4" still has a part
      // to read after the third, so both are refused.
      if (n != 3 || std::getline(in, part, ',')) break;
      *static_cast<Vec3*>(v) = {xyz[0], xyz[1], xyz[2]};
      return true;
    }
    case FieldKind::ObjectRef: {
      auto* r = static_cast<Ref<SceneObject>*>(v);
      // The same word that `state` prints for an empty reference clears it, so an object named
      // "none" cannot be given by its bare name.
      if (value == "none") {
        r->reset();
        return true;
      }
      SceneObject* o = FindObject(value);
      if (!o) {
        error = "no object at '" + value + "'";
        return false;
      }
      *r = o;
      return true;
    }
    default:
      error = name + " cannot be set from a script";
      return false;
  }
  error = "'" + value + "' is not a " + std::string(FieldKindName(s->field.kind)) + " for " + name;
  return false;
}

// Built-in branches index the arguments directly, so the word counts must have been checked before
// a command gets here. BeginStep runs ahead of the branches, before the command can print
// anything. `code` is written on failure alone.
bool SimRunner::Execute(const ScriptCommand& c, const std::string& file, int& code) {
  std::string error;
  // Returns false so that a branch can leave with `return fail(...)`. The line reads like
  // "drag.sim:12: wait: expected seconds" and counts as an error line.
  auto fail = [&](const std::string& why) {
    Print("error", file + ":" + std::to_string(c.line) + ": " + c.name + ": " + why);
    code = 2;
    return false;
  };
  auto& input = world_.Get<ScriptedInput>();
  const auto& a = c.args;
  BeginStep(c);

  if (c.name == "seed") {
    int seed;
    if (!ParseInt(a[0], seed)) return fail("expected an integer seed");
    // Going through unsigned keeps a negative seed to 32 bits: -1 becomes 4294967295. A seed of 0
    // is replaced by Random's default seed.
    world_.random().Seed(static_cast<uint64_t>(static_cast<unsigned>(seed)));
  } else if (c.name == "screen") {
    int w, h;
    if (!ParseInt(a[0], w) || !ParseInt(a[1], h) || w < 1 || h < 1)
      return fail("expected a width and a height in pixels");
    world_.Get<Screen>().SetSize(w, h);
  } else if (c.name == "load") {
    auto& scenes = world_.Get<SceneManager>();
    int index;
    // A word that parses as an integer is taken as a build index, so a scene named "3" cannot be
    // loaded by name. Whether the scene is listed is worked out separately, because a false result
    // from LoadSceneNow does not tell an unknown scene from one that failed to load.
    bool byIndex = ParseInt(a[0], index);
    bool listed = byIndex ? index >= 0 && index < static_cast<int>(scenes.buildList().size())
                          : scenes.BuildIndexOf(a[0]) >= 0;
    bool ok = byIndex ? scenes.LoadSceneNow(index) : scenes.LoadSceneNow(a[0]);
    // An unknown scene is an error line and play goes on where it was; a listed scene that
    // cannot be loaded (its errors are printed) ends the run.
    if (!ok && listed) {
      code = 1;
      return false;
    }
    Frames(1);
  } else if (c.name == "press" || c.name == "move" || c.name == "tap") {
    Vec2 at;
    if (!ScriptScreenPoint(c, world_, at, error)) return fail(error);
    float x = at.x, y = at.y;
    if (c.name == "move") {
      input.move(x, y);
      Frames(1);
    } else {
      // The pointer is moved to the spot before it goes down, both within the same frame. `press`
      // leaves it down until a `release`; `tap` lets go one frame later and so takes two frames.
      input.move(x, y);
      input.press(x, y);
      Frames(1);
      if (c.name == "tap") {
        input.release();
        Frames(1);
      }
    }
  } else if (c.name == "release") {
    input.release();
    Frames(1);
  } else if (c.name == "back") {
    if (a.empty()) {
      input.pressBack();
      Frames(2);
    } else if (a[0] == "down" || a[0] == "up") {
      // Held between the two, so that a test can see what happens while it is down.
      Input& keys = world_.Get<Input>();
      if (a[0] == "down") {
        keys.FeedBackKeyDown();
      } else {
        keys.FeedBackKeyUp();
      }
      Frames(1);
    } else {
      return fail("expected 'back', 'back down' or 'back up'");
    }
  } else if (c.name == "wait") {
    float s;
    if (!ParseFloat(a[0], s) || s < 0) return fail("expected seconds");
    // Rounded to the nearest frame, as the division may fall just short of a whole number: 0.25 s
    // gives 15 frames, 0.01 s (0.6 of a frame) gives 1, and 0.005 s gives none.
    Frames(static_cast<int>(std::lround(s / kFrame)));
  } else if (c.name == "frames") {
    int n;
    if (!ParseInt(a[0], n) || n < 0) return fail("expected a frame count");
    Frames(n);
  } else if (c.name == "pause" || c.name == "resume") {
    // Switches the state without running a frame.
    world_.SetAppPaused(c.name == "pause");
  } else if (c.name == "pref") {
    auto& prefs = world_.Get<Preferences>();
    if (a[0] == "set" && a.size() == 3) {
      int i;
      float f;
      // The decimal point picks the type: "5" is stored as an int, "5.0" as a float.
      if (a[2].find('.') == std::string::npos && ParseInt(a[2], i)) {
        prefs.SetInt(a[1], i);
      } else if (ParseFloat(a[2], f)) {
        prefs.SetFloat(a[1], f);
      } else {
        return fail("expected a number");
      }
    } else if (a[0] == "get" && a.size() == 2) {
      // A key written as a float prints as one; otherwise it reads as an int.
      float f = prefs.GetFloat(a[1]);
      // A float key that holds 0 cannot be told from a missing one here, so it also prints its int
      // reading.
      int i = prefs.GetInt(a[1]);
      Print("pref", a[1] + " = " + (f != 0 ? Number(f) : std::to_string(i)));
    } else {
      return fail("expected 'pref set KEY VALUE' or 'pref get KEY'");
    }
  } else if (c.name == "dump") {
    if (a.size() == 2 && a[1] != "tree") return fail("expected 'dump PATH' or 'dump PATH tree'");
    SceneObject* o = FindObject(a[0]);
    if (!o) return fail("no object at '" + a[0] + "'");
    Print("dump", DumpObject(*o, a.size() == 2).dump());
  } else if (c.name == "state") {
    if (a.empty()) {
      for (const StaticFieldInfo& s : registry::Statics()) Print("state", s.name + " = " + StaticText(s));
      Print("state", kTimeScale + " = " + Number(world_.time().timeScale));
    } else {
      std::string text;
      if (!StateText(a[0], text, error)) return fail(error);
      Print("state", a[0] + " = " + text);
    }
  } else if (c.name == "set") {
    if (!SetStatic(a[0], a[1], error)) return fail(error);
  } else if (c.name == "call") {
    SceneObject* o = FindObject(a[0]);
    if (!o) return fail("no object at '" + a[0] + "'");
    // Splits at the first dot: "Door.Open" looks for a component of type Door and its method Open.
    size_t dot = a[1].find('.');
    if (dot == std::string::npos) return fail("expected Type.Method");
    const TypeInfo* type = registry::Find(a[1].substr(0, dot));
    Component* comp = type ? o->GetComponent(*type) : nullptr;
    if (!comp) return fail(a[0] + " has no " + a[1].substr(0, dot));
    // Looked up on the type the found component reports, not on the type the script named.
    const MethodInfo* m = comp->Type().FindMethod(a[1].substr(dot + 1));
    if (!m) return fail(comp->Type().name + " has no method " + a[1].substr(dot + 1));
    MethodArg arg;
    // A method with an argument needs exactly three words; for one without, a third word is
    // ignored. All checks come before the call, so a bad argument leaves the game untouched.
    if (m->arg != ArgKind::None) {
      if (a.size() != 3) return fail("the method takes an argument");
      if (m->arg == ArgKind::Int && !ParseInt(a[2], arg.i)) return fail("expected an int");
      if (m->arg == ArgKind::Float && !ParseFloat(a[2], arg.f)) return fail("expected a float");
      if (m->arg == ArgKind::String) arg.s = a[2];
      if (m->arg == ArgKind::Object && !(arg.object = FindObject(a[2])))
        return fail("no object at '" + a[2] + "'");
    }
    // No frame runs here; a script needs `frames` or `wait` after it to see what follows later.
    m->invoke(*comp, arg);
  } else if (c.name == "ad") {
    if (!ads_->Execute(a, error)) return fail(error);
  } else if (c.name == "expect") {
    if (!ExecuteExpect(c, file, error)) return fail(error);
  } else if (c.name == "echo") {
    Print("echo", c.rest);
  } else if (c.name == "check") {
    if (!check_) return fail("no checks to run: this runner was given none");
    std::string why;
    // A failed check leaves with code 3 and a "check" line instead of going through `fail`, so it
    // does not raise the error count.
    if (!check_(why)) {
      Print("check", "failed: " + why);
      code = 3;
      return false;
    }
    Print("check", "ok");
  } else if (const SimCommand* extra = SimExtensions::Find(c.name)) {
    // Extensions come after the names above and cannot replace them, but before ExecuteView, so
    // one registered as "click" or "tagged" would take over that command.
    SimContext context = ExtensionContext();
    if (!extra->run(context, a, error)) return fail(error);
  } else if (!ExecuteView(c, error)) {
    return fail(error);
  }
  return true;
}

// Paths without a leading slash, and the empty one, are left to the world's own search.
SceneObject* FindObjectAt(World& world, const std::string& path) {
  if (path.empty() || path[0] != '/') return world.Find(path);
  // Absolute: the first part names a root, the rest a path below it. Roots may share a
  // name (one kept across loads and the scene's own), so each is tried.
  std::string_view rest = std::string_view(path).substr(1);
  // "/Room/Table" gives root "Room" and the path "Table" below it. For "/Room" there is no slash
  // left, and substr(0, npos) yields the whole name.
  size_t slash = rest.find('/');
  std::string_view root = rest.substr(0, slash);
  for (auto& r : world.roots()) {
    if (r->name != root) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Transform* t = r->transform().Find(rest.substr(slash + 1))) return &t->sceneObject();
  }
  return nullptr;
}

SceneObject* SimRunner::FindObject(const std::string& path) const {
  return FindObjectAt(world_, path);
}

// Last stop of Execute. A name that matches neither branch returns true, so unknown commands have
// to be refused before they are executed.
bool SimRunner::ExecuteView(const ScriptCommand& c, std::string& error) {
  const auto& a = c.args;
  if (c.name == "tagged") {
    if (a.size() == 2 && a[1] != "tree") {
      error = "expected 'tagged TAG' or 'tagged TAG tree'";
      return false;
    }
    auto found = world_.FindObjectsWithTag(a[0]);
    // The count is printed first, so a tag that nobody carries gives "count=0" and is not an
    // error.
    Print("tagged", a[0] + " count=" + std::to_string(found.size()));
    for (SceneObject* o : found) Print("dump", DumpObject(*o, a.size() == 2).dump());
  } else if (c.name == "click") {
    SceneObject* o = FindObject(a[0]);
    if (!o) {
      error = "no object at '" + a[0] + "'";
      return false;
    }
    auto* rect = o->GetComponent<RectTransform>();
    if (!o->GetComponent<Button>() || !rect) {
      error = a[0] + " is not a UI button";
      return false;
    }
    // A real press at the button's centre, so that whatever covers it takes it instead.
    Vec2 at = rect->PixelRect().center();
    SceneObject* top = world_.Get<UiSystem>().Raycast(at);
    if (!top || !top->transform().IsChildOf(o->transform())) {
      error = a[0] +
              (o->activeInHierarchy() ? " is covered by " : " is inactive; the press goes to ") +
              (top ? ObjectPath(*top) : std::string("the world"));
      return false;
    }
    auto& input = world_.Get<ScriptedInput>();
    // The same two frames as `tap`: down in the first, up in the second.
    input.move(at.x, at.y);
    input.press(at.x, at.y);
    Frames(1);
    input.release();
    Frames(1);
  }
  return true;
}

}  // namespace pt
