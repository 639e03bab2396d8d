// The platform log: information and error lines. Lines go to stderr unless a sink is
// installed; the simulator prints them in its output and tests capture them with LogCapture.
//   pt::LogInfo("Object Selected ");   pt::LogError("scene.json: ...");
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pt {

enum class LogLevel { Info, Error };

void LogInfo(std::string_view line);
void LogError(std::string_view line);

/// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
LogSink SetLogSink(LogSink sink);

/// Captures every line while it lives (for tests); restores the previous sink after.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  /// True when some line contains `part` (at the given level, if one is given).
  bool Contains(std::string_view part) const;
  bool ContainsError(std::string_view part) const;
  int Count(std::string_view exact) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink previous_;
};

}  // namespace pt
