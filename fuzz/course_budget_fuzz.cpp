// What a course costs to build: a save document (or, when the input is no XML, a course
// script) is read as the game reads it, checked with game::course_cost_check, and swept as
// the builder would sweep it, holding every ring vertex and rail piece in memory.
//
// Properties: nothing the check admits allocates more than the budget allows; the sweep of
// an admitted course places exactly the pieces and vertices the check counted; the walk is
// free of undefined behaviour for any finite input (the sanitizer build finds casts of
// out-of-range floats).

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "engine/math/NumberText.h"
#include "game/construct/CourseBudget.h"
#include "game/construct/RailSweep.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"

namespace {

namespace cb = game::course_budget;

// Holds what the builder would place, refusing to grow past the budget.
class HoldingSink : public game::sweep::SweepSink {
  public:
    void ring(eng::Vec3 bank_side, eng::Vec3 opposite, eng::Vec3 direction) override {
        FUZZ_CHECK(vertices_l_.size() + game::sweep::kRingDivisions <=
                       static_cast<size_t>(cb::kMaxTubeVertices / 2),
                   "the sweep holds more tube vertices than the budget");
        game::sweep::append_ring_pair(vertices_l_, vertices_r_, bank_side, opposite, direction);
    }
    void piece(eng::Vec3 n1, eng::Vec3 n2) override {
        FUZZ_CHECK(pieces_.size() < static_cast<size_t>(cb::kMaxRailPieces),
                   "the sweep places more rail pieces than the budget");
        pieces_.push_back(game::sweep::rail_piece(n1, n2));
    }
    std::int64_t pieces() const { return static_cast<std::int64_t>(pieces_.size()); }
    std::int64_t vertices() const {
        return static_cast<std::int64_t>(vertices_l_.size() + vertices_r_.size());
    }

  private:
    std::vector<eng::Vec3> vertices_l_;
    std::vector<eng::Vec3> vertices_r_;
    std::vector<game::sweep::PiecePose> pieces_;
};

bool read(std::string_view text, game::RailCommandList& commands, game::RailVertexLists& rails,
          game::RailCameraList& cameras) {
    if (text.find('<') != std::string_view::npos) {
        const auto data = game::CourceData::from_document(text);
        if (!data) return false;
        commands = data->getCommanList();
        rails = data->getVertexList();
        cameras = *data->rail_cam_list;
        return true;
    }
    try {
        game::read_course_script(text, commands, rails, cameras);
        return true;
    } catch (const eng::ParseError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game::RailVertex::prev_bank = eng::Vec3::zero();
    game::RailCommandList commands;
    game::RailVertexLists rails;
    game::RailCameraList cameras;
    if (!read(fuzz::as_text(data, size), commands, rails, cameras)) return 0;

    HoldingSink sink;
    game::CourseCost cost;
    const std::string why = game::sweep_checked_course(commands, rails, cameras, &sink, &cost);
    FUZZ_CHECK(game::course_cost_check(commands, rails, cameras) == why,
               "the check answers differently with a sink: " + why);
    if (!why.empty()) return 0;
    FUZZ_CHECK(sink.pieces() == cost.rail_pieces,
               std::to_string(sink.pieces()) + " pieces swept, " +
                   std::to_string(cost.rail_pieces) + " counted");
    FUZZ_CHECK(sink.vertices() == cost.tube_vertices,
               std::to_string(sink.vertices()) + " vertices swept, " +
                   std::to_string(cost.tube_vertices) + " counted");
    return 0;
}
