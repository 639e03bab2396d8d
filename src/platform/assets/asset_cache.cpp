/*
 * Reads assets through loaders registered per kind and remembers the results by kind and path. The
 * loader table is shared by the whole program, while each cache has its own root and its own map.
 * A load that misses the map passes the path checks before the loader runs, and a loader may call
 * back into the same cache for the assets its file refers to. Only successes are stored, so a
 * failed load is tried again at the next request.
 */
#include "platform/assets/asset_cache.h"

#include <system_error>

#include "platform/assets/safe_file.h"

namespace pt {
namespace {
// A local static is built on first use, so registration works from static initializers in other
// source files, whose order is not fixed.
std::map<AssetKind, DependentAssetLoader>& Loaders() {
  static std::map<AssetKind, DependentAssetLoader> loaders;
  return loaders;
}
}  // namespace

// Wraps the simpler loader so that the table holds one type; the cache argument is dropped.
// Registering a kind again replaces its loader.
bool RegisterAssetLoader(AssetKind kind, AssetLoader loader) {
  Loaders()[kind] = [loader = std::move(loader)](const std::filesystem::path& file, AssetCache&,
                                                 std::string& error) {
    return loader(file, error);
  };
  return true;
}

bool RegisterAssetLoader(AssetKind kind, DependentAssetLoader loader) {
  Loaders()[kind] = std::move(loader);
  return true;
}

// Looks for ".." anywhere in the text, so a plain file name such as "a..b.svg" is refused as well.
bool StaysInsideAssets(const std::string& path) {
  return path.find("..") == std::string::npos && !std::filesystem::path(path).is_absolute();
}

namespace {
// Why `file` cannot be read as an asset, or "" when it is a regular file. A named pipe or
// a device is said to be one (it is there, and opening it would block or never end).
std::string NotAFile(const std::filesystem::path& file) {
  std::error_code ec;
  // Follows symbolic links, so a link to a regular file counts as one. With the error code passed
  // in, a failure is reported through it instead of thrown.
  auto st = std::filesystem::status(file, ec);
  switch (st.type()) {
    case std::filesystem::file_type::regular:
      return {};
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
      return "file not found";
    case std::filesystem::file_type::directory:
      return "is a folder, not a file";
    case std::filesystem::file_type::fifo:
      return "is a named pipe, not a file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return "is a device, not a file";
    case std::filesystem::file_type::socket:
      return "is a socket, not a file";
    default:
      return ec ? "cannot be read: " + ec.message() : "is not a regular file";
  }
}
}  // namespace

AssetCache::AssetCache(World&) {}

void AssetCache::SetRoot(std::filesystem::path root) {
  // Keys are relative to the root, so after a change they would stand for other files. Assets
  // already handed out live on through their shared pointers.
  if (root != root_) cache_.clear();
  root_ = std::move(root);
}

bool AssetCache::Exists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(root_ / path, ec);
}

std::shared_ptr<Asset> AssetCache::Load(AssetKind kind, const std::string& path,
                                        std::string* error) {
  // The kind is part of the key because the typed Load casts without a check: one path asked for
  // as two kinds must not share an entry.
  auto key = std::make_pair(kind, path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string err;
  std::shared_ptr<Asset> asset;
  auto loader = Loaders().find(kind);
  if (loader == Loaders().end()) {
    err = "no loader for " + std::string(AssetKindName(kind)) + " assets";
  } else if (!StaysInsideAssets(path)) {
    err = "asset paths must stay inside the assets folder";
  } else if (!linkFree_ && !ResolvesInside(root_, root_ / path)) {
    // Checked before the file itself: a link to /dev/zero is refused for where it leads.
    err = "a symbolic link leads out of the assets folder";
  } else if (std::string what = NotAFile(root_ / path); !what.empty()) {
    err = what;
  } else {
    // The loader may re-enter Load and add entries to cache_, so no iterator into that map is held
    // across this call.
    asset = loader->second(root_ / path, *this, err);
    if (asset) asset->path = path;
  }
  if (!asset) {
    if (error) *error = path + ": " + (err.empty() ? "could not be read" : err);
    return nullptr;
  }
  cache_.emplace(key, asset);
  return asset;
}

}  // namespace pt
