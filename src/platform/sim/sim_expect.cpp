// The script's `expect` step: a value of an object's dump, a process-wide value, or a line
// that must (or must not) have been printed. docs/sim-script.md describes the forms.
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/scene/world.h"
#include "platform/scenes/dump.h"
#include "platform/scenes/field_values.h"
#include "platform/sim/sim_runner.h"

namespace pt {
namespace {

std::string Trim(std::string s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

bool ParseNumber(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// A dump value as a script writes it: numbers as dumps round them, lists joined by commas
// (so a position reads "1,2.5,0"), null as "none".
std::string ValueText(const nlohmann::json& v) {
  if (v.is_null()) return "none";
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) {
    std::ostringstream s;
    s.precision(10);
    s << RoundForDump(v.get<float>());
    return s.str();
  }
  if (v.is_array()) {
    std::string text;
    for (size_t i = 0; i < v.size(); ++i) text += (i ? "," : "") + ValueText(v[i]);
    return text;
  }
  return v.dump();
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  std::istringstream in(s);
  for (std::string p; std::getline(in, p, ',');) parts.push_back(Trim(p));
  if (!s.empty() && s.back() == ',') parts.emplace_back();
  return parts;
}

// Element by element; numbers compare at the dumps' precision, so "1" matches "1.0".
bool SameValue(const std::string& got, const std::string& want) {
  std::vector<std::string> g = Split(got), w = Split(want);
  if (g.size() != w.size()) return false;
  for (size_t i = 0; i < g.size(); ++i) {
    double a, b;
    if (ParseNumber(g[i], a) && ParseNumber(w[i], b)) {
      if (std::fabs(RoundForDump(static_cast<float>(a)) - RoundForDump(static_cast<float>(b))) >
          1e-6)
        return false;
    } else if (g[i] != w[i]) {
      return false;
    }
  }
  return true;
}

// "KEY = VALUE" split at the first " = "; "KEY =" is an empty value (an empty list).
bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
  size_t eq = text.find(" = ");
  if (eq == std::string::npos && text.size() > 2 && text.compare(text.size() - 2, 2, " =") == 0) {
    key = Trim(text.substr(0, text.size() - 2));
    value.clear();
    return !key.empty();
  }
  if (eq == std::string::npos) return false;
  key = Trim(text.substr(0, eq));
  value = Trim(text.substr(eq + 3));
  return !key.empty();
}

// A quoted text: "TEXT" (inner spaces and trailing spaces kept).
bool Quoted(const std::string& text, std::string& inner) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
  inner = text.substr(1, text.size() - 2);
  return true;
}

// Follows a dotted route through a dump. A step names a key, an index into a list, or a
// component type (its registered fields are then the next keys).
bool Route(const nlohmann::json& dump, const std::string& route, nlohmann::json& out,
           std::string& why) {
  const nlohmann::json* at = &dump;
  nlohmann::json component;  // a component's fields beside its other keys ("playing")
  std::istringstream in(route);
  for (std::string step; std::getline(in, step, '.');) {
    if (at->is_object() && at->contains(step)) {
      at = &(*at)[step];
      continue;
    }
    size_t index;
    auto r = std::from_chars(step.data(), step.data() + step.size(), index);
    if (at->is_array() && r.ec == std::errc() && r.ptr == step.data() + step.size()) {
      if (index >= at->size()) {
        why = "'" + step + "' is past the end of a list of " + std::to_string(at->size());
        return false;
      }
      at = &(*at)[index];
      continue;
    }
    if (at == &dump && dump.contains("components")) {
      for (const auto& c : dump["components"]) {
        if (c.value("type", "") != step) continue;
        component = c.value("fields", nlohmann::json::object());
        for (const auto& [k, v] : c.items())
          if (k != "fields" && k != "type") component[k] = v;
        break;
      }
      if (!component.is_null()) {
        at = &component;
        continue;
      }
      why = "no key or component '" + step + "'";
      return false;
    }
    why = "no key '" + step + "'";
    return false;
  }
  out = *at;
  return true;
}

}  // namespace

void SimRunner::Remember(const std::string& kind, const std::string& text) {
  if (!recordLines_ || kind == "expect") return;
  lines_.push_back(text.empty() ? kind : kind + " " + text);
}

void SimRunner::BeginStep(const ScriptCommand& c) {
  // Consecutive expects look at the same lines: those printed since the block of expects
  // before them.
  bool expect = c.name == "expect";
  if (!expect && lastWasExpect_) lines_.clear();
  lastWasExpect_ = expect;
}

bool SimRunner::ExecuteExpect(const ScriptCommand& c, const std::string& file, std::string& error) {
  std::string text = c.rest;
  auto failed = [&](const std::string& want, const std::string& got) {
    ++failedExpects_;
    Print("expect", "failed: " + file + ":" + std::to_string(c.line) + ": expected: " + want +
                        ", got: " + got);
    return true;
  };
  auto syntax = [&]() {
    error =
        "expected 'PATH.KEY = VALUE', 'state NAME = VALUE', 'parent PATH = PATH', "
        "'gone PATH', '[no] log \"TEXT\"', '[no] line \"TEXT\"' or '[no] sound CLIP'";
    return false;
  };

  bool negate = false;
  if (text.rfind("no ", 0) == 0) {
    negate = true;
    text = Trim(text.substr(3));
  }
  std::string word = text.substr(0, text.find(' '));
  std::string after = word.size() < text.size() ? Trim(text.substr(word.size())) : "";

  if (word == "log" || word == "line" || word == "sound") {
    std::string wanted;
    if (word == "sound") {
      if (after.empty() || after.find(' ') != std::string::npos) return syntax();
      wanted = after;
    } else if (!Quoted(after, wanted)) {
      return syntax();
    }
    auto matches = [&](const std::string& line) {
      if (word == "log") return line == "log " + wanted;
      if (word == "sound")
        return line.rfind("sound ", 0) == 0 &&
               line.find(" clip=" + wanted + " ") != std::string::npos;
      return line.find(wanted) != std::string::npos;
    };
    int count = 0;
    for (const std::string& l : lines_) count += matches(l) ? 1 : 0;
    std::string what = word == "sound" ? "sound " + wanted : word + " \"" + wanted + "\"";
    if (negate && count > 0)
      return failed("no " + what, std::to_string(count) + " such line" + (count > 1 ? "s" : ""));
    if (!negate && count == 0) {
      // Name what was printed of that kind, so the failure says what happened instead.
      std::string seen;
      int shown = 0;
      for (const std::string& l : lines_) {
        bool sameKind = word == "line" || l.rfind(word + " ", 0) == 0;
        if (!sameKind || shown == 6) continue;
        seen += (shown++ ? " | " : "") + l;
      }
      return failed(what, seen.empty() ? "no such line" : "only: " + seen);
    }
    return true;
  }
  if (negate) return syntax();

  if (word == "gone") {
    if (after.empty() || after.find(' ') != std::string::npos) return syntax();
    if (SceneObject* o = FindObject(after)) return failed("no object at " + after, ObjectPath(*o));
    return true;
  }

  std::string key, want;
  if (word == "state") {
    if (!SplitAssignment(after, key, want)) return syntax();
    std::string got;
    if (!StateText(key, got, error)) return false;
    if (!SameValue(got, want)) return failed(key + " = " + want, got);
    return true;
  }
  if (word == "parent") {
    if (!SplitAssignment(after, key, want)) return syntax();
    key += ".parent";
  } else if (!SplitAssignment(text, key, want)) {
    return syntax();
  }
  // The path ends at the first dot after its last slash.
  size_t slash = key.rfind('/');
  size_t dot = key.find('.', slash == std::string::npos ? 0 : slash);
  if (dot == std::string::npos || dot + 1 == key.size()) return syntax();
  std::string path = key.substr(0, dot), route = key.substr(dot + 1);
  SceneObject* o = FindObject(path);
  if (!o) return failed(key + " = " + want, "no object at " + path);
  nlohmann::json dump = DumpObject(*o);
  std::string why;
  nlohmann::json v;
  if (!Route(dump, route, v, why)) return failed(key + " = " + want, why + " on " + ObjectPath(*o));
  std::string got = ValueText(v);
  if (!SameValue(got, want)) return failed(key + " = " + want, got);
  return true;
}

}  // namespace pt
