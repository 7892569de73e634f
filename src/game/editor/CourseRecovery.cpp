/*
 * Turns the course under edit into a small JSON envelope around its slot document, and back.
 * Reading goes from read_file, which bounds the size, to from_text, which checks the envelope's
 * fields before the course inside is parsed and costed. Refusals come back as an empty optional
 * with a reason rather than as exceptions. The file functions take their paths as arguments, so a
 * caller can point them elsewhere.
 */
#include "game/editor/CourseRecovery.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/DataFolder.h"
#include "game/model/CourceData.h"
#include "game/ui/CanvasDialogSave.h"

namespace game::recovery {

namespace {

// Written into each file and compared on reading; a file with another number is refused whole.
constexpr int kFormat = 1;
using json = nlohmann::json;

}  // namespace

std::filesystem::path file_path() {
    return CourceData::folder() / "recovery.json";
}

// Shares the folder of file_path(), so setting a file aside is a rename within one directory.
std::filesystem::path aside_path() {
    return CourceData::folder() / "recovery.json.bad";
}

std::string file_text(int slot, std::string_view name, bool changed, const CourseLists& course) {
    // The document goes in as one JSON string, not as nested objects, so from_text can hand
    // exactly this text to the document reader.
    const std::string document = CourceData::to_document(
        CourceData::from_lists(slot, course.commands, course.rails, course.cameras));
    const json j = {{"recovery", kFormat},
                    {"slot", slot},
                    {"name", std::string(name)},
                    {"changed", changed},
                    {"course", document}};
    // Names are the player's; a byte that is not UTF-8 must not stop the file being written.
    return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<Recovered> from_text(std::string_view text, std::string* why) {
    auto refuse = [why](std::string reason) -> std::optional<Recovered> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // With exceptions switched off, malformed text gives a discarded value, which the next line
    // refuses along with valid JSON that is no object.
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return refuse("it is not a recovery file");
    const auto field = [&j](const char* key, json::value_t type) -> const json* {
        const auto it = j.find(key);
        if (it == j.end()) return nullptr;
        // The parser stores 3 as unsigned but -1 as a signed integer, so a request for an integer
        // accepts both; other types must match exactly, and a mismatch counts as a missing field.
        if (it->type() != type &&
            !(type == json::value_t::number_integer && it->is_number_unsigned())) {
            return nullptr;
        }
        return &*it;
    };
    const json* format = field("recovery", json::value_t::number_integer);
    const json* slot = field("slot", json::value_t::number_integer);
    const json* name = field("name", json::value_t::string);
    const json* changed = field("changed", json::value_t::boolean);
    const json* course = field("course", json::value_t::string);
    if (!format || !slot || !name || !changed || !course) {
        return refuse("the recovery file is incomplete");
    }
    if (format->get<long long>() != kFormat) return refuse("the recovery file is of another kind");
    // Read wide and narrowed to int only after the range check; -1 is allowed because a course
    // never saved has no slot.
    const long long s = slot->get<long long>();
    if (s < -1 || s > CanvasDialogSave::EXPORT_SLOT) {
        return refuse("the recovery file names no slot of the game");
    }
    // `why` is passed on here and to the cost check, so the reason comes from the step that
    // refused.
    const std::optional<CourceData> data =
        CourceData::from_document(course->get_ref<const std::string&>(), why);
    if (!data) return std::nullopt;
    std::optional<LoadedCourse> lists = checked_course(*data, why);
    if (!lists) return std::nullopt;
    Recovered r;
    r.slot = static_cast<int>(s);
    r.name = name->get<std::string>();
    r.changed = changed->get<bool>();
    r.course = std::move(*lists);
    return r;
}

std::optional<Recovered> read_file(const std::filesystem::path& path, std::string* why) {
    std::error_code ec;
    // The size is asked for first, so an oversized file is turned down before any of it is loaded
    // into memory.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (why) *why = "the recovery file cannot be read";
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        if (why) *why = "the recovery file is too large";
        return std::nullopt;
    }
    std::string text;
    if (!eng::read_file(path, text)) {
        if (why) *why = "the recovery file cannot be read";
        return std::nullopt;
    }
    return from_text(text, why);
}

void write(const std::filesystem::path& path, std::string_view text) {
    eng::write_file_atomically(path, text);
}

// False means only that the file was not kept under `aside`; it may have been deleted instead.
bool set_aside(const std::filesystem::path& path, const std::filesystem::path& aside) {
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (!ec) return true;
    // Kept nowhere, it must not be offered again on every start.
    std::filesystem::remove(path, ec);
    return false;
}

void remove(const std::filesystem::path& path) {
    std::error_code ec;
    // The error code form does not throw, and its result is dropped: a file already absent is no
    // failure.
    std::filesystem::remove(path, ec);
}

}  // namespace game::recovery
