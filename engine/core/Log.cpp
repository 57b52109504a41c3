/*
 * Passes each log line to the one installed sink, or to stderr while that sink is empty, and
 * counts error lines either way.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace yolka {
namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
size_t errorLines = 0;
}  // namespace

size_t errorLineCount() {
  return errorLines;
}

void logLine(LogLevel level, std::string_view text) {
  if (level == LogLevel::Error) ++errorLines;
  if (auto& s = sink()) {
    s(level, text);
    return;
  }
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // The view may lack a terminating null, so its length is passed as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogSink setLogSink(LogSink s) {
  LogSink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

LogCapture::LogCapture() {
  previous_ = setLogSink([this](LogLevel, std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
    ++lines_;
  });
}

LogCapture::~LogCapture() {
  // Nested captures must end in reverse order of creation, or a stale sink returns.
  setLogSink(std::move(previous_));
}

}  // namespace yolka
