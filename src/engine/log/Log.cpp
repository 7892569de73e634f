#include "engine/log/Log.h"

#include <cstdio>

namespace eng {

namespace {
// Per thread, so that an engine run on a worker (the editor's course check) logs to its own
// log and leaves the frame thread's engine its log.
thread_local Log g_fallback_log;
thread_local Log* g_current_log = nullptr;

const char* level_name(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
    if (entries_.size() >= kMaxEntries) {
        entries_.erase(entries_.begin(), entries_.begin() + kMaxEntries / 2);
    }
    entries_.push_back({level, std::string(text)});
    if (echo_ && level >= min_echo_) {
        std::fprintf(stderr, "[%s] %.*s\n", level_name(level), static_cast<int>(text.size()),
                     text.data());
    }
}

bool Log::contains(LogLevel level, std::string_view needle) const {
    for (const auto& e : entries_) {
        if (e.level == level && e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

int Log::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level ? 1 : 0;
    return n;
}

Log& log() {
    return g_current_log ? *g_current_log : g_fallback_log;
}
void set_current_log(Log* log) {
    g_current_log = log;
}

}  // namespace eng
