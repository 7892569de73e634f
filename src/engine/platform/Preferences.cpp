#include "engine/platform/Preferences.h"

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesText.h"

namespace eng {

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    load();
}

void Preferences::load() {
    if (file_.empty()) return;
    std::string text;
    const ReadResult read = read_file(file_, text, kMaxPreferencesBytes);
    if (read.status == ReadStatus::Missing) return;
    if (read.status == ReadStatus::Folder || read.status == ReadStatus::NotAFile) {
        // Nothing we could write would take its place, and reading a pipe or a device
        // could wait for ever.
        const std::string what =
            read.status == ReadStatus::Folder ? "a folder" : "not an ordinary file";
        problem_ = "Settings cannot be saved: " + file_.string() + " is " + what +
                   ". Changes last until the game ends.";
        log_.error(problem_);
        file_.clear();
        return;
    }
    if (read.status == ReadStatus::TooLarge) {
        keep_damaged_file(read.reason);
        return;
    }
    if (!read) return;

    PreferencesText found = read_preferences_text(text);
    values_ = std::move(found.values);
    std::string damage = std::move(found.damage);
    const int dropped = found.dropped;
    if (dropped > 0) {
        const std::string lost =
            std::to_string(dropped) + (dropped == 1 ? " value does" : " values do") + " not read";
        damage = damage.empty() ? lost : damage + "; " + lost;
    }
    if (!damage.empty()) keep_damaged_file(damage);
}

void Preferences::keep_damaged_file(const std::string& damage) {
    const std::filesystem::path aside = file_.string() + ".bad";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    const std::string kept = std::to_string(values_.size()) +
                             (values_.size() == 1 ? " setting was" : " settings were") + " kept";
    if (ec) {
        problem_ = "The settings file " + file_.string() + " is damaged (" + damage + "); " + kept +
                   ", and it cannot be set aside: " + ec.message() + ".";
        log_.warning(problem_);
        return;
    }
    problem_ = "The settings file was damaged (" + damage + "); " + kept + ". The old file is " +
               aside.string() + ".";
    log_.warning(problem_);
    // The values that read go back into a sound file at once, so the next start finds them
    // even if this run never saves again.
    write();
}

std::optional<Preferences::Value> Preferences::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int Preferences::get_int(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Preferences::get_float(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Preferences::get_string(std::string_view key, std::string fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

bool Preferences::has_key(std::string_view key) const {
    return values_.count(key) > 0;
}

void Preferences::set_int(std::string_view key, int value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}
void Preferences::set_float(std::string_view key, float value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}
void Preferences::set_string(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
    dirty_ = true;
}
void Preferences::delete_key(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}
void Preferences::delete_all() {
    values_.clear();
    dirty_ = true;
}

bool Preferences::flush() {
    ++flush_count_;
    return write();
}

bool Preferences::write() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    try {
        ensure_dir(file_.parent_path());
        write_file_atomically(file_, write_preferences_text(values_));
        dirty_ = false;
        failure_told_ = false;
        return true;
    } catch (const std::exception& e) {
        if (!failure_told_) log_.error(std::string("cannot save preferences: ") + e.what());
        failure_told_ = true;
        return false;
    }
}

}  // namespace eng
