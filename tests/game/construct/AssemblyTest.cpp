#include <gtest/gtest.h>

#include "engine/platform/TextResources.h"
#include "engine/render/MeshRenderer.h"
#include "game/construct/ConstructTestUtil.h"
#include "game/play/elevator.h"

namespace game::test {
namespace {

using eng::Vec3;

using AssemblyTest = BuilderTest;

// An elevator at the origin, its rail of `points`, then a splitter with rails of one
// point each, closed into the elevator.
struct Course {
    RailCommandList commands;
    RailVertexLists rails;
};

Course elevator_then_splitter() {
    Course c;
    c.commands = {RailCommand::CreateElevator({0, 0, 0}, 0, 1), RailCommand::CreateSplitter(1, 1)};
    c.rails = {
        {offset_point({3, -1, 0}, {1, 0, 0}, {-1, 0, 0})},  // marked as ending at the splitter
        {offset_point({2, -1, 0}, {1, 0, 0}, {-1, 0, 0}), entry_point(1)},
        {offset_point({2, -1, 0}, {1, 0, 0}, {-1, 0, 0})},
    };
    c.rails[0][0]->type = RailVertex::RVT_END;
    return c;
}

TEST_F(AssemblyTest, ExitsAreNumberedInCommandOrder) {
    Course c = elevator_then_splitter();
    build(c.commands, c.rails);
    ASSERT_EQ(3u, builder_->exit_info.size());
    EXPECT_EQ((std::vector<std::string>{"0", "1,0", "1,1"}), builder_->get_rail_cmd_info());
    int sub = -7;
    EXPECT_EQ(0, builder_->get_rail_cmd_line(0, sub));
    EXPECT_EQ(0, sub);
    EXPECT_EQ(1, builder_->get_rail_cmd_line(2, sub));
    EXPECT_EQ(1, sub);
    sub = -7;
    EXPECT_EQ(-1, builder_->get_rail_cmd_line(3, sub));
    EXPECT_EQ(-1, builder_->get_rail_cmd_line(-1, sub));
    EXPECT_EQ(-7, sub);
    // One entry per exit, and each rail begins with a copy of its exit's start point.
    ASSERT_EQ(3u, builder_->vertex_list.size());
    ASSERT_EQ(3u, builder_->start_point.size());
    for (size_t i = 0; i < 3; ++i) {
        const RailVertexPtr& first = builder_->vertex_list[i].front();
        EXPECT_NE(first, builder_->exit_info[i].start_point);
        EXPECT_EQ(first->point, builder_->exit_info[i].start_point->point);
        EXPECT_EQ(builder_->vertex_list[i].back()->point, builder_->exit_info[i].last_point->point);
    }
    // Everything the course placed sits under "Course".
    EXPECT_EQ(1u, placed("prefab_elevator").size());
    EXPECT_EQ(1u, placed("switcher2").size());
    EXPECT_EQ(6u, placed("prefab_mesh_rail").size());
}

TEST_F(AssemblyTest, OffsetsAddUpFromTheExit) {
    builder_->initTemporary();
    builder_->temp_rail_vertex_list->push_back({offset_point({1, 0, 0}, {1, 0, 0}, {-1, 0, 0}),
                                                offset_point({1, 0, 0}, {1, 0, 0}, {-1, 0, 0})});
    auto start = std::make_shared<RailVertex>(Vec3{5, 2, 0}, Vec3{1, 0, 0});
    builder_->vertex_list = {{start}};
    const RailVertexPtr last = builder_->addTempVertex(0, start);
    const RailVertexList& rail = builder_->vertex_list[0];
    ASSERT_EQ(3u, rail.size());
    EXPECT_EQ((Vec3{6, 2, 0}), rail[1]->point);
    EXPECT_EQ((Vec3{7, 2, 0}), rail[2]->point);
    EXPECT_NE(rail[2], last);  // a copy
    EXPECT_EQ(rail[2]->point, last->point);
    // The stored offsets stay offsets.
    EXPECT_EQ((Vec3{1, 0, 0}), (*builder_->temp_rail_vertex_list)[0][1]->point);
    // A rail index out of range appends nothing and hands back a copy of the start.
    const RailVertexPtr same = builder_->addTempVertex(4, start);
    EXPECT_EQ(start->point, same->point);
    EXPECT_EQ(3u, builder_->vertex_list[0].size());
}

TEST_F(AssemblyTest, SplitterStandsAtTheEndOfTheRailBeforeIt) {
    // The elevator's rail ends at (0, 1, 0) heading +z and up.
    RailCommandList cmds = {RailCommand::CreateElevator({0, 0, 0}, 0, 1),
                            RailCommand::CreateSplitter(0.5f, 0.7f)};
    RailVertexLists rails = {
        {offset_point(Vec3{0, 1, 0} - Vec3{0.43f, 9.75f, 0}, {0, 0.3f, 2}, {0, 0, -1})}};
    build(cmds, rails);
    const auto splitters = placed("switcher2");
    ASSERT_EQ(1u, splitters.size());
    EXPECT_TRUE(VecNear({0, 0.98f, 0.98f}, splitters[0]->position()));
    // Its local -x runs along the heading, +z to the right of it.
    EXPECT_TRUE(VecNear({0, 0, 1}, splitters[0]->rotation() * Vec3{-1, 0, 0}));
    EXPECT_TRUE(VecNear({1, 0, 0}, splitters[0]->rotation() * Vec3{0, 0, 1}));
    ASSERT_EQ(3u, builder_->start_point.size());
    const RailVertex& e0 = *builder_->start_point[1];
    const RailVertex& e1 = *builder_->start_point[2];
    EXPECT_TRUE(VecNear({0.25f, 0.98f, 1.5f}, e0.point));
    EXPECT_TRUE(VecNear({-0.25f, 0.98f, 1.5f}, e1.point));
    EXPECT_TRUE(VecNear({0, 0, 0.5f}, e0.bezier_f));
    EXPECT_TRUE(VecNear({0, 0, 0.7f}, e1.bezier_f));
    EXPECT_TRUE(VecNear({0, 0, -0.5f}, e1.bezier_r));  // keeps exit 0's rear handle
    EXPECT_EQ(RailVertex::RVT_POINT, e0.type);
    // The assembled rail keeps its own last point.
    EXPECT_TRUE(VecNear({0, 1, 0}, builder_->vertex_list[0].back()->point));
}

TEST_F(AssemblyTest, SecondSplitterFollowsTheRailAssembledLast) {
    RailCommandList cmds = {RailCommand::CreateElevator({0, 0, 0}, 0, 1),
                            RailCommand::CreateSplitter(1, 1), RailCommand::CreateSplitter(1, 1)};
    RailVertexLists rails = {
        {offset_point({4, -1, 0}, {1, 0, 0}, {-1, 0, 0})},
        {offset_point({3, -1, 0}, {1, 0, 0}, {-1, 0, 0}), entry_point(1)},  // exit 0
        {offset_point({3, -1, 4}, {0, 0, 1}, {-1, 0, 0})},                  // exit 1, heading +z
    };
    rails[0][0]->type = RailVertex::RVT_END;
    rails[2][0]->type = RailVertex::RVT_END;
    build(cmds, rails);
    ASSERT_EQ(5u, builder_->exit_info.size());
    EXPECT_EQ((std::vector<std::string>{"0", "1,0", "1,1", "2,0", "2,1"}),
              builder_->get_rail_cmd_info());
    EXPECT_EQ(2, builder_->exit_info[3].command_line);
    EXPECT_EQ(2, builder_->exit_info[4].command_line);
    const Vec3 end_of_exit1 = builder_->vertex_list[2].back()->point;
    const auto splitters = placed("switcher2");
    ASSERT_EQ(2u, splitters.size());
    EXPECT_TRUE(VecNear(end_of_exit1 + Vec3{0, -0.02f, 0.98f}, splitters[1]->position()));
    // Its two rails have no points: each is its exit's start point alone, open for the editor.
    EXPECT_EQ(1u, builder_->vertex_list[3].size());
    EXPECT_EQ(3, builder_->tempCurrentListIndex());
}

TEST_F(AssemblyTest, OpenRailSearch) {
    Course c = elevator_then_splitter();
    // Rail 0 runs into the splitter, rail 1 into the elevator, rail 2 ends in a point.
    const RailVertexPtr open = build(c.commands, c.rails);
    ASSERT_NE(nullptr, open);
    EXPECT_EQ(2, builder_->tempCurrentListIndex());
    EXPECT_EQ(builder_->vertex_list[2].back(), open);

    c.rails[2].push_back(entry_point(1));
    EXPECT_EQ(nullptr, build(c.commands, c.rails));
    EXPECT_EQ(-1, builder_->tempCurrentListIndex());

    // A rail a splitter stands on is never open, even where its last point is a plain one
    // (as in the built-in courses): a piece added there would move the splitter and all
    // that follows it.
    c.rails[0].back()->type = RailVertex::RVT_POINT;
    EXPECT_EQ(nullptr, build(c.commands, c.rails));
    EXPECT_EQ(-1, builder_->tempCurrentListIndex());
    c.rails[0].back()->type = RailVertex::RVT_END;

    // build() leaves the editor's rail index alone.
    engine_.text().add("assembly_test", "ELEVATOR_BUILD\t0\t0\t0\t0\t1\n");
    c.rails[2].pop_back();
    build(c.commands, c.rails);
    builder_->build("assembly_test");
    EXPECT_EQ(2, builder_->tempCurrentListIndex());
}

TEST_F(AssemblyTest, KeepsTheCallersListsAndAddsTheDefaultCamera) {
    Course c = elevator_then_splitter();
    build(c.commands, c.rails);
    EXPECT_EQ(&c.commands, builder_->temp_rail_command);
    EXPECT_EQ(&c.rails, builder_->temp_rail_vertex_list);
    EXPECT_EQ(&cameras_, &builder_->get_camera_list());
    ASSERT_EQ(1u, cameras_.size());
    EXPECT_EQ((Vec3{0, 5, -14}), cameras_[0]->point);
    EXPECT_EQ((Vec3{0, 0, 0}), cameras_[0]->rot);
    // Building a script afterwards reads into the builder's own lists: the caller's stay.
    engine_.text().add("assembly_test", "ELEVATOR_BUILD\t1\t0\t0\t0\t1\n");
    builder_->build("assembly_test");
    EXPECT_EQ(2u, c.commands.size());
    EXPECT_EQ(3u, c.rails.size());
    EXPECT_EQ(1u, cameras_.size());
    EXPECT_EQ(1u, builder_->temp_rail_command->size());
    EXPECT_EQ(1u, builder_->get_camera_list().size());  // the default camera again
}

TEST_F(AssemblyTest, BallStart) {
    Course c = elevator_then_splitter();
    build(c.commands, c.rails);
    // 0.25 along the first exit's handle and 0.25 up.
    EXPECT_TRUE(VecNear({0.68f, 10.0f, 0}, builder_->ball_restart_point()));
    RailCommandList none;
    RailVertexLists no_rails;
    build(none, no_rails);
    EXPECT_EQ((Vec3{0, 0.25f, 0}), builder_->ball_restart_point());
    EXPECT_TRUE(builder_->vertex_list.empty());
    EXPECT_EQ(nullptr, builder_->rail());
}

TEST_F(AssemblyTest, ASplitterWithoutARailBeforeItIsLeftOut) {
    // Only an imported file can start with a splitter; its rails are skipped so that the
    // elevator after it still gets its own.
    RailCommandList cmds = {RailCommand::CreateSplitter(1, 1),
                            RailCommand::CreateElevator({0, 0, 0}, 0, 1)};
    RailVertexLists rails = {{offset_point({1, 0, 0}, {1, 0, 0}, {-1, 0, 0})},
                             {offset_point({1, 0, 0}, {1, 0, 0}, {-1, 0, 0})},
                             {offset_point({2, -1, 0}, {1, 0, 0}, {-1, 0, 0})}};
    build(cmds, rails);
    EXPECT_TRUE(placed("switcher2").empty());
    ASSERT_EQ(1u, builder_->exit_info.size());
    EXPECT_EQ((std::vector<std::string>{"1"}), builder_->get_rail_cmd_info());
    EXPECT_EQ(0, builder_->exit_info[0].command_line);
    EXPECT_TRUE(VecNear({2.43f, 8.75f, 0}, builder_->vertex_list[0].back()->point));
}

TEST_F(AssemblyTest, RebuildReplacesTheCourse) {
    Course c = elevator_then_splitter();
    build(c.commands, c.rails);
    const size_t pieces = placed("parts").size();
    EXPECT_GT(pieces, 0u);
    build(c.commands, c.rails);
    EXPECT_EQ(pieces, placed("parts").size());
    EXPECT_EQ(1u, placed("prefab_elevator").size());
    builder_->map_clear();
    EXPECT_EQ(0u, course().child_count());
    EXPECT_TRUE(builder_->elevator_list.empty());
    engine_.run_frames(1);  // the cleared objects go at the end of the frame
}

TEST_F(AssemblyTest, ScriptCourse) {
    engine_.text().add("assembly_test", R"(; a course script
ELEVATOR_BUILD	0	0	0	90	1
0	-1	-3	0	0	-1	0	0	1	0	1	0	0
ELEVATOR_ENTER	0.5
CAMERA	1	2	3	10	20	0
END
)");
    builder_->build("assembly_test");
    ASSERT_EQ(1u, builder_->vertex_list.size());
    const RailVertexList& rail = builder_->vertex_list[0];
    ASSERT_EQ(3u, rail.size());
    EXPECT_TRUE(VecNear({0, 9.75f, -0.43f}, rail[0]->point));
    EXPECT_TRUE(VecNear({0, 8.75f, -3.43f}, rail[1]->point));
    EXPECT_EQ(RailVertex::RVT_ENTERTOELEVATOR, rail[2]->type);
    ASSERT_EQ(1u, builder_->get_camera_list().size());
    EXPECT_EQ((Vec3{1, 2, 3}), builder_->get_camera_list()[0]->point);
    // Swept into the entry at 8.25, right under the exit.
    EXPECT_TRUE(VecNear({0, 8.25f, -0.43f}, builder_->_elevator_enter_pos(*rail[1])));
}

TEST_F(AssemblyTest, TubeMeshesOfOneCurve) {
    builder_->mesh_init();
    RailVertex a(Vec3{0, 0, 0}, Vec3{2, 0, 0});
    RailVertex b(Vec3{4, -0.5f, 4}, Vec3{0, 0, 1});
    b.bezier_r = {0, 0, -2};
    Vec3 r, l;
    builder_->rail_vertex(course(), a, b, r, l);
    EXPECT_EQ(310u, builder_->mesh_vertex_l.size());
    EXPECT_EQ(310u, builder_->mesh_vertex_r.size());
    EXPECT_EQ(60u, placed("parts").size());
    builder_->mesh_draw(course(), builder_->rail_material);
    EXPECT_TRUE(builder_->mesh_vertex_l.empty());
    const auto tubes = placed("prefab_mesh_rail");
    ASSERT_EQ(2u, tubes.size());
    for (eng::Node* tube : tubes) {
        auto* renderer = tube->get_component<eng::MeshRenderer>();
        ASSERT_NE(nullptr, renderer);
        ASSERT_NE(nullptr, renderer->mesh);
        EXPECT_EQ(310u, renderer->mesh->vertices.size());
        EXPECT_EQ(1800u, renderer->mesh->triangles.size());
        EXPECT_EQ(310u, renderer->mesh->normals.size());
        EXPECT_TRUE(renderer->mesh->is_valid());
    }
    // The rail pieces carry the physical tube: 0.04 across, a little longer than the step.
    const eng::Node& piece = *placed("parts").front();
    EXPECT_FLOAT_EQ(0.04f, piece.local_scale().x);
    EXPECT_GT(piece.local_scale().z, 0.004f);
}

}  // namespace
}  // namespace game::test
