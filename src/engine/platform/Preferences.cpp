#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace eng {

namespace {
// Each value is stored with its type so that an integer 1 and a float 1 stay apart.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";
}  // namespace

Preferences::Preferences(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {
    load();
}

void Preferences::load() {
    if (file_.empty()) return;
    std::string text;
    if (!read_file(file_, text)) return;
    try {
        const auto doc = nlohmann::json::parse(text);
        if (!doc.is_object()) throw std::runtime_error("not an object");
        for (const auto& [key, entry] : doc.items()) {
            const std::string type = entry.at("type").get<std::string>();
            const auto& v = entry.at("value");
            if (type == kInt) {
                values_[key] = v.get<int>();
            } else if (type == kFloat) {
                values_[key] = v.get<float>();
            } else if (type == kString) {
                values_[key] = v.get<std::string>();
            }
        }
    } catch (const std::exception& e) {
        values_.clear();
        log_.warning("preferences file " + file_.string() + " is unreadable, starting empty (" +
                     e.what() + ")");
    }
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

bool Preferences::has_key(std::string_view key) const { return values_.count(key) > 0; }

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
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        nlohmann::json entry;
        if (auto* i = std::get_if<int>(&value)) {
            entry = {{"type", kInt}, {"value", *i}};
        } else if (auto* f = std::get_if<float>(&value)) {
            entry = {{"type", kFloat}, {"value", *f}};
        } else {
            entry = {{"type", kString}, {"value", std::get<std::string>(value)}};
        }
        doc[key] = entry;
    }
    try {
        ensure_dir(file_.parent_path());
        write_file_atomically(file_, doc.dump(2) + "\n");
        dirty_ = false;
        return true;
    } catch (const std::exception& e) {
        log_.error(std::string("cannot save preferences: ") + e.what());
        return false;
    }
}

}  // namespace eng
