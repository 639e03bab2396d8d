#include "platform/prefs/preferences.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/assets/safe_file.h"
#include "platform/core/log.h"
#include "platform/scenes/scene_json.h"

namespace pt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Real seconds between two writes of the file: a value set every frame (a clock's count)
// rewrites it only this often, so that a phone's storage is not worn by it.
constexpr double kSaveInterval = 5.0;

std::string Errno(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A temporary name of this writer's own: two processes (two windows of the game) saving
// one file at once must not write into the same temporary file. The name carries the
// writer's process id, so that a later start can tell a write that died with its process.
std::string TempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// Whether the temporary file `name` ("<file>.tmp.<pid>.<n>") may belong to a write going on
// now: its process is alive and holds the file's lock (a writer locks its file while it
// writes; a process id reused by another program holds no lock on it).
bool MayBeWriting(const fs::path& file, const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() + 1 || name[prefix.size()] != '.') return false;
  long pid = std::strtol(name.c_str() + prefix.size() + 1, nullptr, 10);
  if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return false;
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

// Writes `text` to `path` so that the file is either the old one or the new one, whole.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
  std::string tmp = TempName(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot create", tmp);
    return false;
  }
  // Held until the file is renamed and closed: another window starting meanwhile sees that
  // this write is alive and leaves its file alone.
  ::flock(fd, LOCK_EX);
  const char* p = text.data();
  size_t left = text.size();
  bool ok = true;
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Errno("cannot write", tmp);
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) {
    error = Errno("cannot sync", tmp);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Errno("cannot close", tmp);
    ok = false;
  }
  if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = Errno("cannot rename over", path);
    ok = false;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself is only durable once the folder's entry is synced.
  fs::path dir = fs::path(path).parent_path();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

const char* JsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "a number";
  }
}

// Keys are written as JSON strings, which must be UTF-8 (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF).
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3, cp = c & 0x07;
    } else {
      return false;
    }
    if (i + n >= s.size()) return false;  // cut off
    for (size_t k = 1; k <= n; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += n + 1;
  }
  return true;
}

bool KeyUsable(std::string_view key) {
  if (IsUtf8(key)) return true;
  std::string shown;
  for (unsigned char c : key) {
    static const char* hex = "0123456789ABCDEF";
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      shown += "\\x";
      shown += hex[c >> 4];
      shown += hex[c & 15];
    }
  }
  LogError("Preferences: the key \"" + shown + "\" was not stored: it is not UTF-8 text.");
  return false;
}

// The preferences are a handful of numbers; a file larger than this is not ours.
constexpr size_t kMaxFileBytes = 1 << 20;

}  // namespace

Preferences::Preferences(World& world) : world_(&world) {
  world.AddPhaseHook(Phase::End, [this] { SaveIfDue(); });
  // A game sent to the background may be closed without warning: keep what was set.
  world.AddPauseHook([this](bool paused) {
    if (paused && dirty_) Save();
  });
}

Preferences::~Preferences() {
  if (dirty_) Save();
}

void Preferences::SetFile(std::string path) {
  if (dirty_) Save();
  path_ = std::move(path);
  values_.clear();
  dirty_ = false;
  lastSaveFailed_ = false;
  if (!path_.empty()) Load();
}

void Preferences::Load() {
  std::error_code ec;
  // Leftover temporary files are writes that never finished; the file itself is whole.
  fs::path self(path_);
  std::string prefix = self.filename().string() + ".tmp";
  fs::path dir = self.parent_path().empty() ? fs::path(".") : self.parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    std::error_code e2;
    if (!it->is_regular_file(e2) || MayBeWriting(it->path(), name, prefix)) continue;
    fs::remove(it->path(), e2);
    if (!e2) LogInfo("Preferences: removed the unfinished write " + it->path().string());
  }
  ec.clear();
  if (!fs::exists(fs::symlink_status(path_, ec)) && !fs::exists(path_, ec)) return;

  std::string fault, text, readError;
  if (!ReadRegularFile(path_, kMaxFileBytes, text, readError)) fault = readError;
  std::map<std::string, Value, std::less<>> loaded;
  Json doc;
  // Refused as scene files are: a key written twice would let one value win unnoticed.
  if (std::string why; fault.empty() && !ParseStrictJson(text, doc, why, {.comments = false}))
    fault = "not valid JSON (" + why + ")";
  if (!fault.empty()) {
  } else if (!doc.is_object()) {
    fault = std::string("the top level is ") + JsonTypeName(doc) + ", expected an object";
  } else {
    for (auto& [key, v] : doc.items()) {
      if (v.is_number_integer()) {
        auto n = v.get<int64_t>();
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) {
          n = INT64_MAX;
        }
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
          fault = "key \"" + key + "\" holds " + v.dump() + ", outside the integer range";
          break;
        }
        loaded[key] = static_cast<int>(n);
      } else if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(static_cast<float>(d))) {
          fault = "key \"" + key + "\" holds " + v.dump() + ", outside the float range";
          break;
        }
        loaded[key] = static_cast<float>(d);
      } else {
        fault = "key \"" + key + "\" holds " + JsonTypeName(v) + ", expected an integer or a float";
        break;
      }
    }
  }
  if (fault.empty()) {
    values_ = std::move(loaded);
    return;
  }
  std::string aside = path_ + ".corrupt";
  fs::rename(path_, aside, ec);
  if (ec) {
    LogError("Preferences: " + path_ + ": " + fault + "; could not keep it aside (" + ec.message() +
             "); starting with defaults.");
    return;
  }
  LogError("Preferences: " + path_ + ": " + fault + "; kept aside as " + aside +
           ", starting with defaults.");
}

int Preferences::GetInt(std::string_view key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Preferences::GetFloat(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

void Preferences::SetInt(std::string_view key, int value) {
  if (!KeyUsable(key)) return;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  if (it != values_.end())
    it->second = Value(value);
  else
    values_.emplace(std::string(key), Value(value));
  Changed(key);
}

void Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("Preferences: \"" + std::string(key) + "\" was not stored: " + std::to_string(value) +
             " is not a finite number.");
    return;
  }
  if (!KeyUsable(key)) return;
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  if (it != values_.end())
    it->second = Value(value);
  else
    values_.emplace(std::string(key), Value(value));
  Changed(key);
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed(key);
}

void Preferences::DeleteAll() {
  values_.clear();
  Changed({});
}

void Preferences::Changed(std::string_view key) {
  dirty_ = true;
  // A key that has not changed lately (a choice: a sound toggle, a consent) is written at
  // the end of its frame; only a value that keeps changing waits for the interval.
  if (key.empty() || !recent_.contains(key)) fresh_ = true;
  // Looked up first: a key set every frame is already there, and emplace would build (and
  // free) its string and node each time.
  if (!key.empty() && !changed_.contains(key)) changed_.emplace(key);
  if (!world_) Save();
}

void Preferences::SaveIfDue() {
  if (!dirty_) return;
  double now = world_->time().unscaledTime;
  bool due = now >= nextSaveAt_;
  if (!due && !fresh_) return;
  if (!Save()) return;
  if (due) {
    // What changed during the last interval is still changing: it waits for the next.
    recent_ = std::move(changed_);
    nextSaveAt_ = now + kSaveInterval;
  } else {
    recent_.merge(changed_);
  }
  changed_.clear();
  fresh_ = false;
}

bool Preferences::Save() {
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  Json doc = Json::object();
  for (auto& [key, v] : values_) {
    if (const int* i = std::get_if<int>(&v)) {
      doc[key] = *i;
    } else {
      doc[key] = static_cast<double>(std::get<float>(v));
    }
  }
  std::string error;
  // Keys are checked when set; replacing stays as a guard so that a save can never throw.
  std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (!WriteAtomically(path_, text, error)) {
    // One line per run of failures: a full disk would otherwise log once a second.
    if (!lastSaveFailed_) LogError("Preferences: " + error + "; the old file is kept.");
    lastSaveFailed_ = true;
    return false;
  }
  dirty_ = false;
  lastSaveFailed_ = false;
  return true;
}

}  // namespace pt
