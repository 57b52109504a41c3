#pragma once
// One log for the whole process. Lines go to stderr unless a sink is installed
// (tests capture lines to assert on them).

#include <functional>
#include <string>
#include <string_view>

namespace yolka {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel, std::string_view)>;

void logLine(LogLevel level, std::string_view text);
inline void logInfo(std::string_view text) {
  logLine(LogLevel::Info, text);
}
inline void logWarning(std::string_view text) {
  logLine(LogLevel::Warning, text);
}
inline void logError(std::string_view text) {
  logLine(LogLevel::Error, text);
}

// Error lines written since the process started, whatever the sink (a --strict run fails on any).
size_t errorLineCount();

// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Collects log lines for as long as it lives (restores the previous sink after).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& text() const { return text_; }
  int lines() const { return lines_; }
  bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
  void clear() {
    text_.clear();
    lines_ = 0;
  }

 private:
  LogSink previous_;
  std::string text_;
  int lines_ = 0;
};

}  // namespace yolka
