/*
 * Keeps typed settings in a map in memory and mirrors them to a JSON file. Construction loads the
 * file: a parser callback fills the map entry by entry, and damage found on the way moves the file
 * aside and writes a fresh one. Getters and setters touch only the map; changes raise the dirty
 * flag, and flush() passes the whole map through write(), which lowers the flag once the file has
 * been replaced. With an empty path nothing is saved, yet writing still reports success.
 */
#include "engine/platform/Preferences.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/log/Log.h"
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
    // The parser stores non-negative integers as unsigned and negative ones as signed. 2^40
    // therefore enters this branch, exceeds 2147483647 and falls through to the throw, while -5
    // takes the second branch. 1e30 is a float and matches neither.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(kMax))
            return static_cast<int>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        if (i >= kMin && i <= kMax) return static_cast<int>(i);
    }
    throw std::runtime_error("bad integer " + v.dump());
}

float float_from_json(const nlohmann::json& v);

// Turns {"type": "int", "value": 5} into the int 5. A missing member or an unknown type name
// throws, and load() relies on that to drop the entry.
Preferences::Value value_from_entry(const nlohmann::json& entry) {
    const std::string type = entry.at("type").get<std::string>();
    const auto& v = entry.at("value");
    if (type == kInt) return int_from_json(v);
    if (type == kFloat) return float_from_json(v);
    if (type == kString) return v.get<std::string>();
    throw std::runtime_error("unknown type " + type);
}

// Undoes float_to_json: the three marker strings become their special values again, and other text
// throws.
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
    std::error_code ec;
    if (std::filesystem::is_directory(file_, ec)) {
        problem_ = "Settings cannot be saved: " + file_.string() +
                   " is a folder. Changes last until the game ends.";
        log_.error(problem_);
        // With the path cleared, later calls of write() return early, as for a store that was
        // memory-only from the start.
        file_.clear();
        return;
    }
    std::string text;
    // A missing file is normal on a first start, so the map stays empty and problem() stays blank.
    if (!read_file(file_, text)) return;

    // Entries are taken as the parser completes them, so a file cut short or broken further
    // on still gives back every entry before the damage; an entry that does not read costs
    // that key only.
    std::string damage;
    int dropped = 0;
    bool top_is_object = false;
    std::string key;
    auto take = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (depth == 0 && event == Event::object_start) top_is_object = true;
        // Keys of the top object and the ends of their values arrive at depth 1, while the "type"
        // and "value" members inside an entry arrive at depth 2 and are passed over. Elements of a
        // top-level array also come at depth 1, hence the second test.
        if (depth != 1 || !top_is_object) return true;
        if (event == Event::key) {
            key = parsed.get<std::string>();
        } else if (event == Event::value || event == Event::object_end ||
                   event == Event::array_end) {
            try {
                values_[key] = value_from_entry(parsed);
            } catch (const std::exception&) {
                // When a key appears twice, the later entry decides: a bad second one also removes
                // the value read from the first.
                values_.erase(key);
                ++dropped;
            }
        }
        // True tells the parser to keep the element. Discarding members would leave an entry
        // incomplete by the time its object_end arrives here.
        return true;
    };
    try {
        // A syntax error throws only after `take` has stored the entries before it, so values_
        // keeps them.
        const nlohmann::json doc = nlohmann::json::parse(text, take);
        if (!doc.is_object()) damage = "it holds no settings";
    } catch (const std::exception&) {
        damage = text.empty() ? std::string("it is empty")
                              : std::string("it is cut short or not a settings file");
    }
    // Dropped entries are counted in the message only when the structure itself was sound.
    if (damage.empty() && dropped > 0) {
        damage =
            std::to_string(dropped) + (dropped == 1 ? " value does" : " values do") + " not read";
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
        // Returning before write() leaves the damaged file in place during loading, since no copy
        // of it was set aside.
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

// The stored type must match exactly: a key set with set_float gives the fallback here, even if
// its value is 1.0. The other typed getters follow the same rule.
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

// Setters raise the dirty flag without comparing, so storing the same value again also counts as a
// change.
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
    // Deleting an unknown key changes nothing and leaves the flag alone, unlike delete_all(),
    // which raises it even on an empty map.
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
    // Counts attempts, including failed and memory-only ones. The repair in keep_damaged_file()
    // calls write() directly and is not counted.
    ++flush_count_;
    return write();
}

bool Preferences::write() {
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
        // Inside the try, so a folder that cannot be created is reported like a failed write
        // instead of throwing to the caller.
        ensure_dir(file_.parent_path());
        // A string cut inside a UTF-8 sequence must not stop every later save.
        write_file_atomically(
            file_, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
        // Reached only once the new file is in place. After a failure dirty_ keeps its value, so
        // unsaved changes still show and a later flush can retry them.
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
