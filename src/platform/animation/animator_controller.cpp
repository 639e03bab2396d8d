/*
 * Turns a controller's JSON file into an AnimatorController and finds its states and parameters by
 * name. The reader takes parameters first, then states, then transitions, whatever their order in
 * the file, because transitions are stored as indexes into the other two lists. Each state's clip
 * is loaded through the asset cache while the state is read. The first mistake ends the read: the
 * result is null and the error text says where in the document it was. A static initializer
 * registers the reader with the asset cache.
 */
#include "platform/animation/animator_controller.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/asset_cache.h"
#include "platform/assets/safe_file.h"
#include "platform/scenes/scene_json.h"

namespace pt {

// Two passes, so that a state's own name beats a clip's name even further down the list. With
// state 0 "Idle" playing clip "Run" and state 1 "Run" playing clip "Sprint", "Run" gives 1, while
// "Sprint" also gives 1 by its clip.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].clip && states[i].clip->name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {
using Json = nlohmann::ordered_json;

std::string Quote(std::string_view s) {
  std::string out(1, '"');  // appended: GCC 12 at -O3 misreports "literal" + string
  out.append(s);
  out += '"';
  return out;
}

struct Reader {
  AssetCache& cache;
  std::string& error;

  // Returns nullptr_t, which converts to the null shared_ptr that Read returns, so an error can be
  // set and returned in one statement. Messages leave out the file's path; the cache puts it in
  // front.
  std::nullptr_t Fail(std::string msg) {
    error = std::move(msg);
    return nullptr;
  }

  std::shared_ptr<AnimatorController> Read(const std::filesystem::path& file) {
    std::string text, why;
    if (!ReadRegularFile(file, kMaxAnimationFileBytes, text, why)) return Fail(why);
    Json doc;
    if (!ParseStrictJson(text, doc, why, {.maxDepth = kMaxAnimationDepth, .comments = false}))
      return Fail("not valid JSON: " + why);
    if (!doc.is_object()) return Fail("expected a JSON object at the top");
    // Unknown keys are refused rather than skipped, so a misspelt "transition" is reported instead
    // of quietly giving a controller without any.
    for (auto& [key, v] : doc.items())
      if (key != "parameters" && key != "states" && key != "transitions")
        return Fail("unknown field " + Quote(key) + " (expected parameters, states, transitions)");
    auto ctrl = std::make_shared<AnimatorController>();

    // Tested with contains first, since operator[] on this non-const document would insert a null
    // for a missing key. The ordered JSON type keeps the file's order, so the first parameter
    // written gets index 0.
    if (doc.contains("parameters")) {
      const Json& ps = doc["parameters"];
      if (!ps.is_object()) return Fail("\"parameters\" must be an object of name: true/false");
      for (auto& [name, v] : ps.items()) {
        if (!v.is_boolean())
          return Fail("parameters." + name + ": the default must be true or false");
        ctrl->parameters.push_back({name, v.get<bool>()});
      }
    }

    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
      return Fail("\"states\" must be a non-empty array (the first is the default state)");
    const Json& ss = doc["states"];
    for (size_t i = 0; i < ss.size(); ++i) {
      std::string where = "states[" + std::to_string(i) + "]";
      const Json& s = ss[i];
      if (!s.is_object()) return Fail(where + ": expected an object with name and clip");
      AnimatorState st;
      for (auto& [key, v] : s.items()) {
        if (key == "name") {
          if (!v.is_string() || v.get<std::string>().empty())
            return Fail(where + ": \"name\" must be a non-empty string");
          st.name = v.get<std::string>();
        } else if (key == "clip") {
          if (!v.is_string()) return Fail(where + ": \"clip\" must be an asset path");
          std::string err;
          // States that give the same path share one clip. The cache's message already starts with
          // that path, so the result reads like "states[2]: clip anims/run.json: file not found".
          st.clip = cache.Load<AnimationClip>(v.get<std::string>(), &err);
          if (!st.clip) return Fail(where + ": clip " + err);
        } else if (key == "speed") {
          // The finite check catches a value such as 1e39, which is a valid JSON number but too
          // large for a float. Zero is allowed.
          if (!v.is_number() || !std::isfinite(v.get<float>()) || v.get<float>() < 0)
            return Fail(where + ": \"speed\" must be a number, 0 or more");
          st.speed = v.get<float>();
        } else {
          return Fail(where + ": unknown field " + Quote(key) + " (expected name, clip, speed)");
        }
      }
      // Checked after the loop because the keys may come in either order; the default name below
      // needs a loaded clip.
      if (!st.clip) return Fail(where + ": missing \"clip\"");
      if (st.name.empty()) st.name = st.clip->name;
      // Compared after the default name is filled in, so two unnamed states with the same clip
      // clash too and one of them needs a name.
      for (auto& other : ctrl->states)
        if (other.name == st.name) return Fail(where + ": a second state named " + Quote(st.name));
      ctrl->states.push_back(std::move(st));
    }

    if (doc.contains("transitions")) {
      const Json& ts = doc["transitions"];
      if (!ts.is_array()) return Fail("\"transitions\" must be an array");
      // ReadTransition has already set the error, so null is returned without Fail, which would
      // overwrite it.
      for (size_t i = 0; i < ts.size(); ++i)
        if (!ReadTransition(ts[i], "transitions[" + std::to_string(i) + "]", *ctrl)) return nullptr;
    }
    return ctrl;
  }

  // Needs the complete state and parameter lists in ctrl, as it turns names into indexes. The
  // transition is appended only once it has passed every check.
  bool ReadTransition(const Json& t, const std::string& where, AnimatorController& ctrl) {
    auto fail = [&](std::string msg) {
      error = where + ": " + std::move(msg);
      return false;
    };
    if (!t.is_object()) return fail("expected an object with from and to");
    AnimatorTransition tr;
    bool haveFrom = false, haveTo = false;
    // Matches state names only; unlike FindState it does not fall back to a clip's name.
    auto stateIndex = [&](const Json& v, int& out) {
      if (!v.is_string()) return false;
      for (size_t i = 0; i < ctrl.states.size(); ++i)
        if (ctrl.states[i].name == v.get<std::string>()) {
          out = static_cast<int>(i);
          return true;
        }
      return false;
    };
    for (auto& [key, v] : t.items()) {
      if (key == "from") {
        haveFrom = true;
        // Leaves tr.from at its default, kAnyState. A state that is itself named "*" therefore
        // cannot be picked out here.
        if (v == "*") continue;  // any state
        if (!stateIndex(v, tr.from))
          return fail("\"from\" names no state (" + v.dump() + "); use a state name or \"*\"");
      } else if (key == "to") {
        haveTo = true;
        if (!stateIndex(v, tr.to)) return fail("\"to\" names no state (" + v.dump() + ")");
      } else if (key == "when") {
        if (!v.is_object()) return fail("\"when\" must be an object of parameter: true/false");
        for (auto& [name, value] : v.items()) {
          int p = ctrl.FindParameter(name);
          if (p < 0) return fail("\"when\" names an unknown parameter " + Quote(name));
          if (!value.is_boolean()) return fail("when." + name + " must be true or false");
          tr.conditions.push_back({p, value.get<bool>()});
        }
      } else if (key == "atEnd") {
        if (!v.is_boolean()) return fail("\"atEnd\" must be true or false");
        tr.atEnd = v.get<bool>();
      } else {
        return fail("unknown field " + Quote(key) + " (expected from, to, when, atEnd)");
      }
    }
    if (!haveFrom) return fail("missing \"from\" (a state name, or \"*\" for any state)");
    if (!haveTo) return fail("missing \"to\"");
    // An empty "when": {} adds no conditions, so it counts as missing here.
    if (tr.conditions.empty() && !tr.atEnd)
      return fail("needs a \"when\" condition or \"atEnd\": true (it would fire at once)");
    ctrl.transitions.push_back(std::move(tr));
    return true;
  }
};

// The variable exists for its initializer, which registers the loader at start-up. The lambda's
// three parameters select the DependentAssetLoader overload, which hands over the cache that the
// clips are loaded through.
[[maybe_unused]] const bool kLoaderRegistered = RegisterAssetLoader(
    AssetKind::AnimatorController,
    [](const std::filesystem::path& file, AssetCache& cache, std::string& error) {
      return std::static_pointer_cast<Asset>(ReadAnimatorController(file, cache, error));
    });
}  // namespace

std::shared_ptr<AnimatorController> ReadAnimatorController(const std::filesystem::path& file,
                                                           AssetCache& cache, std::string& error) {
  return Reader{cache, error}.Read(file);
}

}  // namespace pt
