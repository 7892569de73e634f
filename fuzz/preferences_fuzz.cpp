// The preferences file, a JSON document the player (or a broken disk) may have changed.
//
// Properties: any file opens; a damaged one (with a warning) is set aside as "<file>.bad"
// holding its bytes, and the player is told (`problem()`); the values read from a sound
// file are what the file says for integers and strings;
// a flush writes a file that reads back to the same values without a warning, and a second
// flush writes the same bytes.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"

namespace {

using eng::Preferences;

bool same(const std::optional<Preferences::Value>& a, const std::optional<Preferences::Value>& b) {
    if (!a || !b) return !a && !b;
    if (a->index() != b->index()) return false;
    if (const float* f = std::get_if<float>(&*a)) return fuzz::same(*f, std::get<float>(*b));
    return *a == *b;
}

std::string contents(const std::filesystem::path& file) {
    std::string text;
    eng::read_file(file, text);
    return text;
}

// The keys the file names, as the JSON library sees them; none when it is not an object.
std::vector<std::string> keys_of(std::string_view text) {
    std::vector<std::string> keys;
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return keys;
    for (const auto& [key, entry] : doc.items()) keys.push_back(key);
    return keys;
}

// What the file says an entry holds, for the types whose reading is exact.
void check_entry(const Preferences& prefs, const std::string& key, const nlohmann::json& entry) {
    const std::optional<Preferences::Value> got = prefs.get(key);
    if (!got || !entry.is_object()) return;
    const auto& value = entry.at("value");
    if (const int* i = std::get_if<int>(&*got)) {
        FUZZ_CHECK(value.is_number_integer() && value.get<int64_t>() == *i,
                   key + " reads as " + std::to_string(*i) + " from " + value.dump());
    } else if (const std::string* s = std::get_if<std::string>(&*got)) {
        FUZZ_CHECK(value.is_string() && value.get<std::string>() == *s, key);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::scratch_dir() / "prefs.json";
    const std::string_view text = fuzz::as_text(data, size);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    eng::Log log;
    log.set_echo(false);
    Preferences prefs(file, log);
    const std::vector<std::string> keys = keys_of(text);
    if (log.count(eng::LogLevel::Warning) > 0) {
        FUZZ_CHECK(!prefs.problem().empty(), "a damaged file without a word to the player");
        FUZZ_CHECK(contents(file.string() + ".bad") == text, "the damaged file is not kept aside");
    } else if (!keys.empty()) {
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const std::string& key : keys) check_entry(prefs, key, doc.at(key));
    }

    prefs.set_int("fuzz_marker", 1);  // something to flush even for an empty file
    FUZZ_CHECK(prefs.flush(), "flush");
    const std::string written = contents(file);

    eng::Log log2;
    log2.set_echo(false);
    Preferences reread(file, log2);
    FUZZ_CHECK(log2.count(eng::LogLevel::Warning) == 0, "a flushed file is unreadable");
    for (const std::string& key : keys) {
        FUZZ_CHECK(same(prefs.get(key), reread.get(key)), key + " changes in the file");
    }
    FUZZ_CHECK(reread.get_int("fuzz_marker") == 1, "marker");
    reread.set_int("fuzz_marker", 1);
    FUZZ_CHECK(reread.flush(), "second flush");
    FUZZ_CHECK(contents(file) == written, "a second flush writes other bytes");
    return 0;
}
