/*
 * LogInfo and LogError both go through Write, which hands the line to the single process-wide
 * sink, or to stderr when none is set. LogCapture installs a sink that fills its own list and puts
 * the previous one back on destruction. Nested captures must therefore end in reverse order.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace pt {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
void Write(LogLevel level, std::string_view line) {
  if (Sink()) {
    Sink()(level, line);
    return;
  }
  // A string_view need not end in a null, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "",
               static_cast<int>(line.size()), line.data());
}
}  // namespace

void LogInfo(std::string_view line) { Write(LogLevel::Info, line); }
void LogError(std::string_view line) { Write(LogLevel::Error, line); }

LogSink SetLogSink(LogSink sink) {
  LogSink old = std::move(Sink());
  Sink() = std::move(sink);
  return old;
}

LogCapture::LogCapture() {
  previous_ = SetLogSink([this](LogLevel l, std::string_view s) {
    lines_.push_back({l, std::string(s)});
  });
}
LogCapture::~LogCapture() { SetLogSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}
bool LogCapture::ContainsError(std::string_view part) const {
  for (auto& l : lines_)
    if (l.level == LogLevel::Error && l.text.find(part) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(std::string_view exact) const {
  int n = 0;
  for (auto& l : lines_) n += l.text == exact;
  return n;
}

}  // namespace pt
