// The benchmarks' one way into a room: its scene file, loaded and built in a world whose
// screen is 1280 x 720, as the rooms are measured on the desktop.
//   if (!bench::LoadRoom(world, "kitchen.json", state)) return;
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/assets/asset_cache.h"
#include "platform/render/screen.h"
#include "platform/scenes/scene_loader.h"

namespace pt::bench {

/// Builds assets/scenes/`file` in `world`; false (and the benchmark skipped with the first
/// error) when the file does not load.
inline bool LoadRoom(World& world, const std::string& file, benchmark::State& state) {
  world.Get<Screen>().SetSize(1280, 720);
  AssetCache& cache = world.Get<AssetCache>();
  cache.SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  std::vector<std::string> errors;
  auto scene =
      PrepareScene(cache, std::string(PLAYTOWN_SOURCE_DIR) + "/assets/scenes/" + file, errors);
  if (!scene) {
    state.SkipWithError(errors.empty() ? (file + " did not load").c_str() : errors.front().c_str());
    return false;
  }
  InstantiateScene(world, *scene);
  return true;
}

}  // namespace pt::bench
