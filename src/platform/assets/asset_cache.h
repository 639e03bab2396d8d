// The asset cache: reads each asset under the assets folder once and hands out shared,
// immutable copies. Each asset kind's module registers a loader for its file types;
// paths are relative to the assets folder ("sprites/cup.svg").
//   auto cup = world.Get<AssetCache>().Load<Sprite>("sprites/cup.svg", &error);
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/asset.h"
#include "platform/scene/world.h"

namespace pt {

/// Reads one asset file. On failure returns nullptr and sets `error` to a message that
/// names what is wrong with the file (the cache adds the path).
using AssetLoader =
    std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, std::string& error)>;

class AssetCache;
/// Loader of an asset that refers to other assets (a controller lists its clips, a clip its
/// sprites): it reads them through `cache`, so they are shared and checked when it loads.
using DependentAssetLoader = std::function<std::shared_ptr<Asset>(
    const std::filesystem::path& file, AssetCache& cache, std::string& error)>;

/// Registers the loader of an asset kind; modules call it from a static initializer.
/// Returns true so that it can initialise a static bool.
bool RegisterAssetLoader(AssetKind kind, AssetLoader loader);
bool RegisterAssetLoader(AssetKind kind, DependentAssetLoader loader);

/// True when `path`, as a data file writes it, cannot lead out of the assets folder: it is
/// relative and holds no "..". Checked before any path from a scene or build file is opened;
/// where the file is opened, symbolic links are resolved too (ResolvesInside in safe_file.h).
bool StaysInsideAssets(const std::string& path);

class AssetCache : public Service {
 public:
  explicit AssetCache(World&);

  /// Folder that asset paths are relative to (default: "assets" in the working directory).
  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }
  /// Says that no symbolic link can lie under the root (a browser's in-memory copy of the
  /// packed assets holds regular files only), so that a file's path is not resolved link by
  /// link before it is opened; the lexical checks stay.
  void SetRootLinkFree(bool on) { linkFree_ = on; }

  /// The asset at `path`, read on first use. nullptr with `error` set when the file is
  /// missing or damaged, or when no loader exists for the kind.
  std::shared_ptr<Asset> Load(AssetKind kind, const std::string& path,
                              std::string* error = nullptr);
  template <class T>
  std::shared_ptr<T> Load(const std::string& path, std::string* error = nullptr) {
    return std::static_pointer_cast<T>(Load(T::kKind, path, error));
  }
  /// True when a file exists at `path` under the root.
  bool Exists(const std::string& path) const;
  size_t size() const { return cache_.size(); }
  void Clear() { cache_.clear(); }

 private:
  std::filesystem::path root_ = "assets";
  bool linkFree_ = false;
  std::map<std::pair<AssetKind, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace pt
