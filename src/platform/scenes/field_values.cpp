/*
 * Turns scene-file JSON into field values and writes component fields back out in the same syntax.
 * Loading has two stages: DecodeField checks the JSON against the field's description and fills a
 * FieldValue, then WriteField copies that value into a component. Between the two, references must
 * receive their node and component indices, because decoding stores just path text and type while
 * writing looks targets up in tables. Bad input gives a false return and a message in the error
 * string. EncodeField goes the other way, rounding floats so that equal state gives equal text.
 */
#include "platform/scenes/field_values.h"

#include <cmath>
#include <limits>

#include "platform/assets/asset_cache.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace pt {

using nlohmann::json;

// Arrays are given by length and objects without their content, so a large value cannot flood an
// error message. Numbers take the default branch and appear as JSON text.
std::string Describe(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case json::value_t::string: {
      std::string s = j.get<std::string>();
      // The limit includes the dots: a 41-byte string becomes 37 bytes plus "...", 40 in all,
      // while one of exactly 40 stays whole.
      if (s.size() > 40) s = s.substr(0, 37) + "...";
      return "\"" + s + "\"";
    }
    case json::value_t::array:
      return "an array of " + std::to_string(j.size());
    case json::value_t::object:
      return "an object";
    default:
      return j.dump();
  }
}

namespace {

// A JSON number as a float; false when it does not fit one (1e300 would become infinity).
bool ReadFloat(const json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // The negated comparison also refuses NaN, for which every ordering test is false. It has to
  // come before the cast, since converting a double outside float's range is undefined.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// `out` needs room for maxN floats. Entries past the end of a shorter array are left untouched,
// which callers use to preset defaults. On failure the entries before the bad one have already
// been written.
bool ReadNumbers(const json& j, size_t minN, size_t maxN, float* out, std::string& error,
                 const char* what) {
  if (!j.is_array() || j.size() < minN || j.size() > maxN) {
    error = std::string("expected ") + what + ", got " + Describe(j);
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!ReadFloat(j[i], out[i])) {
      error = std::string("expected ") + what + ", got " + Describe(j[i]) + " at [" +
              std::to_string(i) + "]";
      return false;
    }
  }
  return true;
}

// Accepts a whole number written as a float, so 3.0 reads as 3 while 3.5 is refused. `out` is
// unchanged on failure.
bool ReadInt(const json& j, int& out) {
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The range test keeps the cast below defined, as a double beyond int's range may not be
    // converted.
    if (d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

}  // namespace

// Splits "Type[2]" into the type name and index 2; without brackets the index is 0. The type must
// be registered, but whether an object has that many such components is not checked here. On an
// unknown name `type` is null.
bool ParseSelector(const std::string& s, const TypeInfo*& type, int& index, std::string& error) {
  std::string name = s;
  index = 0;
  if (size_t open = s.find('['); open != std::string::npos) {
    // Requires at least one character between the brackets: in "Type[]" `open` is 4 and the size
    // 6, so 6 > 5 refuses it.
    if (s.back() != ']' || open + 2 > s.size() - 1) {
      error = "bad component selector \"" + s + "\" (expected Type or Type[n])";
      return false;
    }
    std::string num = s.substr(open + 1, s.size() - open - 2);
    // Six digits at most keep the value at 999999 or below, so std::stoi cannot overflow and
    // throw. The digit test also rules out signs and spaces.
    if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos || num.size() > 6) {
      error = "bad component selector \"" + s + "\" (expected Type or Type[n])";
      return false;
    }
    index = std::stoi(num);
    name = s.substr(0, open);
  }
  type = registry::Find(name);
  if (!type) {
    error = "unknown component type \"" + name + "\"";
    return false;
  }
  return true;
}

namespace {

bool CheckPath(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "empty object path (use null for no reference)";
    return false;
  }
  return true;
}

// Drops the ".0" that the JSON library prints for whole doubles, so a limit of 5 reads "5" in a
// message and 0.5 stays "0.5".
std::string Number(double v) {
  std::string s = json(v).dump();
  if (s.size() > 2 && s.ends_with(".0")) s.resize(s.size() - 2);
  return s;
}

// A number within the field's registered limits, checked before anything sizes by it.
bool InRange(const FieldInfo& f, double v, const json& j, std::string& error) {
  if (!f.hasRange) return true;
  // With aboveMin the lower limit itself is refused, otherwise it is allowed; the upper limit is
  // allowed in both cases. For limits 0 and 5, a 0 passes without aboveMin and fails with it as
  // "must be above 0 and at most 5, got 0".
  bool low = f.aboveMin ? !(v > f.minValue) : !(v >= f.minValue);
  if (!low && v <= f.maxValue) return true;
  error = (f.aboveMin ? "must be above " : "must be from ") + Number(f.minValue) +
          (f.aboveMin ? " and at most " : " to ") + Number(f.maxValue) + ", got " + Describe(j);
  return false;
}

// Decodes one value, or one entry of an array field. `out` should arrive freshly made: isNull is
// set to true here but not reset, and the reference branch tests whether text is still empty.
// After a failure `out` may be partly filled and must not be written.
bool DecodeElement(const FieldInfo& f, const json& j, AssetCache& assets, FieldValue& out,
                   std::string& error) {
  switch (f.kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) {
        error = "expected true or false, got " + Describe(j);
        return false;
      }
      out.b = j.get<bool>();
      return true;
    case FieldKind::Int:
      if (!ReadInt(j, out.i)) {
        error = "expected a whole number, got " + Describe(j);
        return false;
      }
      return InRange(f, out.i, j, error);
    case FieldKind::Float:
      if (!ReadFloat(j, out.f[0])) {
        error = "expected a number that fits a float, got " + Describe(j);
        return false;
      }
      return InRange(f, out.f[0], j, error);
    case FieldKind::String:
      if (!j.is_string()) {
        error = "expected a string, got " + Describe(j);
        return false;
      }
      out.text = j.get<std::string>();
      return true;
    case FieldKind::Vec2:
      return ReadNumbers(j, 2, 2, out.f, error, "[x, y]");
    case FieldKind::Vec3:
      return ReadVec3(j, 0, out.f, error);
    case FieldKind::Quat:
      return ReadRotation(j, out.f, error);
    case FieldKind::Color: {
      if (j.is_string()) {
        Color c;
        if (!Color::FromHex(j.get_ref<const std::string&>().c_str(), c)) {
          error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + Describe(j);
          return false;
        }
        out.f[0] = c.r, out.f[1] = c.g, out.f[2] = c.b, out.f[3] = c.a;
        return true;
      }
      // Preset before reading, because ReadNumbers leaves the fourth entry alone when only [r, g,
      // b] is given; such a colour comes out opaque.
      out.f[3] = 1;
      if (!ReadNumbers(j, 3, 4, out.f, error, "a colour \"#RRGGBB(AA)\" or [r, g, b, a]"))
        return false;
      // Catches colours written in 0..255, such as [255, 128, 0], which would otherwise pass as
      // valid floats.
      for (int i = 0; i < 4; ++i) {
        if (out.f[i] < 0 || out.f[i] > 1) {
          error = "colour components go from 0 to 1, got " + Describe(j) +
                  " (write \"#RRGGBB\" for 0..255 values)";
          return false;
        }
      }
      return true;
    }
    case FieldKind::Enum:
      if (j.is_string()) {
        if (!f.enumNames || !f.enumNames->ValueOf(j.get_ref<const std::string&>(), out.i)) {
          std::string names;
          if (f.enumNames)
            for (auto& [n, v] : f.enumNames->values) names += (names.empty() ? "" : ", ") + n;
          error = "no value named " + Describe(j) +
                  (names.empty() ? " (this enum has no names; use a number)"
                                 : " (expected one of " + names + ")");
          return false;
        }
        return true;
      }
      // A number is not compared with the name table. EncodeElement writes a value without a name
      // as a number, so that output can be read back.
      if (!ReadInt(j, out.i)) {
        error = "expected an enum value name or number, got " + Describe(j);
        return false;
      }
      return true;
    case FieldKind::LayerMask:
      // A bare integer is the mask itself, while integers inside a list are layer indices: 9 and
      // [0, 3] both set bits 0 and 3.
      if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < 0 || v > 0xFFFFFFFFll) {
          error = "layer mask bits go from 0 to 4294967295, got " + Describe(j);
          return false;
        }
        out.bits = static_cast<uint32_t>(v);
        return true;
      }
      if (!j.is_array()) {
        error = "expected a list of layer names or a number, got " + Describe(j);
        return false;
      }
      out.bits = 0;
      for (size_t i = 0; i < j.size(); ++i) {
        int layer = -1;
        if (j[i].is_string()) {
          layer = LayerFromName(j[i].get_ref<const std::string&>());
        } else if (!ReadInt(j[i], layer)) {
          layer = -1;
        }
        // Covers unknown names and unreadable entries, both -1 by now, and keeps the shift below
        // within the 32 bits, where a larger count would be undefined.
        if (layer < 0 || layer > 31) {
          error = "no layer " + Describe(j[i]) + " at [" + std::to_string(i) + "]";
          return false;
        }
        out.bits |= 1u << layer;
      }
      return true;
    case FieldKind::ObjectRef:
      if (j.is_null()) {
        out.isNull = true;
        return true;
      }
      if (!j.is_string()) {
        error = "expected an object path or null, got " + Describe(j);
        return false;
      }
      // Only an empty path is refused here. Whether the object exists is settled when the path is
      // resolved to targetNode.
      out.text = j.get<std::string>();
      return CheckPath(out.text, error);
    case FieldKind::ComponentRef: {
      if (j.is_null()) {
        out.isNull = true;
        return true;
      }
      std::string selector;
      if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // Splits at the last '#', so an object name may itself contain one: "A#1#Type" gives path
        // "A#1" and selector "Type".
        size_t hash = s.rfind('#');
        out.text = hash == std::string::npos ? s : s.substr(0, hash);
        if (hash != std::string::npos) {
          selector = s.substr(hash + 1);
          if (out.text.empty()) out.text = ".";  // "#Type": on the holding object
        }
      } else if (j.is_object()) {
        // The keys may come in either order and "component" may be left out. Any other key, or a
        // value that is not a string, is an error, so a misspelt key is reported instead of
        // ignored.
        for (auto& [k, v] : j.items()) {
          if (k == "object" && v.is_string()) {
            out.text = v.get<std::string>();
          } else if (k == "component" && v.is_string()) {
            selector = v.get<std::string>();
          } else {
            error =
                "a component reference object has \"object\" (a path) and \"component\" "
                "(a type), got key \"" +
                k + "\" = " + Describe(v);
            return false;
          }
        }
        if (out.text.empty()) {
          error = "a component reference object needs \"object\" (a path)";
          return false;
        }
      } else {
        error =
            "expected \"path\", \"path#Type\", {\"object\": path, \"component\": Type} or "
            "null, got " +
            Describe(j);
        return false;
      }
      if (!CheckPath(out.text, error)) return false;
      // Without a selector, componentType keeps its initial value, and the choice of component
      // falls to the code that sets targetComponent.
      if (!selector.empty()) {
        if (!ParseSelector(selector, out.componentType, out.componentIndex, error)) return false;
        // A type derived from the field's type is accepted, since a field of a base type may hold
        // it.
        if (!out.componentType->IsA(*f.refType)) {
          error = out.componentType->name + " is not a " + f.refType->name;
          return false;
        }
      }
      return true;
    }
    case FieldKind::AssetRef: {
      if (j.is_null()) {
        out.isNull = true;
        return true;
      }
      if (!j.is_string()) {
        error = "expected an asset path under assets/ or null, got " + Describe(j);
        return false;
      }
      const std::string& path = j.get_ref<const std::string&>();
      std::string why;
      // Loading happens during decoding, so a missing asset is reported before any component is
      // written.
      out.asset = assets.Load(f.assetKind, path, &why);
      if (!out.asset) {
        // The cache's message starts with the path; quote the path and keep the reason.
        if (why.rfind(path + ": ", 0) == 0) why = why.substr(path.size() + 2);
        error = "missing " + std::string(AssetKindName(f.assetKind)) + " \"" + path + "\" (" + why +
                ")";
        return false;
      }
      if (out.asset->kind() != f.assetKind) {
        error = j.get<std::string>() + " is not a " + std::string(AssetKindName(f.assetKind));
        return false;
      }
      return true;
    }
  }
  error = "unsupported field kind";
  return false;
}

// `elem` must point at storage of the type that f.kind names, because the casts are unchecked. The
// values must come from a successful decode; there is no error return at this stage.
void WriteElement(const FieldInfo& f, void* elem, const FieldValue& v,
                  const std::vector<SceneObject*>& objects,
                  const std::vector<std::vector<Component*>>& components) {
  switch (f.kind) {
    case FieldKind::Bool:
      *static_cast<bool*>(elem) = v.b;
      break;
    case FieldKind::Int:
      *static_cast<int*>(elem) = v.i;
      break;
    case FieldKind::Float:
      *static_cast<float*>(elem) = v.f[0];
      break;
    case FieldKind::String:
      *static_cast<std::string*>(elem) = v.text;
      break;
    case FieldKind::Vec2:
      *static_cast<Vec2*>(elem) = {v.f[0], v.f[1]};
      break;
    case FieldKind::Vec3:
      *static_cast<Vec3*>(elem) = {v.f[0], v.f[1], v.f[2]};
      break;
    case FieldKind::Quat:
      *static_cast<Quat*>(elem) = Quat{v.f[0], v.f[1], v.f[2], v.f[3]}.Normalized();
      break;
    case FieldKind::Color:
      *static_cast<Color*>(elem) = {v.f[0], v.f[1], v.f[2], v.f[3]};
      break;
    case FieldKind::Enum:
      f.setEnum(elem, v.i);
      break;
    case FieldKind::LayerMask:
      static_cast<LayerMask*>(elem)->bits = v.bits;
      break;
    case FieldKind::ObjectRef: {
      // A target index below zero means unresolved and gives a null reference. Other indices are
      // used without a bounds check, so they must belong to these very tables.
      SceneObject* o = v.isNull || v.targetNode < 0 ? nullptr : objects[v.targetNode];
      *static_cast<Ref<SceneObject>*>(elem) = Ref<SceneObject>(o);
      break;
    }
    // `components` is indexed first by node, in step with `objects`, then by the component's place
    // within that node.
    case FieldKind::ComponentRef: {
      Component* c = nullptr;
      if (!v.isNull && v.targetNode >= 0 && v.targetComponent >= 0)
        c = components[v.targetNode][v.targetComponent];
      if (!f.setComponent(elem, c))  // checked while loading; only a wrong registry gets here
        LogError("scene loader: " + f.name + ": component of the wrong type left unset");
      break;
    }
    case FieldKind::AssetRef:
      if (!f.setAsset(elem, v.isNull ? nullptr : v.asset))
        LogError("scene loader: " + f.name + ": asset " + (v.asset ? v.asset->path : "") +
                 " has the wrong type for this field; left unset");
      break;
  }
}

json Round3(float a, float b, float c) {
  return json::array({RoundForDump(a), RoundForDump(b), RoundForDump(c)});
}

// The counterpart of DecodeElement: each kind is written in a form that function accepts.
json EncodeElement(const FieldInfo& f, const void* elem) {
  switch (f.kind) {
    case FieldKind::Bool:
      return *static_cast<const bool*>(elem);
    case FieldKind::Int:
      return *static_cast<const int*>(elem);
    case FieldKind::Float:
      return RoundForDump(*static_cast<const float*>(elem));
    case FieldKind::String:
      return *static_cast<const std::string*>(elem);
    case FieldKind::Vec2: {
      auto v = *static_cast<const Vec2*>(elem);
      return json::array({RoundForDump(v.x), RoundForDump(v.y)});
    }
    case FieldKind::Vec3: {
      auto v = *static_cast<const Vec3*>(elem);
      return Round3(v.x, v.y, v.z);
    }
    // Written as three Euler degrees, which ReadRotation takes back as an array. Rounding makes
    // the result close to the stored rotation, not bit-identical.
    case FieldKind::Quat: {
      Vec3 e = static_cast<const Quat*>(elem)->EulerAngles();
      return Round3(e.x, e.y, e.z);
    }
    case FieldKind::Color: {
      auto c = *static_cast<const Color*>(elem);
      return json::array(
          {RoundForDump(c.r), RoundForDump(c.g), RoundForDump(c.b), RoundForDump(c.a)});
    }
    case FieldKind::Enum: {
      int v = f.getEnum(elem);
      if (f.enumNames)
        if (const std::string* n = f.enumNames->NameOf(v)) return *n;
      return v;
    }
    case FieldKind::LayerMask: {
      uint32_t bits = static_cast<const LayerMask*>(elem)->bits;
      // An empty mask gives an empty list, which decodes to 0 again. One unnamed layer switches
      // the whole mask to a number, as a list of names would lose that bit.
      json names = json::array();
      for (int l = 0; l < 32; ++l) {
        if (!((bits >> l) & 1u)) continue;
        if (LayerName(l).empty()) return bits;  // an unnamed layer: the number says it all
        names.push_back(std::string(LayerName(l)));
      }
      return names;
    }
    case FieldKind::ObjectRef: {
      SceneObject* o = static_cast<const Ref<SceneObject>*>(elem)->get();
      return o ? json(ObjectPath(*o)) : json(nullptr);
    }
    case FieldKind::ComponentRef: {
      Component* c = f.getComponent(elem);
      if (!c) return nullptr;
      SceneObject& o = c->sceneObject();
      const TypeInfo& t = c->Type();
      // Counts earlier components that are of this type or derived from it, giving the index for
      // the selector. The second of two equal components becomes "#Type[1]"; the first has no
      // suffix, as ParseSelector defaults to 0.
      int n = 0;
      for (auto& other : o.components()) {
        if (other.get() == c) break;
        if (other->Type().IsA(t)) ++n;
      }
      return ObjectPath(o) + "#" + t.name + (n > 0 ? "[" + std::to_string(n) + "]" : "");
    }
    case FieldKind::AssetRef: {
      auto a = f.getAsset(elem);
      return a ? json(a->path) : json(nullptr);
    }
  }
  return nullptr;
}

}  // namespace

// Works in double so that 0.1f, which widens to 0.100000001..., prints as 0.1. A tiny negative
// such as -0.00001 rounds to -0.0, and the last line turns that into plain 0.0 so the two zeros do
// not differ in a dump.
double RoundForDump(float v) {
  double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
  return r == 0 ? 0.0 : r;
}

std::string ObjectPath(const SceneObject& object) {
  return "/" + object.Path();
}

// The default goes in first because ReadNumbers overwrites z only when a third entry exists: [1,
// 2] with defaultZ 1 gives 1, 2, 1.
bool ReadVec3(const json& j, float defaultZ, float out[3], std::string& error) {
  out[2] = defaultZ;
  return ReadNumbers(j, 2, 3, out, error, "[x, y] or [x, y, z]");
}

// Reads a number as degrees about Z, an array as Euler degrees and an object as a quaternion. A
// number too large for a float fails the first test, matches no other form and ends in the general
// error. `out` is written only on success.
bool ReadRotation(const json& j, float out[4], std::string& error) {
  Quat q;
  float degrees = 0;
  if (ReadFloat(j, degrees)) {
    q = Quat::Euler(0, 0, degrees);
  } else if (j.is_array()) {
    float e[3];
    if (!ReadNumbers(j, 3, 3, e, error, "Euler degrees [x, y, z]")) return false;
    q = Quat::Euler(e[0], e[1], e[2]);
  } else if (j.is_object()) {
    // Keys left out keep the identity's values: {} is no rotation, and {"z": 1} gives (0, 0, 1,
    // 1), normalized to about (0, 0, 0.707, 0.707), a quarter turn about Z.
    float c[4] = {0, 0, 0, 1};
    static const char* kKeys[] = {"x", "y", "z", "w"};
    for (auto& [k, v] : j.items()) {
      int idx = -1;
      for (int i = 0; i < 4; ++i)
        if (k == kKeys[i]) idx = i;
      if (idx < 0 || !ReadFloat(v, c[idx])) {
        error = "a quaternion is {\"x\", \"y\", \"z\", \"w\"} numbers, got key \"" + k + "\"";
        return false;
      }
    }
    // Normalizing needs a length to divide by. The limit is on the squared length, so anything
    // shorter than about 0.000001 is refused, including {"w": 0}.
    if (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] + c[3] * c[3] < 1e-12f) {
      error = "a quaternion cannot be all zeros";
      return false;
    }
    q = Quat{c[0], c[1], c[2], c[3]}.Normalized();
  } else {
    error =
        "expected degrees about Z, Euler degrees [x, y, z] or a quaternion "
        "{\"x\", \"y\", \"z\", \"w\"}, got " +
        Describe(j);
    return false;
  }
  out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
  return true;
}

// For an array field, decoding stops at the first bad entry and puts its index before the message,
// as in "[2]: expected a string, got 5". Null is not accepted in place of an array; an empty one
// is.
bool DecodeField(const FieldInfo& field, const json& j, AssetCache& assets, FieldValue& out,
                 std::string& error) {
  if (!field.isArray) return DecodeElement(field, j, assets, out, error);
  if (!j.is_array()) {
    error = "expected an array, got " + Describe(j);
    return false;
  }
  // A maxItems of 0 means no limit. Checked before the resize, so an oversized list allocates
  // nothing.
  if (field.maxItems && j.size() > field.maxItems) {
    error = "at most " + std::to_string(field.maxItems) + " entries, got " +
            std::to_string(j.size());
    return false;
  }
  out.elements.resize(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    if (!DecodeElement(field, j[i], assets, out.elements[i], error)) {
      error = "[" + std::to_string(i) + "]: " + error;
      return false;
    }
  }
  return true;
}

// Expects a value that DecodeField accepted for this same field and whose references have been
// resolved against the two tables.
void WriteField(const FieldInfo& field, Component& component, const FieldValue& value,
                const std::vector<SceneObject*>& objects,
                const std::vector<std::vector<Component*>>& components) {
  void* at = field.At(component);
  if (!field.isArray) {
    WriteElement(field, at, value, objects, components);
    return;
  }
  // Resized before the loop, since growing may move the storage; each element's address is then
  // asked for afresh. The field ends up with exactly the decoded count, so an empty list clears
  // it.
  field.arrayResize(at, value.elements.size());
  for (size_t i = 0; i < value.elements.size(); ++i)
    WriteElement(field, field.arrayAt(at, i), value.elements[i], objects, components);
}

// Reads the live field through the same address and array accessors that WriteField uses, so an
// empty array gives [] and not null.
json EncodeField(const FieldInfo& field, Component& component) {
  void* at = field.At(component);
  if (!field.isArray) return EncodeElement(field, at);
  json arr = json::array();
  for (size_t i = 0, n = field.arraySize(at); i < n; ++i)
    arr.push_back(EncodeElement(field, field.arrayAt(at, i)));
  return arr;
}

}  // namespace pt
