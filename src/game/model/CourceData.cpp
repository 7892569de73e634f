/*
 * Keeps courses as one XML file per slot and converts between the builder's lists and the stored
 * record. Saving runs from_lists, then Seialize, which has stored_document make and check the text
 * before it is written. Loading runs Deserialize and read_document into from_document, and
 * getCommanList and getVertexList then make lists from the record. The paths are built on one
 * folder shared by the whole process, so set_folder has to come before the first save or load.
 */
#include "game/model/CourceData.h"

#include <system_error>

#include "engine/math/NumberText.h"
#include "engine/platform/DataFolder.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The folder lives inside the function so that it exists at the first call, even one made while
// other globals are still being initialised.
fs::path& folder_path() {
    static fs::path folder = ".";
    return folder;
}

std::string slot_name(int slot) {
    return "slot" + std::to_string(slot);
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

std::string SerializableVector3::ToString() const {
    return "[" + eng::format_general(x) + ", " + eng::format_general(y) + ", " +
           eng::format_general(z) + "]";
}

// The arrays are shared with the source command, so a later change to their values shows on both
// sides.
RailCommandSerializable::RailCommandSerializable(const RailCommand& c)
    : type(c.type), point(c.point), param1(c.param1), param2(c.param2) {}

RailCommandPtr RailCommandSerializable::ToRailCommand() const {
    auto c = std::make_shared<RailCommand>();
    c->type = type;
    c->point = point;
    c->param1 = param1;
    c->param2 = param2;
    return c;
}

RailVertexSerializable::RailVertexSerializable(const RailVertex& v)
    : type(v.type),
      point(v.point),
      bezier_f(v.bezier_f),
      bezier_r(v.bezier_r),
      bank(v.bank),
      up(v.up),
      degree(v.degree),
      index(v.index) {}

RailVertexPtr RailVertexSerializable::ToRailVertex() const {
    auto v = std::make_shared<RailVertex>();
    v->type = type;
    v->point = point;
    v->bezier_f = bezier_f;
    v->bezier_r = bezier_r;
    v->bank = bank;
    v->up = up;
    v->degree = degree;
    v->index = index;
    return v;
}

void CourceData::set_folder(fs::path folder) {
    folder_path() = std::move(folder);
}
const fs::path& CourceData::folder() {
    return folder_path();
}
fs::path CourceData::slot_path(int slot) {
    return folder() / (slot_name(slot) + ".xml");
}
fs::path CourceData::thumbnail_path(int slot) {
    return folder() / (slot_name(slot) + ".jpg");
}

bool CourceData::save(int slot, const RailCommandList& cmd, const RailVertexLists& vert_list,
                      const RailCameraList& cam_list) {
    const CourceData data = from_lists(slot, cmd, vert_list, cam_list);
    // from_lists always sets the name, so the dereference holds.
    Seialize(*data.name, data);
    return true;
}

// The list entries are dereferenced unchecked, so none of the pointers may be null.
CourceData CourceData::from_lists(int slot, const RailCommandList& cmd,
                                  const RailVertexLists& vert_list,
                                  const RailCameraList& cam_list) {
    CourceData data;
    data.version = current_version;
    data.name = slot_name(slot);

    // The list is created even for a course without commands: an absent list would make
    // from_document refuse the document, an empty one does not.
    auto& commands = data.rail_command.emplace();
    commands.reserve(cmd.size());
    for (const RailCommandPtr& c : cmd) commands.emplace_back(*c);

    auto& rails = data.rail_vertex_list_str.emplace();
    rails.reserve(vert_list.size());
    for (const RailVertexList& rail : vert_list) {
        // A rail without vertices still gets its own entry, which keeps the rail numbers: rails of
        // 2, 0 and 5 vertices give three line lists.
        auto& lines = rails.emplace_back();
        lines.reserve(rail.size());
        for (const RailVertexPtr& v : rail) lines.push_back(v->Serialize());
    }

    data.rail_cam_list = cam_list;
    return data;
}

// The reason for a failure is dropped here; read_document with `why` gives it.
std::optional<CourceData> CourceData::load(int slot) {
    return Deserialize(slot_name(slot));
}

std::string CourceData::getText(int slot) {
    std::string text;
    if (!eng::read_file(slot_path(slot), text)) return {};
    // The mark tells readers the encoding; it is not part of the text.
    if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
    return text;
}

// An absent list gives the same result as an empty one. The commands are new objects, but they
// share their parameter arrays with this record.
RailCommandList CourceData::getCommanList() const {
    RailCommandList list;
    if (!rail_command) return list;
    list.reserve(rail_command->size());
    for (const RailCommandSerializable& c : *rail_command) list.push_back(c.ToRailCommand());
    return list;
}

RailVertexLists CourceData::getVertexList() const {
    RailVertexLists rails;
    if (!rail_vertex_list_str) return rails;
    rails.reserve(rail_vertex_list_str->size());
    for (const auto& lines : *rail_vertex_list_str) {
        auto& rail = rails.emplace_back();
        rail.reserve(lines.size());
        // Each line is parsed again here, as the record keeps only the text that check_course
        // tried out.
        for (const std::string& line : lines) rail.push_back(RailVertex::Deserialize(line));
    }
    return rails;
}

const CourceData& CourceData::Seialize(std::string_view name, const CourceData& data) {
    // stored_document runs before the write begins, so a course it refuses leaves the existing
    // file untouched.
    eng::write_file_atomically(folder() / (std::string(name) + ".xml"), stored_document(data));
    return data;
}

std::optional<CourceData> CourceData::Deserialize(std::string_view name) {
    return read_document(folder() / (std::string(name) + ".xml"));
}

// Leaves `why` as it was on success. The size limit of 4194304 bytes is handed to the read itself.
std::optional<CourceData> CourceData::read_document(const fs::path& path, std::string* why) {
    const auto fail = [&](std::string reason) -> std::optional<CourceData> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    std::string text;
    const eng::ReadResult read = eng::read_file(path, text, kMaxDocumentBytes);
    switch (read.status) {
        case eng::ReadStatus::Ok:
            return from_document(text, why);
        case eng::ReadStatus::Missing:
        case eng::ReadStatus::Folder:
        case eng::ReadStatus::NotAFile:
            return fail("cannot open: " + read.reason);
        case eng::ReadStatus::TooLarge:
            return fail("the file is too large for a course document: " + read.reason);
        case eng::ReadStatus::Failed:
            break;
    }
    // Failed ends here, and so would a status that the switch does not name.
    return fail("cannot read the file: " + read.reason);
}

}  // namespace game
