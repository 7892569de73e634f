/*
 * Checks the triangles that build_ribbon makes from a LineRenderer's points, without drawing them.
 * Each test sets up a line on the fixture's node, passes an eye position and examines the vertex
 * list, where a segment takes six vertices. The eye matters because the ribbon widens at right
 * angles to both the line and the view, so the tests choose positions that make the widening fall
 * on a single axis.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Ribbon.h"

namespace eng {
namespace {

struct RibbonTest : ::testing::Test {
    test::TempDir dir;
    Engine engine{EngineConfig::headless(dir.path())};
    Node* node = nullptr;

    void SetUp() override {
        // The scene's builder creates the node, so node is valid once apply_pending has run the
        // load.
        engine.scenes().register_scene("S", [this](Scene& s) { node = &s.create_node("L"); });
        engine.scenes().load("S");
        engine.scenes().apply_pending();
    }
};

TEST_F(RibbonTest, FacesTheEyeWithTheGivenWidthsAndColours) {
    LineRenderer& line = node->add_component<LineRenderer>();
    line.set_positions({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    line.start_width = 0.2f;
    line.end_width = 0.4f;
    line.set_colours(Color::red(), Color::blue());
    std::vector<RibbonVertex> out;
    // The line runs along x and the eye is in the plane z = 0, so the ribbon spreads along z
    // alone. That is why the vertices keep their exact x and can be compared with == below.
    const Vec3 eye{1, 5, 0};  // above the line
    build_ribbon(line, eye, out);
    ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each
    for (const RibbonVertex& v : out) {
        EXPECT_NEAR(v.position.y, 0.0f, 1e-6f);  // flat under the eye
    }
    // Across the line at the ends: half the start width, half the end width.
    float first = 0, last = 0;
    for (const RibbonVertex& v : out) {
        if (v.position.x == 0.0f) first = std::max(first, std::abs(v.position.z));
        if (v.position.x == 2.0f) last = std::max(last, std::abs(v.position.z));
    }
    EXPECT_NEAR(first, 0.1f, 1e-6f);
    EXPECT_NEAR(last, 0.2f, 1e-6f);
    for (const RibbonVertex& v : out) {
        // Colour runs linearly along the line: at x = 1, t is 0.5 and the vertex is half red, half
        // blue.
        const float t = v.position.x / 2.0f;
        EXPECT_NEAR(v.colour.r, 1.0f - t, 1e-5f);
        EXPECT_NEAR(v.colour.b, t, 1e-5f);
    }
}

TEST_F(RibbonTest, LocalPointsFollowTheNodeAndShortLinesDrawNothing) {
    LineRenderer& line = node->add_component<LineRenderer>();
    node->set_position({0, 10, 0});
    line.use_world_space = false;
    line.set_positions({{0, 0, 0}, {0, 0, 1}});
    std::vector<RibbonVertex> out;
    // The eye is level with the moved node and off to its side, so the ribbon stands upright
    // around y = 10. Points taken as world positions would lie near y = 0 instead.
    build_ribbon(line, {5, 10, 0.5f}, out);
    ASSERT_EQ(out.size(), 6u);
    for (const RibbonVertex& v : out) EXPECT_GT(v.position.y, 9.9f);
    // The list is emptied first so that leftover vertices cannot hide what the second call adds. A
    // single point has no segment.
    out.clear();
    line.set_positions({{0, 0, 0}});
    build_ribbon(line, {5, 10, 0.5f}, out);
    EXPECT_TRUE(out.empty());
}

TEST_F(RibbonTest, ALoopClosesBackToTheFirstPoint) {
    LineRenderer& line = node->add_component<LineRenderer>();
    line.loop = true;
    line.set_positions({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    std::vector<RibbonVertex> out;
    build_ribbon(line, {0.5f, 5, 0.5f}, out);
    // Four points make three segments, and the loop adds a fourth from the last point to the
    // first: 24 vertices instead of 18.
    EXPECT_EQ(out.size(), 4u * 6u);
}

}  // namespace
}  // namespace eng
