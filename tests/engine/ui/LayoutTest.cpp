/*
 * Checks where nodes land on screen by comparing screen rectangles with values worked out by hand,
 * with y growing upwards. Each test starts from a fresh 1280 x 720 screen holding one canvas and
 * one centred panel, then adds children or changes the panel. Plain anchoring is read straight
 * back, while the row and text-fitting tests call run_layout() after each change and before
 * measuring.
 */
#include "UiTestUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widgets.h"

namespace eng::test {
namespace {

class LayoutTest : public UiTest {
  protected:
    Node* canvas_ = nullptr;
    Node* panel_ = nullptr;
    void SetUp() override {
        // The builder has run by the time load() returns, so both pointers are set before a test
        // body starts.
        load("layout", [this](Scene& s) {
            canvas_ = &make_canvas(s, "Canvas");
            // 400 x 300 panel centred on the screen: (440, 210) .. (840, 510).
            panel_ = &make_rect(*canvas_, "Panel", Placement::centre({400, 300}));
        });
    }
    // Adds a new child to the panel, lets `set` configure its transform and returns the resulting
    // screen rectangle. Children from earlier calls stay in the panel, but each is placed against
    // the panel alone.
    Rect place(std::function<void(RectTransform&)> set) {
        Node& n = panel_->create_child("Child");
        set(n.add_component<RectTransform>());
        return screen_rect_of(n);
    }
};

TEST_F(LayoutTest, AnchorsPivotSizeAndOffset) {
    struct Case {
        const char* what;
        Vec2 anchor_min, anchor_max, pivot, size, offset;
        Rect expected;
    };
    // Size is added to the span between the anchors, and the pivot is the point of the child that
    // sits on the anchor plus offset. With the anchor at (440, 210) and a central pivot, a 100 x
    // 50 child starts at (390, 185). With full anchors, size (-20, -40) gives 380 x 260.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {}, {590, 335, 100, 50}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {}, {740, 460, 100, 50}},
        {"bottom left, moved", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {450, 230, 100, 50}},
        {"pivot differs from anchor",
         {0, 0},
         {0, 0},
         {0.5f, 0.5f},
         {100, 50},
         {},
         {390, 185, 100, 50}},
        {"fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {}, {440, 210, 400, 300}},
        {"fill with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {450, 230, 380, 260}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {}, {440, 450, 400, 60}},
    };
    for (const auto& c : cases) {
        const Rect r = place([&](RectTransform& rt) {
            rt.anchor_min = c.anchor_min;
            rt.anchor_max = c.anchor_max;
            rt.pivot = c.pivot;
            rt.size = c.size;
            rt.offset = c.offset;
        });
        EXPECT_EQ(r, c.expected) << c.what;
    }
}

TEST_F(LayoutTest, StretchKeepsMargins) {
    // The margins run left, bottom, right, top: the width is 400 - 10 - 30 = 360 and the height
    // 300 - 20 - 40 = 240.
    const Rect r = place([](RectTransform& rt) { rt.stretch(10, 20, 30, 40); });
    EXPECT_EQ(r, (Rect{450, 230, 360, 240}));
}

TEST_F(LayoutTest, ScalesWithTheWindowHeight) {
    // 1440 / 720 gives scale 2, so the 400 x 300 panel covers 800 x 600 pixels, still centred.
    input().set_screen_size(2560, 1440);
    EXPECT_FLOAT_EQ(canvas_->get_component<Canvas>()->scale(), 2.0f);
    EXPECT_EQ(screen_rect_of(*panel_), (Rect{880, 420, 800, 600}));
    // A wider screen gives the canvas more width, not more height.
    input().set_screen_size(1920, 720);
    EXPECT_EQ(canvas_->get_component<Canvas>()->size(), (Vec2{1920, 720}));
    EXPECT_EQ(screen_rect_of(*panel_), (Rect{760, 210, 400, 300}));
}

TEST_F(LayoutTest, RowClosesTheGapOfAHiddenItem) {
    auto& row = panel_->add_component<RowLayout>();
    row.spacing = 20;
    for (const char* name : {"A", "B", "C"}) {
        row.items.push_back(&make_rect(*panel_, name, Placement::centre({100, 40})));
    }
    events().run_layout();
    // Three items and two gaps take 3 * 100 + 2 * 20 = 340 units, so the row starts 170 left of
    // the centre at 640.
    EXPECT_EQ(screen_rect_of(*row.items[0]).x, 640 - 170);
    EXPECT_EQ(screen_rect_of(*row.items[2]).x, 640 + 70);
    row.items[2]->set_active(false);
    events().run_layout();
    // Two items and one gap take 220 units, so the row now starts 110 left of the centre.
    EXPECT_EQ(screen_rect_of(*row.items[0]).x, 640 - 110);
    EXPECT_EQ(screen_rect_of(*row.items[1]).x, 640 + 10);
}

TEST_F(LayoutTest, PanelFitsItsTextWithinItsRange) {
    // Pinned at its top edge; the label keeps 50 units above and 10 below.
    auto* rt = panel_->get_component<RectTransform>();
    // With the pivot on the top edge, a change of height moves only the bottom edge. The offset of
    // 150 puts that edge at 360 + 150 = 510, where it was before.
    rt->pivot = {0.5f, 1.0f};
    rt->offset = {0, 150};
    Text& text = make_text(*panel_, "Text", "one", Placement::stretch());
    text.node().get_component<RectTransform>()->stretch(10, 10, 10, 50);
    text.font_size = 20;
    auto& fit = panel_->add_component<FitToText>();
    fit.text = &text;
    fit.max_height = 160;
    const float top = screen_rect_of(*panel_).y_max();
    // Sets the text, runs the layout and returns the panel's new height, checking on every call
    // that the top edge has not moved.
    const auto height_for = [&](std::string t) {
        text.set_text(std::move(t));
        events().run_layout();
        EXPECT_FLOAT_EQ(top, screen_rect_of(*panel_).y_max()) << "the top edge stays";
        return screen_rect_of(*panel_).height;
    };
    EXPECT_FLOAT_EQ(60 + text_block_height(1, 20, 1), height_for("one"));
    EXPECT_FLOAT_EQ(60 + text_block_height(3, 20, 1), height_for("one\ntwo\nthree"));
    // Wrapped lines count too: this one is far wider than the 380-unit label.
    EXPECT_GT(height_for(std::string(60, 'x').insert(30, " ")), 60 + text_block_height(1, 20, 1));
    // Seven lines at size 20 plus the 60 units of margin would exceed max_height, so the height
    // stops at 160.
    EXPECT_FLOAT_EQ(160, height_for("1\n2\n3\n4\n5\n6\n7"));
}

}  // namespace
}  // namespace eng::test
