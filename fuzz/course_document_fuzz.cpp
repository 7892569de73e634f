// The course save document (slot<N>.xml), which imports bring in from other apps.
//
// Properties: a document that is refused says why; one that loads converts to lists
// without an exception (as the header promises for loaded records); written back as a
// document it loads again as the same record; its lists saved to a slot load back as the
// same lists (each point as its vertex text line gives it back), and a second save of
// those changes nothing.

#include <string>

#include "FuzzCheck.h"
#include "game/model/CourceData.h"

namespace {

using game::CourceData;

constexpr int kSlot = 5;

bool same_lines(const CourceData& a, const CourceData& b) {
    return a.rail_vertex_list_str == b.rail_vertex_list_str;
}

// The document written from a record reads back as that record.
void check_document_trip(const CourceData& data) {
    const std::string text = CourceData::to_document(data);
    std::string why;
    const std::optional<CourceData> back = CourceData::from_document(text, &why);
    FUZZ_CHECK(back.has_value(), "a written document does not load: " + why);
    FUZZ_CHECK(back->version == data.version, "version");
    FUZZ_CHECK(back->name == data.name, "name \"" + data.name.value_or("(absent)") +
                                            "\" reads as \"" + back->name.value_or("(absent)") +
                                            "\"");
    FUZZ_CHECK(back->rail_command.has_value() && back->rail_vertex_list_str.has_value() &&
                   back->rail_cam_list.has_value(),
               "lists");
    FUZZ_CHECK(fuzz::same(back->getCommanList(), data.getCommanList()), "commands");
    FUZZ_CHECK(same_lines(*back, data), "vertex lines");
    FUZZ_CHECK(fuzz::same(*back->rail_cam_list, *data.rail_cam_list), "cameras");
    FUZZ_CHECK(CourceData::to_document(*back) == text, "the document is not a fixed point");
}

struct Lists {
    game::RailCommandList commands;
    game::RailVertexLists rails;
    game::RailCameraList cameras;
};

Lists save_and_load(const Lists& in) {
    CourceData::save(kSlot, in.commands, in.rails, in.cameras);
    std::string why;
    const std::optional<CourceData> loaded =
        CourceData::read_document(CourceData::slot_path(kSlot), &why);
    FUZZ_CHECK(loaded.has_value(), "a saved course does not load: " + why);
    return {loaded->getCommanList(), loaded->getVertexList(), *loaded->rail_cam_list};
}

void check_slot_trip(const CourceData& data) {
    CourceData::set_folder(fuzz::scratch_dir());
    const Lists in{data.getCommanList(), data.getVertexList(), *data.rail_cam_list};
    const Lists once = save_and_load(in);
    FUZZ_CHECK(fuzz::same(once.commands, in.commands), "commands");
    FUZZ_CHECK(fuzz::same(once.cameras, in.cameras), "cameras");
    FUZZ_CHECK(fuzz::same(once.rails, fuzz::through_text(in.rails)), "rails");

    const Lists twice = save_and_load(once);
    FUZZ_CHECK(fuzz::same(twice.commands, once.commands), "commands, second save");
    FUZZ_CHECK(fuzz::same(twice.cameras, once.cameras), "cameras, second save");
    FUZZ_CHECK(fuzz::same(twice.rails, once.rails), "rails, second save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::RailVertex::prev_bank = eng::Vec3{};
    std::string why;
    const std::optional<CourceData> course =
        CourceData::from_document(fuzz::as_text(data, size), &why);
    if (!course) {
        FUZZ_CHECK(!why.empty(), "a refused document gives no reason");
        return 0;
    }
    check_document_trip(*course);
    check_slot_trip(*course);
    return 0;
}
