#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log. Writes to stderr unless told to be quiet; keeps the recent entries so
// tests can ask what was warned about.
class Log {
  public:
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    void set_echo(bool echo) { echo_ = echo; }
    void set_min_echo_level(LogLevel level) { min_echo_ = level; }
    const std::vector<LogEntry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }
    // True when some entry of `level` contains `needle`.
    bool contains(LogLevel level, std::string_view needle) const;
    int count(LogLevel level) const;

  private:
    static constexpr size_t kMaxEntries = 2000;
    std::vector<LogEntry> entries_;
    bool echo_ = true;
    LogLevel min_echo_ = LogLevel::Info;
};

// The log of the engine that is running on this thread; a quiet fallback log when none is.
Log& log();
void set_current_log(Log* log);

}  // namespace eng
