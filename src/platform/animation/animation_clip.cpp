/*
 * Samples keyframe curves, maps running time onto a clip's own time, finds the events a time step
 * passes, and builds clips from strict JSON files. Reading goes one way: the file is parsed, each
 * curve's property name is resolved to a target and a value shape, and the keys are then split
 * into one curve per channel. The length checks and the event sort run last, since the fields may
 * come in any order. Sampling relies on what reading enforces: keys in time order, at least one
 * per curve, and events sorted by time.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/asset_cache.h"
#include "platform/assets/safe_file.h"
#include "platform/scenes/scene_json.h"

namespace pt {

// The binary search finds the first key later than t, and the key before it starts the segment.
// With keys (0, 10) and (1, 20), t = 0.25 gives 12.5. Times outside the keys hold the first or
// last value, and no keys give 0.
float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float x, const Keyframe& k) { return x < k.time; });
  if (it == keys.begin()) return keys.front().value;
  const Keyframe& a = *(it - 1);
  // The end test must come before `*it` is read below. Past the last key, linear and step curves
  // alike hold its value.
  if (it == keys.end() || step) return a.value;
  const Keyframe& b = *it;  // a.time <= t < b.time, so the span is positive
  return Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

// Same result as the plain overload, but the caller keeps `hint` between calls, so a time that
// stays within one segment costs two comparisons instead of a search. A stale or out-of-range hint
// does no harm: it is checked first and replaced when it does not fit. Keep one hint per curve, or
// it will rarely match.
float AnimationCurve::Evaluate(float t, size_t& hint) const {
  const size_t n = keys.size();
  // `hint` is the index of the first key later than t, as upper_bound finds it.
  if (!(hint <= n && (hint == 0 || !(t < keys[hint - 1].time)) &&
        (hint == n || t < keys[hint].time)))
    hint = static_cast<size_t>(
        std::upper_bound(keys.begin(), keys.end(), t,
                         [](float x, const Keyframe& k) { return x < k.time; }) -
        keys.begin());
  if (n == 0) return 0;
  if (hint == 0) return keys.front().value;
  const Keyframe& a = keys[hint - 1];
  if (hint == n || step) return a.value;
  const Keyframe& b = keys[hint];
  return Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

double WrapTime(double elapsed, float length) {
  // std::fmod to the bit, without its loop over the exponents (a looping animator asks every
  // frame). The length is a float, so n * length is exact for any whole n below 2^29, and the
  // remainder, exact as well, is representable: x - n * length is fmod once n counts the whole
  // passes. The rounded quotient is at most one off next to a multiple; the checks mend that.
  const double len = length;
  // Zero, negative and NaN input goes to std::fmod, whose results for those cases are kept: a
  // negative time stays negative or zero, and a zero length gives NaN.
  if (!(elapsed > 0 && len > 0)) return std::fmod(elapsed, len);
  if (elapsed < len) return elapsed;
  double q = elapsed / len;
  // Written as a negation so that a NaN quotient takes this branch too. It also keeps the cast to
  // int64_t below within range.
  if (!(q < 0x1p29)) return std::fmod(elapsed, len);
  // Truncation counts the whole passes: 7.5 over a length of 2 gives q = 3.75, n = 3 and r = 1.5.
  double n = static_cast<double>(static_cast<int64_t>(q));
  double r = elapsed - n * len;
  // A quotient rounded up to the next whole number makes n one too large and r negative, so one
  // length is added back. The next line handles the opposite case.
  if (r < 0) return r + len;
  if (r >= len) return r - len;
  return r;
}

// A looping clip wraps, so with length 2 an elapsed time of 5 gives 1 and exactly 4 gives 0, the
// start of a pass. Other clips stop at their end: 5 gives 2. Times at or before 0 give 0.
float AnimationClip::LocalTime(double elapsed) const {
  if (elapsed <= 0) return 0;
  if (loop && length > 0) return static_cast<float>(WrapTime(elapsed, length));
  return static_cast<float>(std::min(elapsed, double{length}));
}

// Reports the events in (from, to], so consecutive steps that share a boundary do not report an
// event twice; `includeFrom` adds those exactly at `from`, for a first step. The pointers refer to
// this clip's `events` and last only while that vector is unchanged.
std::vector<const AnimationEvent*> AnimationClip::EventsBetween(double from, double to,
                                                                bool includeFrom) const {
  std::vector<const AnimationEvent*> out;
  if (events.empty() || to < from) return out;
  auto passes = [&](double f, double t, double offset) {
    for (auto& e : events) {
      double u = offset + e.time;
      if ((u > f || (includeFrom && u == f)) && u <= t) out.push_back(&e);
    }
  };
  // Each pass of the loop shifts the event times by k lengths. With length 2 and events at 0.5 and
  // 2, the step from 1.5 to 2.5 reports the one at 2 in pass 0 and then the one at 0.5 in pass 1.
  // A step over several passes lists the same event once for each time it is reached.
  if (loop && length > 0) {
    double L = length;
    for (double k = std::floor(from / L), last = std::floor(to / L); k <= last; ++k)
      passes(from, to, k * L);
  } else {
    double L = length;
    // Both ends are clamped to the length. For an event at the end, 2, the step 1.9 to 2.1 becomes
    // (1.9, 2] and reports it, while 2.1 to 2.3 becomes (2, 2] and does not. A looping clip of
    // zero length comes here as well.
    passes(std::min(from, L), std::min(to, L), 0);
  }
  return out;
}

// ---- reading ----

namespace {
using Json = nlohmann::ordered_json;

// Used for error messages only; quotes inside the text are not escaped.
std::string Quote(std::string_view s) {
  std::string out(1, '"');  // appended: GCC 12 at -O3 misreports "literal" + string
  out.append(s);
  out += '"';
  return out;
}

// Whole numbers are accepted as well. The finite check comes after the conversion to float,
// because a value such as 1e39 fits a double but not a float. `out` may have been overwritten even
// when this returns false.
bool ReadNumber(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return std::isfinite(out);
}

/// Keys' values as channels: each key gives `width` numbers (or an index into strings
/// or assets for those fields).
struct Shape {
  enum Kind { Numbers, Flag, Text, AssetPath } kind = Numbers;
  int width = 1;          // channels per key (vectors and colours without a channel)
  bool colour = false;    // accepts "#RRGGBB[AA]" and 3 or 4 numbers
  AssetKind assetKind{};  // AssetPath
};

// Reads one file. Errors inside a curve or event go through Err, which prefixes the position and
// returns false; Read then returns null and leaves that message alone. Both references must
// outlive the reader.
class ClipReader {
 public:
  ClipReader(AssetCache& cache, std::string& error) : cache_(cache), error_(error) {}

  std::shared_ptr<AnimationClip> Read(const std::filesystem::path& file) {
    std::string text, why;
    if (!ReadRegularFile(file, kMaxAnimationFileBytes, text, why)) return Fail(why);
    Json doc;
    if (!ParseStrictJson(text, doc, why, {.maxDepth = kMaxAnimationDepth, .comments = false}))
      return Fail("not valid JSON: " + why);
    if (!doc.is_object()) return Fail("expected a JSON object at the top");
    auto clip = std::make_shared<AnimationClip>();
    std::string stem = file.filename().string();
    // The default name stops at the first dot, so "walk.anim.json" gives "walk". A "name" field
    // replaces it.
    clip->name = stem.substr(0, stem.find('.'));
    bool haveLength = false;
    for (auto& [key, v] : doc.items()) {
      if (key == "name") {
        if (!v.is_string() || v.get<std::string>().empty())
          return Fail("\"name\" must be a non-empty string");
        clip->name = v.get<std::string>();
      } else if (key == "length") {
        if (!ReadNumber(v, clip->length) || clip->length < 0)
          return Fail("\"length\" must be a number of seconds, 0 or more");
        haveLength = true;
      } else if (key == "loop") {
        if (!v.is_boolean()) return Fail("\"loop\" must be true or false");
        clip->loop = v.get<bool>();
      } else if (key == "curves") {
        if (!v.is_array()) return Fail("\"curves\" must be an array");
        for (size_t i = 0; i < v.size(); ++i)
          if (!ReadCurve(v[i], "curves[" + std::to_string(i) + "]", *clip)) return nullptr;
      } else if (key == "events") {
        if (!v.is_array()) return Fail("\"events\" must be an array");
        for (size_t i = 0; i < v.size(); ++i)
          if (!ReadEvent(v[i], "events[" + std::to_string(i) + "]", *clip)) return nullptr;
      } else {
        return Fail("unknown field " + Quote(key) +
                    " (expected name, length, loop, curves, events)");
      }
    }
    float last = 0;
    // `back()` is valid here because ReadCurve refuses an empty key list, and it is the latest key
    // because times may not go backwards. Events are not sorted yet, so each one is compared.
    for (auto& c : clip->curves) last = std::max(last, c.keys.back().time);
    for (auto& e : clip->events) last = std::max(last, e.time);
    // Without a "length" field the clip ends at its last key or event, or at 0 when it has
    // neither. The two checks below can then not fail.
    if (!haveLength) clip->length = last;
    for (auto& c : clip->curves)
      if (c.keys.back().time > clip->length)
        return Fail("curve " + Quote(c.propertyName) + " has a key at " + Num(c.keys.back().time) +
                    " s, after the clip's length " + Num(clip->length) + " s");
    for (size_t i = 0; i < clip->events.size(); ++i)
      if (clip->events[i].time > clip->length)
        return Fail("event " + Quote(clip->events[i].function) + " at " +
                    Num(clip->events[i].time) + " s lies after the clip's length " +
                    Num(clip->length) + " s");
    // A stable sort keeps events at the same time in file order, which is also the order
    // EventsBetween reports them in.
    std::stable_sort(
        clip->events.begin(), clip->events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
  }

 private:
  // Stream output gives "1.5" where std::to_string would give "1.500000".
  static std::string Num(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  std::nullptr_t Fail(std::string msg) {
    error_ = std::move(msg);
    return nullptr;
  }
  bool Err(const std::string& where, std::string msg) {
    error_ = where + ": " + std::move(msg);
    return false;
  }

  // Fills `base` (property, component, field, channel) and `shape` from the property name.
  bool ResolveProperty(const std::string& where, const std::string& name, AnimationCurve& base,
                       Shape& shape) {
    // Splits at every dot: "SpriteRenderer.color.r" gives three parts. Even an empty name yields
    // one empty part, so `parts[0]` exists.
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      size_t dot = name.find('.', start);
      parts.push_back(name.substr(start, dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    // A channel's number is its position in `names`: "g" in "rgba" is 1. The size test is needed
    // because find would also accept "gb" or an empty string.
    auto channelOf = [&](const std::string& c, std::string_view names, int& out) {
      size_t at = names.find(c);
      if (c.size() != 1 || at == std::string_view::npos) return false;
      out = static_cast<int>(at);
      return true;
    };
    // This refers into `parts`, so it must not be used after the shorthand insert below; the code
    // from there on reads `parts[0]`.
    const std::string& head = parts[0];
    if (head == "rotation" && parts.size() == 1) {  // 2D shorthand: the angle about Z
      base.property = CurveProperty::LocalEulerAngles;
      base.channel = 2;
      return true;
    }
    if (head == "localPosition" || head == "localEulerAngles" || head == "localScale") {
      base.property = head == "localPosition"      ? CurveProperty::LocalPosition
                      : head == "localEulerAngles" ? CurveProperty::LocalEulerAngles
                                                   : CurveProperty::LocalScale;
      // The bare name animates all three axes from array keys, while "localPosition.y" sets
      // channel 1 and keeps a width of 1, so its keys are plain numbers.
      if (parts.size() == 1) {
        shape.width = 3;
        return true;
      }
      if (parts.size() == 2 && channelOf(parts[1], "xyz", base.channel)) return true;
      return Err(where, "unknown property " + Quote(name) + " (use " + head + ", " + head +
                            ".x, .y or .z)");
    }
    if (head == "active" && parts.size() == 1) {
      base.property = CurveProperty::Active;
      shape.kind = Shape::Flag;
      return true;
    }
    // Shorthands for the sprite renderer, the usual target of sprite and colour keys.
    if (head == "sprite" || head == "color" || head == "colour")
      parts.insert(parts.begin(), "SpriteRenderer");
    if (parts[0] == "SpriteRenderer" && parts.size() > 1 && parts[1] == "colour")
      parts[1] = "color";
    if (parts.size() < 2)
      return Err(where, "unknown property " + Quote(name) +
                            " (expected localPosition, localEulerAngles, rotation, localScale, "
                            "active, sprite, color or Component.field)");
    const TypeInfo* type = registry::Find(parts[0]);
    if (!type)
      return Err(where, "unknown component type " + Quote(parts[0]) + " in " + Quote(name));
    // The curve keeps plain pointers to the type and, below, to the field, so the registry's
    // entries must outlive the clip.
    base.component = type;
    // Tested before the field lookup, so "enabled" always means the component's own switch, even
    // if the type has a field of that name.
    if (parts[1] == "enabled" && parts.size() == 2) {
      base.property = CurveProperty::Enabled;
      shape.kind = Shape::Flag;
      return true;
    }
    const FieldInfo* f = type->FindField(parts[1]);
    if (!f) return Err(where, parts[0] + " has no field " + Quote(parts[1]));
    base.property = CurveProperty::Field;
    base.field = f;
    if (f->isArray) return Err(where, "array field " + Quote(name) + " cannot be animated");
    bool hasChannel = parts.size() == 3;
    if (parts.size() > 3) return Err(where, "unknown property " + Quote(name));
    switch (f->kind) {
      case FieldKind::Float:
        break;
      // Stepping holds each key's value until the next, so an integer field never receives a
      // fraction from blending.
      case FieldKind::Int:
        base.step = true;
        break;
      case FieldKind::Bool:
        shape.kind = Shape::Flag;
        break;
      case FieldKind::String:
        shape.kind = Shape::Text;
        break;
      case FieldKind::AssetRef:
        shape.kind = Shape::AssetPath;
        shape.assetKind = f->assetKind;
        break;
      case FieldKind::Vec2:
      case FieldKind::Vec3:
      case FieldKind::Color: {
        std::string_view names = f->kind == FieldKind::Color  ? "rgba"
                                 : f->kind == FieldKind::Vec2 ? "xy"
                                                              : "xyz";
        if (hasChannel) {
          if (!channelOf(parts[2], names, base.channel))
            return Err(where, Quote(name) + ": channel must be one of " + std::string(names));
          return true;
        }
        shape.width = static_cast<int>(names.size());
        shape.colour = f->kind == FieldKind::Color;
        return true;
      }
      default:
        return Err(where, "field " + Quote(name) + " is a " + std::string(FieldKindName(f->kind)) +
                              ", which cannot be animated");
    }
    // Only the single-value kinds get here; vectors and colours returned inside the switch.
    // "Component.field.x" on a float field is refused here.
    if (hasChannel) return Err(where, "field " + Quote(name) + " has no channels");
    return true;
  }

  // One key's value: `out` gets `width` numbers (a colour given as hex gets 4).
  bool ReadValue(const std::string& where, const Json& v, const Shape& shape, AnimationCurve& curve,
                 std::vector<float>& out) {
    out.clear();
    switch (shape.kind) {
      case Shape::Flag:
        if (!v.is_boolean()) return Err(where, "expected true or false");
        out.push_back(v.get<bool>() ? 1.0f : 0.0f);
        return true;
      // The key's number is an index into `curve.strings`, so the third key stores 2. A repeated
      // string gets a new entry.
      case Shape::Text:
        if (!v.is_string()) return Err(where, "expected a string");
        out.push_back(static_cast<float>(curve.strings.size()));
        curve.strings.push_back(v.get<std::string>());
        return true;
      // Assets are loaded while the clip is read, so one that cannot be loaded fails the whole
      // clip. A null value stores an empty pointer in its own slot, which keeps the indices in
      // step with the keys.
      case Shape::AssetPath: {
        std::shared_ptr<Asset> asset;
        if (!v.is_null()) {
          if (!v.is_string()) return Err(where, "expected an asset path or null");
          std::string err;
          asset = cache_.Load(shape.assetKind, v.get<std::string>(), &err);
          if (!asset) return Err(where, err);
        }
        out.push_back(static_cast<float>(curve.assets.size()));
        curve.assets.push_back(std::move(asset));
        return true;
      }
      case Shape::Numbers:
        break;
    }
    if (shape.width == 1) {
      float f;
      if (!ReadNumber(v, f)) return Err(where, "expected a number");
      out.push_back(f);
      return true;
    }
    if (shape.colour && v.is_string()) {
      Color c;
      if (!Color::FromHex(v.get<std::string>().c_str(), c))
        return Err(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      out = {c.r, c.g, c.b, c.a};
      return true;
    }
    // Colours take 3 or 4 numbers, xyz values 2 or 3, and xy values exactly 2. A channel left out
    // of the keys gets no curve at all.
    size_t minWidth = shape.colour ? 3 : 2;
    if (!v.is_array() || v.size() < minWidth || v.size() > static_cast<size_t>(shape.width))
      return Err(where, shape.colour ? "expected a colour: \"#RRGGBBAA\" or [r, g, b(, a)]"
                                     : "expected an array of " + std::to_string(minWidth) + " to " +
                                           std::to_string(shape.width) + " numbers");
    for (auto& x : v) {
      float f;
      if (!ReadNumber(x, f)) return Err(where, "expected numbers in the array");
      out.push_back(f);
    }
    return true;
  }

  // `base` collects what the channels have in common and is copied for each of them. The keys are
  // only noted in the loop, because their shape depends on the property, which may come later in
  // the object.
  bool ReadCurve(const Json& j, const std::string& where, AnimationClip& clip) {
    if (!j.is_object()) return Err(where, "expected an object with property and keys");
    AnimationCurve base;
    Shape shape;
    std::string interpolation;
    const Json* keys = nullptr;
    for (auto& [key, v] : j.items()) {
      if (key == "path") {
        if (!v.is_string()) return Err(where, "\"path\" must be a string");
        base.path = v.get<std::string>();
      } else if (key == "property") {
        if (!v.is_string()) return Err(where, "\"property\" must be a string");
        base.propertyName = v.get<std::string>();
      } else if (key == "interpolation") {
        if (!v.is_string() || (v != "linear" && v != "step"))
          return Err(where, "\"interpolation\" must be \"linear\" or \"step\"");
        interpolation = v.get<std::string>();
      } else if (key == "keys") {
        keys = &v;
      } else {
        return Err(where, "unknown field " + Quote(key) +
                              " (expected path, property, keys, interpolation)");
      }
    }
    if (base.propertyName.empty()) return Err(where, "missing \"property\"");
    std::string at = where + " (" + Quote(base.propertyName) + ")";
    if (!ResolveProperty(at, base.propertyName, base, shape)) return false;
    if (!keys || !keys->is_array() || keys->empty())
      return Err(at, "\"keys\" must be a non-empty array of [time, value]");
    // Flags, strings and assets step even when "linear" is given, since a value halfway between
    // two indices means nothing.
    if (shape.kind != Shape::Numbers)
      base.step = true;
    else if (interpolation == "step")
      base.step = true;

    // One curve per channel that the keys carry.
    std::vector<AnimationCurve> channels;
    std::vector<float> values;
    float previous = 0;
    for (size_t k = 0; k < keys->size(); ++k) {
      const Json& key = (*keys)[k];
      std::string kw = at + ".keys[" + std::to_string(k) + "]";
      float time;
      if (!key.is_array() || key.size() != 2 || !ReadNumber(key[0], time))
        return Err(kw, "expected [time, value]");
      if (time < 0) return Err(kw, "time must be 0 or more");
      // Equal times are allowed and make a jump: with keys [1, 0] and [1, 5], sampling at 1 gives
      // 5, because the search takes the later of the two.
      if (k > 0 && time < previous) return Err(kw, "keys must be in time order");
      previous = time;
      // Strings and assets of the first key land in `base`, which the channels copy.
      AnimationCurve& scratch = channels.empty() ? base : channels.front();
      if (!ReadValue(kw, key[1], shape, scratch, values)) return false;
      if (channels.empty()) {
        // The first key decides how many channels there are. A lone value keeps the channel that
        // ResolveProperty chose, so "localPosition.y" stays 1 instead of becoming 0.
        for (size_t c = 0; c < values.size(); ++c) {
          channels.push_back(base);
          if (values.size() > 1) channels.back().channel = static_cast<int>(c);
        }
      } else if (values.size() != channels.size()) {
        return Err(kw, "every key must give the same number of values (" +
                           std::to_string(channels.size()) + ")");
      }
      // For "localPosition", the key [0.5, [1, 2, 3]] adds (0.5, 1), (0.5, 2) and (0.5, 3) to
      // channels 0, 1 and 2.
      for (size_t c = 0; c < values.size(); ++c) channels[c].keys.push_back({time, values[c]});
    }
    for (auto& c : channels) clip.curves.push_back(std::move(c));
    return true;
  }

  // The argument is optional. Each argument field sets `arg` and is counted, so that two of them
  // are refused rather than the last one winning. The time needs a flag of its own because 0 is a
  // valid time.
  bool ReadEvent(const Json& j, const std::string& where, AnimationClip& clip) {
    if (!j.is_object()) return Err(where, "expected an object with time and function");
    AnimationEvent e;
    bool haveTime = false;
    int args = 0;
    for (auto& [key, v] : j.items()) {
      if (key == "time") {
        if (!ReadNumber(v, e.time) || e.time < 0)
          return Err(where, "\"time\" must be a number of seconds, 0 or more");
        haveTime = true;
      } else if (key == "function") {
        if (!v.is_string() || v.get<std::string>().empty())
          return Err(where, "\"function\" must be a method name");
        e.function = v.get<std::string>();
      } else if (key == "int") {
        if (!v.is_number_integer()) return Err(where, "\"int\" must be a whole number");
        e.arg = ArgKind::Int;
        e.intValue = v.get<int>();
        ++args;
      } else if (key == "float") {
        if (!ReadNumber(v, e.floatValue)) return Err(where, "\"float\" must be a number");
        e.arg = ArgKind::Float;
        ++args;
      } else if (key == "string") {
        if (!v.is_string()) return Err(where, "\"string\" must be a string");
        e.arg = ArgKind::String;
        e.stringValue = v.get<std::string>();
        ++args;
      } else {
        return Err(where, "unknown field " + Quote(key) +
                              " (expected time, function and one of int, float, string)");
      }
    }
    if (!haveTime) return Err(where, "missing \"time\"");
    if (e.function.empty()) return Err(where, "missing \"function\"");
    if (args > 1) return Err(where, "give at most one of int, float, string");
    clip.events.push_back(std::move(e));
    return true;
  }

  AssetCache& cache_;
  std::string& error_;
};

// Nothing reads this constant; it exists so that its initialiser registers the loader during
// static initialisation, without an explicit call.
[[maybe_unused]] const bool kLoaderRegistered = RegisterAssetLoader(
    AssetKind::AnimationClip,
    [](const std::filesystem::path& file, AssetCache& cache, std::string& error) {
      // Casting a null pointer gives null, so a failed read reaches the caller as null with
      // `error` filled in.
      return std::static_pointer_cast<Asset>(ReadAnimationClip(file, cache, error));
    });
}  // namespace

// Returns null on failure. `error` is written only then, so judge success by the pointer and not
// by the text.
std::shared_ptr<AnimationClip> ReadAnimationClip(const std::filesystem::path& file,
                                                 AssetCache& cache, std::string& error) {
  return ClipReader(cache, error).Read(file);
}

}  // namespace pt
