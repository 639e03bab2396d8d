#include "platform/prefs/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace pt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr double kSaveInterval = 1.0;  // real seconds between two writes of the file

std::string Errno(const char* what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// Writes `text` to `path` so that the file is either the old one or the new one, whole.
bool WriteAtomically(const std::string& path, const std::string& text, std::string& error) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot create", tmp);
    return false;
  }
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

}  // namespace

Preferences::Preferences(World& world) : world_(&world) {
  world.AddPhaseHook(Phase::End, [this] { SaveIfDue(); });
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
  // A leftover temporary file is a write that never finished; the file itself is whole.
  fs::path tmp = path_ + ".tmp";
  if (fs::exists(tmp, ec)) {
    fs::remove(tmp, ec);
    LogInfo("Preferences: removed the unfinished write " + tmp.string());
  }
  if (!fs::exists(path_, ec)) return;

  std::ifstream in;
  if (fs::is_regular_file(path_, ec)) in.open(path_, std::ios::binary);
  std::stringstream buf;
  if (in.is_open()) buf << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    LogError("Preferences: " + path_ + ": cannot be read; starting with defaults.");
    return;
  }

  std::string fault;
  std::map<std::string, Value, std::less<>> loaded;
  Json doc;
  try {
    doc = Json::parse(buf.str());
  } catch (const Json::parse_error& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."
    std::string what = e.what();
    size_t at = what.find("] ");
    fault = "not valid JSON (" + (at == std::string::npos ? what : what.substr(at + 2)) + ")";
  }
  if (fault.empty() && !doc.is_object()) {
    fault = std::string("the top level is ") + JsonTypeName(doc) + ", expected an object";
  } else if (fault.empty()) {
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
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(std::string(key), Value(value));
  Changed();
}

void Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("Preferences: \"" + std::string(key) + "\" was not stored: " + std::to_string(value) +
             " is not a finite number.");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(std::string(key), Value(value));
  Changed();
}

bool Preferences::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void Preferences::DeleteAll() {
  values_.clear();
  Changed();
}

void Preferences::Changed() {
  dirty_ = true;
  if (!world_) Save();
}

void Preferences::SaveIfDue() {
  if (!dirty_ || world_->time().unscaledTime < nextSaveAt_) return;
  Save();
  nextSaveAt_ = world_->time().unscaledTime + kSaveInterval;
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
  if (!WriteAtomically(path_, doc.dump(2) + "\n", error)) {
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
