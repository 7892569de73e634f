#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

class Log;

// Integer, float and string values under text keys, kept in a JSON file. Values set
// without a flush are readable at once and reach the file at the next flush; a flush
// writes a temporary file and renames it over the old one. A missing file reads as empty.
// A damaged one (cut short, not JSON, an entry that does not read) keeps every entry that
// reads; the file itself is moved aside to "<file>.bad" and a sound one written in its
// place, and `problem()` says what happened, for the player. A path that is a folder keeps
// the values in memory.
class Preferences {
  public:
    using Value = std::variant<int, float, std::string>;

    // An empty path keeps everything in memory.
    Preferences(std::filesystem::path file, Log& log);

    int get_int(std::string_view key, int fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string fallback = {}) const;
    bool has_key(std::string_view key) const;
    std::optional<Value> get(std::string_view key) const;

    void set_int(std::string_view key, int value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string value);
    void delete_key(std::string_view key);
    void delete_all();

    // Writes the values to the file. Returns false when it cannot; the first of a run of
    // failures is logged, the rest stay quiet until a write succeeds again.
    bool flush();
    // The folder's trouble has been told already (a start-up notice): failed writes log
    // nothing until one succeeds.
    void failure_told() { failure_told_ = true; }
    bool dirty() const { return dirty_; }
    int flush_count() const { return flush_count_; }
    const std::filesystem::path& file() const { return file_; }
    // What went wrong with the file when it was read, in words for the player; "" if nothing.
    const std::string& problem() const { return problem_; }

  private:
    void load();
    void keep_damaged_file(const std::string& damage);
    bool write();

    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    int flush_count_ = 0;
    bool failure_told_ = false;
    std::string problem_;
};

}  // namespace eng
