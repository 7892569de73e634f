// The course script reader.
//
// Properties: reading fails only with eng::ParseError; whatever was read (all of it, or
// the part before a bad line) has the shape the builder expects: elevators with one turn
// and one handle, splitters with two handles, points of the two roles a script makes, an
// elevator entry only at the end of a rail, an empty rail only at the end of the list. A
// course read in full saves to a slot and loads back as the same lists (each point as its
// vertex text line gives it back) when every number in it is finite; a course with an
// infinity or NaN is refused by the load instead.

#include <string>

#include "FuzzCheck.h"
#include "engine/math/NumberText.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"

namespace {

using game::RailCommand;
using game::RailVertex;

size_t count(const game::FloatArray& a) {
    return a ? a->size() : 0;
}

void check_shape(const game::RailCommandList& commands, const game::RailVertexLists& rails) {
    for (const game::RailCommandPtr& c : commands) {
        if (c->type == RailCommand::RCT_ELEVATOR) {
            FUZZ_CHECK(count(c->param1) == 1 && count(c->param2) == 1, "elevator parameters");
        } else {
            FUZZ_CHECK(c->type == RailCommand::RCT_SPLITTER, "command type");
            FUZZ_CHECK(count(c->param1) == 2 && !c->param2, "splitter parameters");
        }
    }
    for (size_t r = 0; r < rails.size(); ++r) {
        FUZZ_CHECK(!rails[r].empty() || r + 1 == rails.size(), "empty rail " + std::to_string(r));
        for (size_t i = 0; i < rails[r].size(); ++i) {
            const RailVertex& v = *rails[r][i];
            if (v.type == RailVertex::RVT_ENTERTOELEVATOR) {
                FUZZ_CHECK(i + 1 == rails[r].size(), "entry inside rail " + std::to_string(r));
            } else {
                FUZZ_CHECK(v.type == RailVertex::RVT_POINT, "point role");
            }
        }
    }
}

bool finite(eng::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool all_finite(const game::RailCommandList& commands, const game::RailVertexLists& rails,
                const game::RailCameraList& cameras) {
    for (const game::RailCommandPtr& c : commands) {
        if (!finite(c->point)) return false;
        for (const game::FloatArray& a : {c->param1, c->param2}) {
            if (!a) continue;
            for (float f : *a) {
                if (!std::isfinite(f)) return false;
            }
        }
    }
    for (const game::RailVertexList& rail : rails) {
        for (const game::RailVertexPtr& v : rail) {
            if (!finite(v->point) || !finite(v->bezier_f) || !finite(v->bezier_r) ||
                !finite(v->up) || !std::isfinite(v->degree)) {
                return false;
            }
        }
    }
    for (const game::RailCameraPtr& cam : cameras) {
        if (!finite(cam->point) || !finite(cam->rot)) return false;
    }
    return true;
}

void check_save_and_load(const game::RailCommandList& commands, const game::RailVertexLists& rails,
                         const game::RailCameraList& cameras) {
    constexpr int kSlot = 0;
    game::CourceData::set_folder(fuzz::scratch_dir());
    game::CourceData::save(kSlot, commands, rails, cameras);
    std::string why;
    const auto loaded = game::CourceData::read_document(game::CourceData::slot_path(kSlot), &why);
    if (!all_finite(commands, rails, cameras)) {
        FUZZ_CHECK(!loaded, "a course with a number that is not finite loads");
        return;
    }
    FUZZ_CHECK(loaded.has_value(), "a saved course does not load: " + why);
    FUZZ_CHECK(loaded->version == game::CourceData::current_version, "version");
    FUZZ_CHECK(loaded->name == std::string("slot0"), "name");
    FUZZ_CHECK(fuzz::same(loaded->getCommanList(), commands), "commands");
    FUZZ_CHECK(fuzz::same(*loaded->rail_cam_list, cameras), "cameras");
    FUZZ_CHECK(fuzz::same(loaded->getVertexList(), fuzz::through_text(rails)), "rails");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RailVertex::prev_bank = eng::Vec3{};
    const std::string_view script = fuzz::as_text(data, size);

    // Lists that held a course before: reading starts them afresh.
    game::RailCommandList commands{RailCommand::CreateSplitter(1.0f, 2.0f)};
    game::RailVertexLists rails{{}, {}};
    game::RailCameraList cameras{game::RailCamera::Create({}, {})};
    bool complete = true;
    try {
        game::read_course_script(script, commands, rails, cameras);
    } catch (const eng::ParseError& e) {
        FUZZ_CHECK(std::string_view(e.what()).starts_with("course script line "), e.what());
        complete = false;
    }
    check_shape(commands, rails);
    if (complete) check_save_and_load(commands, rails, cameras);
    return 0;
}
