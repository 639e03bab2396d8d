// The scene loader: reads a scene file and the templates it uses, checks every object,
// component, field value, reference and asset against the reflection registry and the asset
// cache, and then builds the objects. A file with any error builds nothing; every error
// found is returned, each naming the file, the object path and the field:
//   scenes/kitchen.json: /Room/Table/Tray: PlacingObjectData.arrayOfPoints[2]: no object at "P9"
// Usually reached through SceneManager; tests and tools use it directly:
//   std::vector<std::string> errors;
//   auto scene = PrepareScene(world.Get<AssetCache>(), "assets/scenes/kitchen.json", errors);
//   if (scene) InstantiateScene(world, *scene);
// The file format is described in docs/scene-format.md.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scenes/field_values.h"

namespace pt {

class AssetCache;
class SceneObject;
class Transform;
class World;

/// A scene file read and checked, ready to be built any number of times. Holds the loaded
/// assets; refers to no scene object.
class PreparedScene {
 public:
  struct ComponentDesc {
    const TypeInfo* type = nullptr;
    std::vector<std::pair<const FieldInfo*, FieldValue>> values;
  };
  struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};  // quaternion x y z w
    float scale[3] = {1, 1, 1};
    int parent = -1;  // node index; a parent always comes before its children
    std::vector<int> children;
    std::vector<ComponentDesc> components;
  };

  /// The file as named in messages: relative to the assets folder when it lies inside it.
  std::string file;
  std::vector<ObjectDesc> nodes;  // depth first, in file order
  std::vector<int> roots;
};

/// Reads and checks the scene file at `file` (a filesystem path). Templates and assets are
/// found under `assets.root()`. Returns nullptr, with every error appended to `errors`, when
/// anything is wrong.
std::unique_ptr<PreparedScene> PrepareScene(AssetCache& assets, const std::filesystem::path& file,
                                            std::vector<std::string>& errors);

/// Reads and checks a template file (a path under the assets folder, "templates/cup.json")
/// as a scene of one root object, for building copies at run time.
std::unique_ptr<PreparedScene> PrepareTemplate(AssetCache& assets, const std::string& path,
                                               std::vector<std::string>& errors);

/// Builds the scene's objects under `parent` (nullptr: at the scene root, after the
/// objects already there). Activation is suspended while objects and fields are set, so
/// OnCreate and OnEnable run only when everything exists, in scene order. Returns the
/// created root objects.
std::vector<SceneObject*> InstantiateScene(World& world, const PreparedScene& scene,
                                           Transform* parent = nullptr);

}  // namespace pt
