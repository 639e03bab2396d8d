// Preferences: integers and floats by string key, kept across runs in one JSON file in the
// user's data folder (the backend names it with SetFile; without a file they live in
// memory only). Reads never fail: a key that was never written gives the caller's default.
//   Preferences& prefs = world.Get<Preferences>();
//   prefs.SetFile(dataFolder + "prefs.json");     // backend, once at start-up
//   if (prefs.GetInt("Music") == 1) ...;  prefs.SetInt("Music", 0);
// Every write of the file is atomic: a temporary file of the writer's own (two windows of the
// game may share the file) is written, synced and renamed over the old one, so a crash
// mid-write leaves the old file whole; the temporary file of a writer that died is removed
// at the next load, once its process is gone or holds no lock on it. A damaged file of any
// kind (not JSON, a key written twice, wrong types, numbers out of range, a folder or a pipe
// in its place, over 1 MiB) is moved aside as
// "<file>.corrupt", one error line names it and the fault, and play goes on with defaults.
// Keys are UTF-8 text: another key is refused with an error line. Changes are written at the end of
// the frame they were made in; a value that keeps changing (a clock's count, set every frame)
// rewrites the file at most once every five seconds, not every frame. Everything pending is
// written whenever the app is paused (World::SetAppPaused), and when the preferences are
// saved explicitly or destroyed (at quit).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/scene/world.h"

namespace pt {

class Preferences final : public Service {
 public:
  /// Memory only until SetFile; without a world every change is written at once.
  Preferences() = default;
  /// As a world service: pending changes are written in the world's end phase.
  explicit Preferences(World& world);
  /// Writes pending changes.
  ~Preferences() override;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// Binds the store to `path` and loads it, replacing the values in memory. An empty path
  /// keeps the values in memory only. A missing file is an empty store.
  void SetFile(std::string path);
  const std::string& file() const { return path_; }

  /// The stored integer, or `def` when the key is missing or holds a float.
  int GetInt(std::string_view key, int def = 0) const;
  void SetInt(std::string_view key, int value);
  /// The stored float, or `def` when the key is missing or holds an integer.
  float GetFloat(std::string_view key, float def = 0) const;
  /// Not-a-number and infinities cannot be stored: refused with an error line.
  void SetFloat(std::string_view key, float value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes pending changes now. False when the write failed (logged; the old file stays
  /// and the changes stay pending).
  bool Save();
  bool pending() const { return dirty_; }

 private:
  using Value = std::variant<int, float>;
  void Load();
  void Changed(std::string_view key);  // an empty key: every key
  void SaveIfDue();

  World* world_ = nullptr;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool lastSaveFailed_ = false;
  double nextSaveAt_ = 0;  // unscaled world time before which a changing value waits
  std::set<std::string, std::less<>> recent_;   // keys that changed during the last interval
  std::set<std::string, std::less<>> changed_;  // keys changed since the last write
  bool fresh_ = false;  // a key outside recent_ changed: written at the frame's end
};

}  // namespace pt
