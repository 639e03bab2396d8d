// Object dumps: a scene object as JSON, for the simulator's `dump` command and for tests
// that compare what a scene built. Values use the scene-file syntax (see field_values.h),
// so a dumped value can be pasted into a scene file. Keys come out sorted, numbers rounded
// to 4 decimals, so the same state always gives the same text.
//   LogInfo(DumpObject(*world.Find("Room/Tray")).dump());
#pragma once

#include <nlohmann/json.hpp>

namespace pt {

class SceneObject;

/// One object:
///   path, parent (absolute paths; parent null at the root), name, active (own flag),
///   activeInHierarchy, tag, layer (name, or number for an unnamed layer),
///   local and world {position, rotation (Euler degrees), scale},
///   renderers: [{type, sortingLayer, sortingOrder}] for each renderer, in component order,
///   components: [{type, fields: {name: value}}] with every registered field of every
///     component but the transform (which is in local and world); a ParticleSystem's
///     entry also has "playing" (between Play and Stop, see ParticleSystem::isPlaying).
/// With `withChildren`, "children" holds the dumps of the children, in order.
nlohmann::json DumpObject(SceneObject& object, bool withChildren = false);

}  // namespace pt
