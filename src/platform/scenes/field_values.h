// Field values between scene files and components: reads the JSON written for a registered
// field into a checked FieldValue (DecodeField), writes a checked value into a component
// (WriteField), and turns a component's field back into the same JSON syntax (EncodeField)
// for dumps. The syntax of each kind is described in docs/scene-format.md.
//   FieldValue v;  std::string err;
//   if (DecodeField(field, json, assets, v, err)) ... later WriteField(field, comp, v, targets);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/reflect.h"

namespace pt {

class AssetCache;
class SceneObject;

/// One field value read from a scene file and checked against its field's kind. References
/// keep the path as written until the loader resolves them to a target.
struct FieldValue {
  bool isNull = false;           ///< null reference or asset
  bool b = false;                ///< Bool
  int i = 0;                     ///< Int, Enum
  float f[4] = {0, 0, 0, 0};     ///< Float, vectors, quaternion (x y z w), colour (r g b a)
  uint32_t bits = 0;             ///< LayerMask
  std::string text;              ///< String; references: the object path as written
  std::shared_ptr<Asset> asset;  ///< AssetRef (loaded through the asset cache)

  // ComponentRef: which component of the target object ("Type" or "Type[n]" in the file).
  const TypeInfo* componentType = nullptr;  ///< nullptr: the field's own referenced type
  int componentIndex = 0;                   ///< n-th component of that type on the object

  // Set by the loader once the path is resolved.
  int targetNode = -1;
  int targetComponent = -1;  ///< index into the target object's created components

  std::vector<FieldValue> elements;  ///< arrays
};

/// Reads `json` as a value of `field` (a whole array for array fields). Assets are loaded
/// through `assets` so that a missing file is found now. On failure returns false with
/// `error` saying what was expected and what was found; `error` may start with "[i]: " to
/// name the bad array element.
bool DecodeField(const FieldInfo& field, const nlohmann::json& json, AssetCache& assets,
                 FieldValue& out, std::string& error);

/// Writes a decoded value into `component`'s field. `objects` and `components` give the
/// created targets of resolved references, by node index.
void WriteField(const FieldInfo& field, Component& component, const FieldValue& value,
                const std::vector<SceneObject*>& objects,
                const std::vector<std::vector<Component*>>& components);

/// A component's field in scene-file syntax: numbers rounded to 4 decimals, enums by name
/// where named, layer masks as name lists, references as absolute paths ("/Room/Tray",
/// "/Room/Tray#Cup", "/Room/Tray#Cup[1]"), assets by path. Unset references are null.
nlohmann::json EncodeField(const FieldInfo& field, Component& component);

/// Absolute path of an object in reference syntax: "/Room/Table/Tray".
std::string ObjectPath(const SceneObject& object);
/// A float rounded to 4 decimals, without negative zero (stable dump output).
double RoundForDump(float v);

// Shared readers for the object keys of a scene file.
bool ReadVec3(const nlohmann::json& j, float defaultZ, float out[3], std::string& error);
/// A rotation: a number (degrees about Z), [x, y, z] Euler degrees or {"x","y","z","w"}.
bool ReadRotation(const nlohmann::json& j, float out[4], std::string& error);
/// Reads a component selector, "Type" or "Type[n]" (the n-th component that is a Type).
bool ParseSelector(const std::string& text, const TypeInfo*& type, int& index, std::string& error);
/// A short description of a JSON value for messages: `"abc"`, `12`, `an object`.
std::string Describe(const nlohmann::json& j);

}  // namespace pt
