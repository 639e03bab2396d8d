/*
 * Turns a JSON scene or template into a checked PreparedScene, from which InstantiateScene builds
 * world objects. Builder first expands the objects, pulling in templates and applying overrides,
 * and records each component field as a pointer to its JSON. Decode must run after that, when
 * names and overrides are final: it converts the recorded values and resolves references to node
 * and component indices. Problems are collected as issues instead of ending the run, and a single
 * issue makes the Prepare functions return null, with the messages appended to `errors`.
 */
#include "platform/scenes/scene_loader.h"

#include "platform/scenes/scene_json.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <system_error>
#include <tuple>
#include <unordered_map>

#include "platform/assets/asset_cache.h"
#include "platform/assets/safe_file.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"

namespace pt {

using nlohmann::json;

namespace {

// Roots have depth 0 and only a depth above this limit is refused, so 65 levels pass. An instance
// uses up one extra level, because its template's root is expanded at depth + 1.
constexpr int kMaxDepth = 64;         // object nesting, templates included
constexpr size_t kMaxNodes = 200000;  // a runaway template tree stops here

// Holds the node's index, not its path, because the name may still be unread or change later: JSON
// object keys are visited in sorted order, so "children" is expanded before "name".
struct Issue {
  const std::string* file;
  int node;           // -1: not about one object
  std::string where;  // "Cup.volume", "components[2]", "" ...
  std::string message;
};

// A field value as written, before it is checked; lives only while the scene is built.
struct Written {
  int node;
  int component;
  const FieldInfo* field;
  // Points into the scene document or a cached template, so that document must stay alive and
  // unmoved until Decode has run.
  const json* value;
  const std::string* file;
};

std::string Keys(std::initializer_list<const char*> keys) {
  std::string s;
  for (const char* k : keys) s += (s.empty() ? "" : ", ") + std::string(k);
  return s;
}

// One Builder fills one PreparedScene. Nodes are passed around by index, which stays valid while
// the node list grows.
class Builder {
 public:
  Builder(AssetCache& assets, PreparedScene& scene) : assets_(assets), scene_(scene) {}

  // Returns one shared string per file name. Issues and written values keep the pointer, which
  // holds because appending to a deque does not move its elements.
  const std::string* FileName(const std::string& name) {
    for (auto& f : files_)
      if (f == name) return &f;
    return &files_.emplace_back(name);
  }

  // Records a problem and lets the caller carry on, so one run can report many. The `file` pointer
  // must come from FileName.
  void Fail(const std::string* file, int node, std::string where, std::string message) {
    issues_.push_back({file, node, std::move(where), std::move(message)});
  }

  // ---- the scene file ----

  void ReadScene(const json& doc, const std::string* file) {
    if (!doc.is_object()) {
      Fail(file, -1, "", "a scene file is an object {\"objects\": [...]}, got " + Describe(doc));
      return;
    }
    bool hasObjects = false;
    for (auto& [k, v] : doc.items()) {
      if (k == "objects") {
        hasObjects = true;
        if (!v.is_array()) {
          Fail(file, -1, "objects", "expected an array of objects, got " + Describe(v));
          continue;
        }
        // Parent -1 makes each entry a root of the scene.
        for (auto& o : v) Expand(o, file, -1, 0);
      } else {
        Fail(file, -1, k, "unknown key (a scene file has only \"objects\")");
      }
    }
    if (!hasObjects) Fail(file, -1, "objects", "missing: a scene file needs an \"objects\" array");
  }

  // ---- objects ----

  // Adds the object described by `obj` (and its subtree) under `parent`; returns its node.
  int Expand(const json& obj, const std::string* file, int parent, int depth) {
    // The refused object has no node yet, so this and the next checks report against its parent.
    if (depth > kMaxDepth) {
      Fail(file, parent, "children",
           "objects nest deeper than " + std::to_string(kMaxDepth) +
               " levels (a template that contains itself?)");
      return -1;
    }
    if (scene_.nodes.size() >= kMaxNodes) {
      // Reported once only; otherwise each remaining object of a runaway tree would add the same
      // message.
      if (!tooMany_) Fail(file, parent, "", "more than " + std::to_string(kMaxNodes) + " objects");
      tooMany_ = true;
      return -1;
    }
    if (!obj.is_object()) {
      Fail(file, parent, "children", "expected an object description, got " + Describe(obj));
      return -1;
    }
    // Decided before NewNode, because the template's root itself becomes the instance's node; no
    // wrapper object is added around it.
    if (obj.contains("template")) return ExpandInstance(obj, file, parent, depth);

    int node = NewNode(parent);
    bool named = false;
    for (auto& [k, v] : obj.items()) {
      if (k == "name") {
        named = true;
        SetName(node, v, file);
      } else if (ObjectKey(node, k, v, file)) {
      } else if (k == "components") {
        if (!v.is_array()) {
          Fail(file, node, k, "expected an array of components, got " + Describe(v));
          continue;
        }
        // `i` is the position in the file and serves the messages. The component's index on the
        // node can be lower when an earlier entry was refused.
        for (size_t i = 0; i < v.size(); ++i) AddComponent(node, v[i], file, i);
      } else if (k == "children") {
        ExpandChildren(v, file, node, depth);
      } else if (k == "overrides") {
        Fail(file, node, k, "overrides belong to template instances (objects with \"template\")");
      } else {
        Fail(file, node, k,
             "unknown key (an object has " +
                 Keys({"name", "tag", "layer", "active", "transform", "components", "children",
                       "template"}) +
                 ")");
      }
    }
    if (!named) {
      // The "?" set below gives this object a visible segment in the paths of other messages.
      Fail(file, node, "name", "missing: every object needs a \"name\"");
      scene_.nodes[node].name = "?";
    }
    return node;
  }

  void ExpandChildren(const json& v, const std::string* file, int node, int depth) {
    if (!v.is_array()) {
      Fail(file, node, "children", "expected an array of objects, got " + Describe(v));
      return;
    }
    for (auto& c : v) Expand(c, file, node, depth + 1);
  }

  // An instance of a template: the template's tree, then the instance's own keys on its root.
  int ExpandInstance(const json& obj, const std::string* file, int parent, int depth) {
    // Indexing a const JSON object requires the key to exist, which Expand has checked.
    const json& t = obj["template"];
    const json* doc = nullptr;
    int root = -1;
    std::string path = t.is_string() ? t.get<std::string>() : "";
    if (!t.is_string()) {
      root = Placeholder(obj, parent, "?");
      // The placeholder lets the loop below still check the instance's own keys, so mistakes there
      // show up in the same run.
      Fail(file, root, "template", "expected a template path, got " + Describe(t));
    } else if (std::find(stack_.begin(), stack_.end(), path) != stack_.end()) {
      root = Placeholder(obj, parent, path);
      std::string chain;
      for (auto& s : stack_) chain += s + " -> ";
      Fail(file, root, "template", "template cycle: " + chain + path);
    } else if ((doc = Template(path, file, parent, obj)) == nullptr) {
      return -1;  // reported by Template()
    } else {
      stack_.push_back(path);
      // Problems inside the template are reported under the template's file name, while the
      // instance's own keys below use `file`. The document may itself be an instance, which lets
      // templates build on each other.
      root = Expand(*doc, FileName(path), parent, depth + 1);
      stack_.pop_back();
      // Expand has already reported why there is no node, or the object limit was reported
      // earlier.
      if (root < 0) return -1;
    }
    // Keys come in sorted order, so "children" is handled before "overrides", and an override path
    // can reach children that this instance adds.
    for (auto& [k, v] : obj.items()) {
      if (k == "template") {
      } else if (k == "name") {
        SetName(root, v, file);
      } else if (ObjectKey(root, k, v, file)) {
      } else if (k == "overrides") {
        Overrides(root, v, file);
      } else if (k == "children") {
        // Appended after the template's own children. When two siblings share a name, path lookup
        // finds the template's one first.
        ExpandChildren(v, file, root, depth);
      } else if (k == "components") {
        Fail(file, root, k,
             "a template instance changes its components through \"overrides\" "
             "({\".\": {\"components\": {\"Type\": {...}}}})");
      } else {
        Fail(file, root, k,
             "unknown key (a template instance has " +
                 Keys({"template", "name", "tag", "layer", "active", "transform", "overrides",
                       "children"}) +
                 ")");
      }
    }
    return root;
  }

  // An empty node standing for an instance whose template could not be used, so that
  // messages still name the object.
  int Placeholder(const json& obj, int parent, const std::string& templatePath) {
    int node = NewNode(parent);
    // The instance's own name, else the template root's (when that file was read), else
    // the file's stem.
    std::string name = std::filesystem::path(templatePath).stem().string();
    if (auto t = templates_.find(templatePath); t != templates_.end() && t->second.is_object()) {
      auto n = t->second.find("name");
      if (n != t->second.end() && n->is_string()) name = n->get<std::string>();
    }
    auto it = obj.find("name");
    if (it != obj.end() && it->is_string()) name = it->get<std::string>();
    scene_.nodes[node].name = name;
    return node;
  }

  // The template's document, read once. A template that cannot be used is reported at
  // every object that places it, naming the scene file and the object as well as the
  // template file.
  const json* Template(const std::string& path, const std::string* from, int parent,
                       const json& obj) {
    // The map does not move its entries when others are added, so the returned pointer stays good
    // while nested templates load.
    auto it = templates_.find(path);
    if (it == templates_.end()) {
      // A discarded value marks the template as unusable until parsing succeeds. Later uses find
      // this entry and go straight to the stored error without reading the file again.
      it = templates_.emplace(path, json(json::value_t::discarded)).first;
      std::string text, error;
      std::filesystem::path full = assets_.root() / path;
      // The written path is checked before the disk is touched, and links are checked below once
      // the file is known to exist.
      if (path.empty() || !StaysInsideAssets(path)) {
        error = "template paths are relative to the assets folder and stay inside it, got \"" +
                path + "\"";
      } else if (std::error_code ec; !std::filesystem::exists(full, ec)) {
        error = "no template file \"" + path + "\" under " + assets_.root().string();
      } else if (!ResolvesInside(assets_.root(), full)) {
        error = "template \"" + path + "\" leads out of the assets folder through a symbolic link";
      } else if (!ReadRegularFile(full, kMaxDataFileBytes, text, error)) {
        error = "template \"" + path + "\" " + error;
      } else if (!ParseSceneJson(text, it->second, error)) {
        // ParseSceneJson leaves a null value on failure. Without restoring the marker, that null
        // would pass for a usable document.
        it->second = json(json::value_t::discarded);
        error = "template \"" + path + "\": " + error;
      }
      if (!error.empty()) templateErrors_[path] = error;
    }
    if (!it->second.is_discarded()) return &it->second;
    // Every use of a broken template gets its own placeholder and message, though the reason was
    // found only once.
    Fail(from, Placeholder(obj, parent, path), "template", templateErrors_[path]);
    return nullptr;
  }

  // Keys that objects, instances and overrides share. False when `k` is none of them.
  bool ObjectKey(int node, const std::string& k, const json& v, const std::string* file) {
    auto& n = scene_.nodes[node];
    if (k == "tag") {
      if (v.is_string())
        n.tag = v.get<std::string>();
      else
        Fail(file, node, k, "expected a string, got " + Describe(v));
    } else if (k == "layer") {
      int layer = -1;
      if (v.is_string()) layer = LayerFromName(v.get_ref<const std::string&>());
      // Only whole numbers count: 31 is accepted, while 32, -1 and 3.0 leave `layer` at -1 and are
      // reported below.
      if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31)
        layer = v.get<int>();
      if (layer < 0 || layer > 31)
        Fail(file, node, k, "no layer " + Describe(v) + " (a layer name from layers.h or 0..31)");
      else
        n.layer = layer;
    } else if (k == "active") {
      if (v.is_boolean())
        n.active = v.get<bool>();
      else
        Fail(file, node, k, "expected true or false, got " + Describe(v));
    } else if (k == "transform") {
      ReadTransform(node, v, file);
    } else {
      return false;
    }
    return true;
  }

  // A refused name leaves the previous one in place, for example the name from the template. Names
  // need not be unique among siblings.
  void SetName(int node, const json& v, const std::string* file) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
      Fail(file, node, "name", "expected a non-empty string, got " + Describe(v));
      // Only a node with no name yet gets "?", so that paths in messages have no blank segment.
      if (scene_.nodes[node].name.empty()) scene_.nodes[node].name = "?";
      return;
    }
    const std::string& s = v.get_ref<const std::string&>();
    if (s.find('/') != std::string::npos) {
      Fail(file, node, "name", "a name cannot contain '/' (paths use it), got " + Describe(v));
      return;
    }
    scene_.nodes[node].name = s;
  }

  // Changes just the keys that are present, so an instance giving only localPosition keeps the
  // template's rotation and scale.
  void ReadTransform(int node, const json& v, const std::string* file) {
    if (!v.is_object()) {
      Fail(file, node, "transform", "expected an object, got " + Describe(v));
      return;
    }
    auto& n = scene_.nodes[node];
    for (auto& [k, x] : v.items()) {
      std::string error;
      bool ok = true;
      if (k == "localPosition") {
        float p[3];
        // Read into a temporary and copied on success, so a bad value cannot leave the node half
        // changed.
        if ((ok = ReadVec3(x, 0, p, error))) std::copy(p, p + 3, n.position);
      } else if (k == "localRotation") {
        float q[4];
        if ((ok = ReadRotation(x, q, error))) std::copy(q, q + 4, n.rotation);
      } else if (k == "localScale") {
        float s[3];
        // A single number scales all three axes: 2 becomes (2, 2, 2).
        if (x.is_number()) {
          float v = x.get<float>();
          // A JSON number is a double and can exceed float range. 1e39 would turn into infinity,
          // which is refused here.
          if ((ok = std::isfinite(v)))
            n.scale[0] = n.scale[1] = n.scale[2] = v;
          else
            error = "expected a number that fits a float, got " + Describe(x);
        } else if ((ok = ReadVec3(x, 1, s, error))) {
          std::copy(s, s + 3, n.scale);
        }
      } else {
        ok = false;
        error = "unknown key (a transform has localPosition, localRotation, localScale)";
      }
      if (!ok) Fail(file, node, "transform." + k, error);
    }
  }

  // Appends one component and records its fields. An entry that fails a check adds nothing to the
  // node, and its fields are not looked at.
  void AddComponent(int node, const json& c, const std::string* file, size_t index) {
    std::string where = "components[" + std::to_string(index) + "]";
    if (!c.is_object()) {
      Fail(file, node, where,
           "expected {\"type\": \"TypeName\", field: value, ...}, got " + Describe(c));
      return;
    }
    auto t = c.find("type");
    if (t == c.end() || !t->is_string()) {
      Fail(file, node, where, "needs \"type\": the registered name of its component type");
      return;
    }
    const std::string& name = t->get_ref<const std::string&>();
    const TypeInfo* type = registry::Find(name);
    if (!type) {
      Fail(file, node, where, "unknown component type \"" + name + "\"" + Suggest(name));
      return;
    }
    // Objects get their transform on creation, so it is never listed among a node's components.
    // Resolve and InstantiateScene count on that.
    if (type == &Transform::StaticType()) {
      Fail(file, node, where, "the transform is written under the object's \"transform\" key");
      return;
    }
    // A type without a `create` function cannot be instantiated, so this is caught here and not
    // while building the world.
    if (!type->create) {
      Fail(file, node, where, name + " cannot be added: it is abstract");
      return;
    }
    auto& comps = scene_.nodes[node].components;
    comps.push_back({type, {}});
    // Together with the node index, this position identifies the component in `written_`, so
    // components must not be removed or reordered before Decode.
    int ci = static_cast<int>(comps.size()) - 1;
    for (auto& [k, v] : c.items())
      if (k != "type") SetField(node, ci, k, v, file);
  }

  // Records a field value; a later value of the same field (an override) replaces it.
  void SetField(int node, int comp, const std::string& name, const json& v,
                const std::string* file) {
    const TypeInfo* type = scene_.nodes[node].components[comp].type;
    const FieldInfo* f = type->FindField(name);
    if (!f) {
      std::string known;
      for (const FieldInfo* x : type->AllFields()) known += (known.empty() ? "" : ", ") + x->name;
      Fail(file, node, type->name + "." + name,
           "unknown field (" + type->name + " has " + (known.empty() ? "no fields" : known) + ")");
      return;
    }
    // The new index is the position the value would take if appended. If the field was written
    // before, try_emplace keeps the old index.
    auto [it, added] = writtenIndex_.try_emplace({node, comp, f}, written_.size());
    if (!added) {
      // The value is replaced whole, so an overriding array does not merge with the template's.
      // The file changes too, so an error names the file that wrote the last value. A replaced
      // value is never decoded.
      written_[it->second].value = &v;
      written_[it->second].file = file;
      return;
    }
    written_.push_back({node, comp, f, &v, file});
  }

  std::string Suggest(const std::string& name) {
    // A near miss by one or two letters is usually a typo of a registered name.
    auto distance = [](const std::string& a, const std::string& b) {
      // Edit distance with a single row: after step i, row[j] is the cost of turning the first i
      // letters of `a` into the first j letters of `b`.
      std::vector<size_t> row(b.size() + 1);
      for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
      for (size_t i = 1; i <= a.size(); ++i) {
        // `prev` carries the diagonal cell, the previous row's value at j - 1, which is
        // overwritten before it is needed.
        size_t prev = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
          size_t cur = row[j];
          // The cheapest of dropping a letter, adding one, or substituting, which is free when the
          // letters match. "Camra" against "Camera" ends at 1.
          row[j] = std::min({row[j] + 1, row[j - 1] + 1, prev + (a[i - 1] != b[j - 1])});
          prev = cur;
        }
      }
      return row[b.size()];
    };
    const TypeInfo* best = nullptr;
    // Starting at 3 with a strict comparison accepts distances up to 2. On a tie, the first type
    // in registry order wins.
    size_t bestD = 3;
    for (const TypeInfo* t : registry::All()) {
      size_t d = distance(name, t->name);
      if (d < bestD) best = t, bestD = d;
    }
    return best ? " (did you mean \"" + best->name + "\"?)" : "";
  }

  // ---- overrides ----

  void Overrides(int root, const json& v, const std::string* file) {
    if (!v.is_object()) {
      Fail(file, root, "overrides",
           "expected {\"relative/path\": {...}, ...} (\".\" for the root), got " + Describe(v));
      return;
    }
    for (auto& [path, patch] : v.items()) {
      int target = Relative(root, path);
      std::string where = "overrides[\"" + path + "\"]";
      if (target < 0) {
        Fail(file, root, where, "no object at \"" + path + "\" in this instance");
        continue;
      }
      if (!patch.is_object()) {
        // From here on the target is known, so messages name the overridden object and not the
        // instance's root.
        Fail(file, target, where, "expected an object, got " + Describe(patch));
        continue;
      }
      for (auto& [k, x] : patch.items()) {
        if (k == "name") {
          SetName(target, x, file);
        } else if (ObjectKey(target, k, x, file)) {
        } else if (k == "components") {
          OverrideComponents(target, x, file);
        } else {
          Fail(file, target, k,
               "unknown key (an override has " +
                   Keys({"name", "tag", "layer", "active", "transform", "components"}) + ")");
        }
      }
    }
  }

  void OverrideComponents(int node, const json& v, const std::string* file) {
    if (!v.is_object()) {
      Fail(file, node, "components",
           "expected {\"Type\": {field: value}, \"Type[1]\": {...}}, got " + Describe(v));
      return;
    }
    for (auto& [selector, fields] : v.items()) {
      const TypeInfo* type = nullptr;
      int index = 0;
      std::string error;
      if (!ParseSelector(selector, type, index, error)) {
        Fail(file, node, "components[\"" + selector + "\"]", error);
        continue;
      }
      // Overrides only change existing components. The transform is not in the searched list and
      // is set through the "transform" key.
      int comp = NthComponent(node, *type, index);
      if (comp < 0) {
        Fail(file, node, "components[\"" + selector + "\"]",
             "this object has no " + selector + " component to override");
        continue;
      }
      if (!fields.is_object()) {
        Fail(file, node, "components[\"" + selector + "\"]",
             "expected {field: value, ...}, got " + Describe(fields));
        continue;
      }
      for (auto& [k, x] : fields.items()) SetField(node, comp, k, x, file);
    }
  }

  // Counts components of the type or of a type derived from it, and returns the position in the
  // node's list, or -1. For index 1 in the list A, B, A, the first A lowers it to 0 and the second
  // is returned as 2.
  int NthComponent(int node, const TypeInfo& type, int index) const {
    auto& comps = scene_.nodes[node].components;
    for (size_t i = 0; i < comps.size(); ++i)
      if (comps[i].type->IsA(type) && index-- == 0) return static_cast<int>(i);
    return -1;
  }

  // ---- paths ----

  int Child(int node, std::string_view name) const {
    if (childIndexBuilt_) {
      auto it = childIndex_.find({node, name});
      return it == childIndex_.end() ? -1 : it->second;
    }
    const auto& list = node < 0 ? scene_.roots : scene_.nodes[node].children;
    for (int c : list)
      if (scene_.nodes[c].name == name) return c;
    return -1;
  }

  // "a/b", ".", "..", "../x" from `from`; "/Root/a" from the scene root.
  int Relative(int from, std::string_view path) const {
    int cur = from;
    if (!path.empty() && path[0] == '/') {
      // At the top level `cur` is -1, so "." and ".." fail there and only a name can follow the
      // slash.
      cur = -1;
      path.remove_prefix(1);
      if (path.empty()) return -1;
    }
    while (true) {
      size_t slash = path.find('/');
      std::string_view seg = path.substr(0, slash);
      if (seg.empty()) return -1;
      if (seg == ".") {
        if (cur < 0) return -1;
      } else if (seg == "..") {
        // A root has no parent object, so it reaches other roots only through a path with a
        // leading "/".
        if (cur < 0 || scene_.nodes[cur].parent < 0) return -1;
        cur = scene_.nodes[cur].parent;
      } else {
        cur = Child(cur, seg);
        if (cur < 0) return -1;
      }
      if (slash == std::string_view::npos) return cur;
      path.remove_prefix(slash + 1);
    }
  }

  // ---- checking values ----

  // Once every object and name is final, references are resolved through an index: a room
  // of many props that refer to their neighbours would otherwise be searched child by child.
  void IndexChildren() {
    childIndex_.clear();
    childIndex_.reserve(scene_.nodes.size());
    for (int r : scene_.roots) childIndex_.try_emplace({-1, scene_.nodes[r].name}, r);
    for (size_t i = 0; i < scene_.nodes.size(); ++i)
      for (int c : scene_.nodes[i].children)
        childIndex_.try_emplace({static_cast<int>(i), scene_.nodes[c].name}, c);  // first wins
    childIndexBuilt_ = true;
  }

  // Converts recorded values in the order they were first written. Fields absent from the file get
  // no entry, so InstantiateScene leaves them as the component set them up.
  void Decode() {
    IndexChildren();
    for (auto& w : written_) {
      auto& comp = scene_.nodes[w.node].components[w.component];
      std::string where = comp.type->name + "." + w.field->name;
      FieldValue value;
      std::string error;
      // Assets load during this step, so a missing one is reported before any object is created.
      if (!DecodeField(*w.field, *w.value, assets_, value, error)) {
        Report(w, where, error);
        continue;
      }
      bool ok = true;
      if (w.field->name == "sortingLayerName" && comp.type->IsA(Renderer::StaticType()) &&
          !IsSortingLayer(value.text)) {
        // Any string compiles, but a misspelt layer would silently draw as "Default".
        std::string layers;
        for (auto l : kSortingLayerNames) layers += (layers.empty() ? "" : ", ") + std::string(l);
        Fail(w.file, w.node, where, "no sorting layer " + Describe(*w.value) + " (" + layers + ")");
        continue;
      }
      if (w.field->kind == FieldKind::ObjectRef || w.field->kind == FieldKind::ComponentRef) {
        if (w.field->isArray) {
          for (size_t i = 0; i < value.elements.size(); ++i)
            ok &= Resolve(w, value.elements[i], where + "[" + std::to_string(i) + "]");
        } else {
          ok = Resolve(w, value, where);
        }
      }
      // The stored value holds no pointer into the JSON, so the documents can be released after
      // Decode.
      if (ok) comp.values.emplace_back(w.field, std::move(value));
    }
  }

  void Report(const Written& w, const std::string& where, const std::string& error) {
    // Array errors come as "[i]: message"; the index belongs to the field's name.
    if (!error.empty() && error[0] == '[') {
      size_t end = error.find("]: ");
      if (end != std::string::npos) {
        // For a field Cup.sizes, "[2]: expected a number" becomes the place "Cup.sizes[2]" and the
        // message "expected a number".
        Fail(w.file, w.node, where + error.substr(0, end + 1), error.substr(end + 3));
        return;
      }
    }
    Fail(w.file, w.node, where, error);
  }

  // Fills in the target indices of one reference. Paths start at the object holding the field,
  // even when an override in another file wrote the value.
  bool Resolve(const Written& w, FieldValue& v, const std::string& where) {
    // The targets stay at -1 for a null reference, which is a valid value.
    if (v.isNull) return true;
    int target = Relative(w.node, v.text);
    if (target < 0) {
      Fail(w.file, w.node, where, "no object at \"" + v.text + "\"");
      return false;
    }
    v.targetNode = target;
    if (w.field->kind == FieldKind::ObjectRef) return true;
    // A type named in the reference takes precedence over the field's declared type.
    const TypeInfo* type = v.componentType ? v.componentType : w.field->refType;
    if (type->IsA(Transform::StaticType())) {
      v.targetComponent = 0;  // every object's first created component
      return true;
    }
    int comp = NthComponent(target, *type, v.componentIndex);
    if (comp < 0) {
      std::string which =
          type->name + (v.componentIndex ? "[" + std::to_string(v.componentIndex) + "]" : "");
      Fail(w.file, w.node, where, "no " + which + " on " + PathOf(target));
      return false;
    }
    // Shifted by one because InstantiateScene puts the transform at index 0: the node's component
    // 2 becomes target 3.
    v.targetComponent = comp + 1;
    return true;
  }

  // Walks up through the parents, putting each name in front: "/Tray", then "/Room/Tray".
  std::string PathOf(int node) const {
    if (node < 0) return "/";
    std::string p;
    for (int n = node; n >= 0; n = scene_.nodes[n].parent) p = "/" + scene_.nodes[n].name + p;
    return p;
  }

  // Paths are built only now, when names are final. Lines read "file: /Room/Cup: Cup.volume:
  // message", with empty parts left out, and are appended without clearing `errors`.
  void Finish(std::vector<std::string>& errors) {
    for (auto& i : issues_) {
      std::string line = *i.file + ": ";
      if (i.node >= 0) line += PathOf(i.node) + ": ";
      if (!i.where.empty()) line += i.where + ": ";
      errors.push_back(line + i.message);
    }
  }

  bool ok() const { return issues_.empty(); }

 private:
  // A node is created after its parent, so a parent's index is always lower. InstantiateScene
  // relies on this to build everything in one forward pass.
  int NewNode(int parent) {
    int idx = static_cast<int>(scene_.nodes.size());
    scene_.nodes.emplace_back();
    scene_.nodes.back().parent = parent;
    if (parent < 0)
      scene_.roots.push_back(idx);
    else
      scene_.nodes[parent].children.push_back(idx);
    return idx;
  }

  AssetCache& assets_;
  PreparedScene& scene_;
  // A deque, not a vector, since issues and written values point at its strings.
  std::deque<std::string> files_;
  std::map<std::string, json> templates_;
  std::map<std::string, std::string> templateErrors_;  // path -> why it cannot be used
  // Paths of the templates being expanded, outermost first.
  std::vector<std::string> stack_;
  std::vector<Written> written_;
  struct ChildKey {
    int parent;
    std::string_view name;
    bool operator==(const ChildKey&) const = default;
  };
  struct ChildKeyHash {
    size_t operator()(const ChildKey& k) const {
      // Multiplying the parent spreads out equal names under different parents, such as many
      // objects each with a child "Cup". The root key's -1 wraps to a large unsigned value.
      return std::hash<std::string_view>{}(k.name) ^
             (static_cast<size_t>(k.parent) * 0x9E3779B97F4A7C15ull);
    }
  };
  std::unordered_map<ChildKey, int, ChildKeyHash> childIndex_;  // (parent, name) -> first child
  bool childIndexBuilt_ = false;
  // (node, component, field) -> its entry in written_, so that an override finds the value
  // it replaces without a walk over every value written so far.
  std::map<std::tuple<int, int, const FieldInfo*>, size_t> writtenIndex_;
  std::vector<Issue> issues_;
  bool tooMany_ = false;
};

// True when `file` is written as a path inside `root` (links not followed).
bool LiesUnder(const std::filesystem::path& root, const std::filesystem::path& file) {
  std::error_code ec;
  auto r = std::filesystem::absolute(root, ec).lexically_normal();
  auto f = std::filesystem::absolute(file, ec).lexically_normal();
  auto rel = f.lexically_relative(r);
  return !ec && !rel.empty() && *rel.begin() != "..";
}

// The name used in messages: relative to the assets folder with forward slashes, or the path as
// given when the file lies elsewhere.
std::string DisplayName(const AssetCache& assets, const std::filesystem::path& file) {
  std::error_code ec;
  // The weak form accepts paths that do not exist, which matters because the name is needed before
  // the file's existence is checked.
  auto root = std::filesystem::weakly_canonical(assets.root(), ec);
  auto full = std::filesystem::weakly_canonical(file, ec);
  if (!ec && !root.empty()) {
    auto rel = full.lexically_relative(root);
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
  }
  return file.generic_string();
}

}  // namespace

// Returns null if anything was wrong, after appending the messages to `errors`. No world objects
// are created here.
std::unique_ptr<PreparedScene> PrepareScene(AssetCache& assets, const std::filesystem::path& file,
                                            std::vector<std::string>& errors) {
  auto scene = std::make_unique<PreparedScene>();
  scene->file = DisplayName(assets, file);
  Builder b(assets, *scene);
  const std::string* name = b.FileName(scene->file);
  std::string text, error;
  // Written values point into `doc`, so it has to live until Decode has finished.
  json doc;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    b.Fail(name, -1, "", "cannot read the file (missing?)");
  } else if (LiesUnder(assets.root(), file) && !ResolvesInside(assets.root(), file)) {
    b.Fail(name, -1, "", "leads out of the assets folder through a symbolic link");
  } else if (!ReadRegularFile(file, kMaxDataFileBytes, text, error)) {
    b.Fail(name, -1, "", "cannot read the file: it " + error);
  } else if (!ParseSceneJson(text, doc, error)) {
    b.Fail(name, -1, "", error);
  } else {
    b.ReadScene(doc, name);
    b.Decode();  // also after structural errors, so that one pass reports them all
  }
  if (!b.ok()) {
    b.Finish(errors);
    return nullptr;
  }
  return scene;
}

std::unique_ptr<PreparedScene> PrepareTemplate(AssetCache& assets, const std::string& path,
                                               std::vector<std::string>& errors) {
  auto scene = std::make_unique<PreparedScene>();
  scene->file = path;
  Builder b(assets, *scene);
  // Wrapping the path in an instance sends it through the same path checks, caching and cycle
  // detection as a template placed in a scene.
  json instance = {{"template", path}};
  b.Expand(instance, b.FileName(path), -1, 0);
  b.Decode();
  if (!b.ok()) {
    b.Finish(errors);
    return nullptr;
  }
  return scene;
}

// Creates the objects first and writes fields in a second pass. The prepared scene is only read,
// so it can be instantiated repeatedly.
std::vector<SceneObject*> InstantiateScene(World& world, const PreparedScene& scene,
                                           Transform* parent) {
  const size_t n = scene.nodes.size();
  std::vector<SceneObject*> objects(n, nullptr);
  std::vector<std::vector<Component*>> components(n);
  // Activation is held back until the second pass is over, so components do not start with
  // unwritten fields or references.
  world.SuspendActivation();
  for (size_t i = 0; i < n; ++i) {
    const auto& node = scene.nodes[i];
    // The parent's object already exists, since its index is lower. Roots go under the caller's
    // `parent`.
    Transform* under = node.parent < 0 ? parent : &objects[node.parent]->transform();
    SceneObject* o = world.CreateObject(node.name, under);
    objects[i] = o;
    o->tag = node.tag;
    o->layer = node.layer;
    Transform& t = o->transform();
    t.SetLocalPosition({node.position[0], node.position[1], node.position[2]});
    t.SetLocalRotation({node.rotation[0], node.rotation[1], node.rotation[2], node.rotation[3]});
    t.SetLocalScale({node.scale[0], node.scale[1], node.scale[2]});
    if (!node.active) o->SetActive(false);
    components[i].reserve(node.components.size() + 1);
    // The transform takes slot 0, matching the target numbering set by Resolve.
    components[i].push_back(&t);
    // The result is stored even when null, because leaving it out would shift the indices of the
    // components after it.
    for (const auto& c : node.components) components[i].push_back(o->AddComponent(*c.type));
  }
  // Every object exists now, so references can be written along with the other fields.
  for (size_t i = 0; i < n; ++i) {
    const auto& node = scene.nodes[i];
    for (size_t c = 0; c < node.components.size(); ++c) {
      // Slot c + 1 skips the transform in front.
      Component* comp = components[i][c + 1];
      if (!comp) continue;
      for (const auto& [field, value] : node.components[c].values)
        WriteField(*field, *comp, value, objects, components);
    }
  }
  world.ResumeActivation();
  std::vector<SceneObject*> roots;
  roots.reserve(scene.roots.size());
  // Returned in the order in which the roots were added to the scene.
  for (int r : scene.roots) roots.push_back(objects[r]);
  return roots;
}

}  // namespace pt
