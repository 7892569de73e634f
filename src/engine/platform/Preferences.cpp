#include "engine/platform/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace eng {

namespace {
// Each value is stored with its type so that an integer 1 and a float 1 stay apart.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// JSON has no NaN or infinities; left to the library they would be written as null, and
// the next start would find the whole file unreadable.
nlohmann::json float_to_json(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "INF" : "-INF";
    return f;
}

// A hand-edited 1e30 or 2^40 must not become whatever a conversion makes of it.
int int_from_json(const nlohmann::json& v) {
    constexpr int64_t kMin = std::numeric_limits<int>::min();
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(kMax))
            return static_cast<int>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i >= kMin && i <= kMax) return static_cast<int>(i);
    }
    throw std::runtime_error("bad integer " + v.dump());
}

float float_from_json(const nlohmann::json& v) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "INF") return std::numeric_limits<float>::infinity();
        if (s == "-INF") return -std::numeric_limits<float>::infinity();
        throw std::runtime_error("bad float " + s);
    }
    return v.get<float>();
}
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
                values_[key] = int_from_json(v);
            } else if (type == kFloat) {
                values_[key] = float_from_json(v);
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
            entry = {{"type", kFloat}, {"value", float_to_json(*f)}};
        } else {
            entry = {{"type", kString}, {"value", std::get<std::string>(value)}};
        }
        doc[key] = entry;
    }
    try {
        ensure_dir(file_.parent_path());
        // A string cut inside a UTF-8 sequence must not stop every later save.
        write_file_atomically(
            file_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        dirty_ = false;
        return true;
    } catch (const std::exception& e) {
        log_.error(std::string("cannot save preferences: ") + e.what());
        return false;
    }
}

}  // namespace eng
