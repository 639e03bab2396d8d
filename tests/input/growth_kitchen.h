// The growth Kitchen: the Kitchen plus `extra` more of its own fruit, copied from its Apple
// and placed at random (a fixed seed) on its three floor strips, standing on the ground as
// the Kitchen's fruit do, and on its two table tops, placed there. The first one,
// "GrowthDropped", stands at x 0 on the middle strip. Used by the re-sort tests and the
// growth benchmark.
//   auto scene = GrowthKitchen(world.Get<AssetCache>(), 1000, true, error);
#pragma once

#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_loader.h"

namespace pt::testing {

inline constexpr const char* kGrowthDropped = "GrowthDropped";

namespace growth_detail {
inline int NodeAt(const PreparedScene& scene, std::string_view path) {
  for (size_t i = 0; i < scene.nodes.size(); ++i) {
    std::string p = scene.nodes[i].name;
    for (int up = scene.nodes[i].parent; up >= 0; up = scene.nodes[static_cast<size_t>(up)].parent)
      p = scene.nodes[static_cast<size_t>(up)].name + "/" + p;
    if (p == path) return static_cast<int>(i);
  }
  return -1;
}

inline void SetBool(PreparedScene::ComponentDesc& c, std::string_view field, bool value) {
  for (auto& [f, v] : c.values)
    if (f->name == field) {
      v.b = value;
      return;
    }
  FieldValue v;
  v.b = value;
  c.values.emplace_back(c.type->FindField(field), v);
}
}  // namespace growth_detail

/// `onGround` false builds the floor fruit without their set-up sort. Null, with `error`,
/// when the Kitchen does not load or has changed its layout.
inline std::unique_ptr<PreparedScene> GrowthKitchen(AssetCache& assets, int extra, bool onGround,
                                                    std::string& error) {
  using namespace growth_detail;
  std::vector<std::string> errors;
  auto scene = PrepareScene(assets, assets.root() / "scenes/kitchen.json", errors);
  if (!scene) {
    error = errors.empty() ? "kitchen.json did not load" : errors.front();
    return nullptr;
  }
  int floor = NodeAt(*scene, "Room/Floor"), apple = NodeAt(*scene, "Room/Floor/Apple");
  int tops[] = {NodeAt(*scene, "Room/Table1/TableTop"), NodeAt(*scene, "Room/Table2/TableTop")};
  if (floor < 0 || apple < 0 || tops[0] < 0 || tops[1] < 0) {
    error = "the Kitchen has no Room/Floor/Apple or no table tops";
    return nullptr;
  }
  const float strips[] = {-2.05f, -3.0f, -3.95f};
  const float stripLength = 33.8f, topLength = 3.0f;
  std::mt19937 random(23);
  std::uniform_real_distribution<float> unit(0, 1);
  for (int k = 0; k < extra; ++k) {
    PreparedScene::ObjectDesc fruit = scene->nodes[static_cast<size_t>(apple)];
    fruit.name = k == 0 ? kGrowthDropped : "GrowthFruit" + std::to_string(k);
    float pick = unit(random) * (3 * stripLength + 2 * topLength);
    int parent = floor;
    bool placed = pick >= 3 * stripLength;
    if (k == 0) {
      fruit.position[0] = 0;
      fruit.position[1] = strips[1];
      placed = false;
    } else if (!placed) {
      fruit.position[0] = unit(random) * stripLength - stripLength / 2;
      fruit.position[1] = strips[static_cast<int>(pick / stripLength)];
    } else {
      parent = tops[pick - 3 * stripLength < topLength ? 0 : 1];
      fruit.position[0] = unit(random) * topLength - topLength / 2;
      fruit.position[1] = 0;
    }
    for (auto& c : fruit.components)
      if (c.type->name == "Interactable") {
        SetBool(c, "isAlreadyOnGround", !placed && onGround);
        SetBool(c, "ChildOfPAO", placed);
      }
    fruit.parent = parent;
    fruit.children.clear();
    scene->nodes[static_cast<size_t>(parent)].children.push_back(
        static_cast<int>(scene->nodes.size()));
    scene->nodes.push_back(std::move(fruit));
  }
  return scene;
}

}  // namespace pt::testing
