/*
 * Checks the preview that the course builder draws under the "CourseEditing" node while a piece is
 * being placed: arrow, point markers, handle knobs, joining lines and tube. The tests start the
 * editor, call the builder's drawing methods directly and then read the result back from that
 * node's children. DrawEditing hands back the new point's knob as its result and the open end's
 * knob through its last argument, and the markers and lines are compared with both. The last test
 * turns to the builder's own state, which a preview may read but must leave unchanged.
 */
#include <string>
#include <vector>

#include "edit_scenario.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

namespace game::test {
namespace {

using eng::Vec3;

class EditPreview : public EditScenario {
  protected:
    eng::Node& editing() const { return *node("CourseEditing"); }
    // Looks at direct children only, and returns an empty list when none match, so callers assert
    // the size before taking element 0. The nodes stay owned by the scene, so the pointers serve
    // only until the next drawing or clear.
    std::vector<eng::Node*> named(const std::string& name) const {
        std::vector<eng::Node*> out;
        for (const auto& c : editing().children()) {
            if (c->name() == name) out.push_back(c.get());
        }
        return out;
    }
    std::vector<eng::LineRenderer*> lines() const {
        std::vector<eng::LineRenderer*> out;
        editing().get_components_in_children(out);
        return out;
    }
    // The open end and a new point 5 units along it, as a straight line starts.
    RailVertexPtr new_point(float rear_handle) const {
        // Works on a clone, because moving last_vertex itself would shift the open end that the
        // preview starts from. The rear handle points along +x, back towards that end; a length of
        // 0 leaves it without a direction.
        RailVertexPtr b = edit().last_vertex->Clone();
        b->point = b->point + Vec3{-5.0f, 0.0f, 0.0f};
        b->bezier_r = {rear_handle, 0.0f, 0.0f};
        return b;
    }
};

TEST_F(EditPreview, ArrowShowsWhereTheNextPieceGoes) {
    start_edit();
    // Clears whatever the editor has drawn since its start, so the count of 0 below speaks for
    // DrawArrow(nullptr) alone.
    builder().EditClear();
    builder().DrawArrow(nullptr);
    EXPECT_EQ(editing().child_count(), 0u);

    // The handle gives the arrow its direction but not its length: it is 0.3 long along z, yet the
    // arrow runs 2 units, from z = 3 to z = 5.
    RailVertex end({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 0.3f});
    builder().DrawArrow(end.Clone());
    const auto drawn = lines();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0]->positions.size(), 2u);
    EXPECT_EQ(drawn[0]->positions[0], Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(eng::approx_equal(drawn[0]->positions[1], {1.0f, 2.0f, 5.0f}));
    EXPECT_EQ(drawn[0]->node().layer(), eng::layer_from_name("EDIT"));
}

TEST_F(EditPreview, SegmentWithMarkersKnobsAndHandleLines) {
    start_edit();
    const RailVertex& a = *edit().last_vertex;
    const RailVertexPtr b = new_point(1.0f);
    Vec3 prev;
    const Vec3 h = builder().DrawEditing(a, *b, prev);

    // Knobs stand 0.5 beyond the handle's tip: 1.5 from b for a handle of length 1.
    EXPECT_TRUE(eng::approx_equal(h, b->point + Vec3{1.5f, 0.0f, 0.0f}));
    // The same 0.5 gap applies at the open end, measured along its forward handle: a handle of
    // length 0.3 would put the knob 0.8 from the point.
    EXPECT_TRUE(eng::approx_equal(
        prev, a.point + eng::normalize(a.bezier_f) * (a.bezier_f.length() + 0.5f)));
    ASSERT_EQ(named("add_point").size(), 1u);
    EXPECT_TRUE(eng::approx_equal(named("add_point")[0]->position(), b->point));
    ASSERT_EQ(named("add_prevpoint").size(), 1u);
    EXPECT_TRUE(eng::approx_equal(named("add_prevpoint")[0]->position(), a.point));
    ASSERT_EQ(named("add_handle").size(), 1u);
    EXPECT_TRUE(eng::approx_equal(named("add_handle")[0]->position(), h));
    ASSERT_EQ(named(Constract::kPrevHandleName).size(), 1u);
    EXPECT_TRUE(eng::approx_equal(named(Constract::kPrevHandleName)[0]->position(), prev));
    for (const char* marker : {"add_point", "add_prevpoint", "add_handle"}) {
        EXPECT_EQ(named(marker)[0]->layer(), eng::layer_from_name("EDIT")) << marker;
    }

    // One line from each point to its knob.
    std::vector<std::vector<Vec3>> joined;
    // The positions are gathered first and searched afterwards, so the test does not depend on the
    // order of the lines. Each line must still run from point to knob, and the match is exact.
    for (const auto* l : lines()) joined.push_back(l->positions);
    EXPECT_NE(std::find(joined.begin(), joined.end(), std::vector<Vec3>{b->point, h}),
              joined.end());
    EXPECT_NE(std::find(joined.begin(), joined.end(), std::vector<Vec3>{a.point, prev}),
              joined.end());

    // The red tube, with the rail pieces of the preview.
    std::vector<eng::MeshRenderer*> tubes;
    editing().get_components_in_children(tubes);
    int red = 0;
    for (const auto* t : tubes) {
        // Tubes are told apart by colour, since the preview's rail pieces have mesh renderers as
        // well.
        if (t->material.colour == builder().rail_material_red.colour) ++red;
    }
    EXPECT_EQ(red, 2);
}

TEST_F(EditPreview, AHandleWithoutLengthPutsItsKnobOnThePoint) {
    start_edit();
    const RailVertexPtr b = new_point(0.0f);
    Vec3 prev;
    // A zero handle has no direction to normalize, so the 0.5 gap must be dropped too. The
    // comparison is exact, which a NaN would also fail.
    const Vec3 h = builder().DrawEditing(*edit().last_vertex, *b, prev);
    EXPECT_EQ(h, b->point);
}

TEST_F(EditPreview, SecondDrawingLeavesOnlyItsOwnObjects) {
    start_edit();
    Vec3 prev;
    builder().DrawEditing(*edit().last_vertex, *new_point(1.0f), prev);
    const size_t first = editing().child_count();
    std::vector<eng::Node*> before;
    // These addresses are only compared later, not followed, because the second drawing may
    // already have destroyed the nodes. No frame runs between the drawings, so the old objects
    // must leave the child list within the call.
    for (const auto& c : editing().children()) before.push_back(c.get());
    builder().DrawEditing(*edit().last_vertex, *new_point(2.0f), prev);
    EXPECT_EQ(editing().child_count(), first);
    for (const auto& c : editing().children()) {
        EXPECT_EQ(std::find(before.begin(), before.end(), c.get()), before.end());
    }
    builder().EditClear();
    EXPECT_EQ(editing().child_count(), 0u) << "cleared at once";
    frames(1);
}

TEST_F(EditPreview, TubeIsSeededOnlyFromSweptRailEnds) {
    start_edit();
    // A line that is its exit alone has no swept ends: nothing to seed.
    Vec3 r;
    Vec3 l;
    builder().preview_begin(*edit().last_vertex, r, l);
    EXPECT_EQ(r, Vec3::zero());
    EXPECT_TRUE(builder().mesh_vertex_l.empty());

    // With one point of its own the line's tube ends where the preview begins.
    auto v = std::make_shared<RailVertex>(Vec3{-3.0f, 0.0f, 0.0f}, Vec3{-0.5f, 0.0f, 0.0f});
    // The point has to be in the list before edit_rend, which rebuilds the course and with it
    // exit_info and last_vertex; both are read afresh afterwards.
    edit().rail_vertex_list.at(0).push_back(v);
    edit().edit_rend();
    const Vec3 end_r = builder().exit_info.at(0).rail_last_r;
    const Vec3 end_l = builder().exit_info.at(0).rail_last_l;
    // With two equal ends, the checks below could not tell a swapped left and right from a correct
    // result.
    ASSERT_FALSE(eng::approx_equal(end_r, end_l));
    builder().preview_begin(*edit().last_vertex, r, l);
    EXPECT_EQ(r, end_r);
    EXPECT_EQ(l, end_l);
    EXPECT_FALSE(builder().mesh_vertex_l.empty());
    // The builder's own ends stay as they were.
    Vec3 prev;
    // Draws a whole preview from the seeded ends; the exact comparisons that follow would show it
    // if the sweep had moved the stored ones.
    builder().DrawEditing(*edit().last_vertex, *new_point(1.0f), prev);
    EXPECT_EQ(builder().exit_info.at(0).rail_last_r, end_r);
    EXPECT_EQ(builder().exit_info.at(0).rail_last_l, end_l);
}

}  // namespace
}  // namespace game::test
