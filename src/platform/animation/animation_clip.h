// Animation clips: keyframed properties of an object and its children (local position,
// Euler angles and scale, active flag, and any registered field of a component: a sprite
// renderer's sprite and colour, say) plus events that call a named method. Read from
// assets/anims/*.anim.json (format in docs/animation-format.md) through the asset cache;
// an Animator plays them. Vector and colour properties are split into one curve per
// channel when the file is read, so every curve maps a time to one number.
//   auto clip = world.Get<AssetCache>().Load<AnimationClip>("anims/horse_rock.anim.json");
//   float y = clip->curves[0].Evaluate(0.25f);
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/reflect.h"

namespace pt {

class AssetCache;

/// The largest clip or controller file read: the game's own are a few kilobytes, and the
/// parsed document takes tens of times its file's size.
inline constexpr size_t kMaxAnimationFileBytes = size_t{1} << 20;
/// Arrays and objects nested in a clip or controller file, at most (a clip needs 5).
inline constexpr size_t kMaxAnimationDepth = 16;

/// What a curve writes on its target object.
enum class CurveProperty {
  LocalPosition,     ///< channel 0..2 = x, y, z
  LocalEulerAngles,  ///< degrees; channel 0..2
  LocalScale,        ///< channel 0..2
  Active,            ///< the object's own active flag (step)
  Enabled,           ///< a behaviour's enabled flag (step); `component` says which
  Field,             ///< a registered field of `component`; `channel` for vectors, colours
};

struct Keyframe {
  float time = 0;  ///< seconds from the clip's start
  /// The number; 0/1 for flags; for strings and assets an index into the curve's lists.
  float value = 0;
};

struct AnimationCurve {
  /// Target object: a child path below the animator's object ("Arm/Hand"); "" = itself.
  std::string path;
  CurveProperty property = CurveProperty::LocalPosition;
  /// Enabled and Field: the component type on the target (first one of that type).
  const TypeInfo* component = nullptr;
  const FieldInfo* field = nullptr;  ///< Field only
  int channel = 0;
  /// Step curves hold each key's value until the next key; others interpolate linearly.
  bool step = false;
  std::vector<Keyframe> keys;                  ///< at least one, times never decreasing
  std::vector<std::string> strings;            ///< values of String field keys
  std::vector<std::shared_ptr<Asset>> assets;  ///< values of asset field keys
  /// As written in the file ("localPosition.y"), for messages.
  std::string propertyName;

  /// The value at `t` seconds; before the first key the first key's, after the last the
  /// last key's. At a time shared by two keys the later key wins.
  float Evaluate(float t) const;
  /// The same, starting the search for the keys around `t` at `hint` (updated), so that a
  /// caller moving through the curve frame by frame mostly finds them at once.
  float Evaluate(float t, size_t& hint) const;
};

/// std::fmod(elapsed, length), the same bits, cheaper for the times an animator meets.
double WrapTime(double elapsed, float length);

struct AnimationEvent {
  float time = 0;               ///< seconds from the clip's start, within its length
  std::string function;         ///< method registered with PT_REFLECT's t.Method
  ArgKind arg = ArgKind::None;  ///< which of the values below was given
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct AnimationClip : Asset {
  static constexpr AssetKind kKind = AssetKind::AnimationClip;
  AssetKind kind() const override { return kKind; }

  /// The state name that plays it by default: the file name without ".anim.json", unless
  /// the file gives "name".
  std::string name;
  /// Seconds; defaults to the time of the last key or event.
  float length = 0;
  /// Wraps to the start after `length` (a clip of length 0 never wraps).
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;  ///< in time order

  /// Clip time of `elapsed` seconds of playing: wrapped when looping, else clamped.
  float LocalTime(double elapsed) const;
  /// Events passed while playing from `from` to `to` seconds of elapsed time (to >= from):
  /// those in (from, to], and one exactly at `from` when `includeFrom`. Each pass of a
  /// looping clip over an event counts once, however long the step.
  std::vector<const AnimationEvent*> EventsBetween(double from, double to, bool includeFrom) const;
};

/// Reads a clip file; its sprite and other asset keys are loaded through `cache`.
std::shared_ptr<AnimationClip> ReadAnimationClip(const std::filesystem::path& file,
                                                 AssetCache& cache, std::string& error);

}  // namespace pt
