// Reading the game's data files without trusting them: only regular files are opened (a
// named pipe would block, a device such as /dev/zero would never end), up to a size limit,
// and a path from the data that goes through a symbolic link must still end up inside the
// assets folder.
//   std::string text, error;
//   if (!ReadRegularFile(file, kMaxDataFileBytes, text, error)) Fail(file + ": " + error);
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace pt {

/// The largest scene or template file read (documented in docs/scene-format.md): room
/// enough for a scene of the most objects the loader takes.
inline constexpr size_t kMaxDataFileBytes = size_t{64} << 20;

/// Reads the whole of `file` into `out` when it is a regular file of at most `maxBytes`.
/// Otherwise false, with `error` saying why ("is a folder, not a file", "is larger than
/// ..."), without the path.
bool ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& out,
                     std::string& error);

/// True when `file`, with every symbolic link on its way resolved, lies inside `root` (also
/// resolved). A file that does not exist is judged by the part of its path that does.
bool ResolvesInside(const std::filesystem::path& root, const std::filesystem::path& file);

}  // namespace pt
