/*
 * Tests how the event system chooses the control under the pointer and what it then does: click,
 * hover, press tint and drawing order. The routing fixture puts two overlapping buttons on a
 * canvas and logs clicks by name, so the log tells who received a tap. The later sibling lies on
 * top, and the tests add panels, text, canvases or a second scene to change who is topmost.
 * Drawing runs through the same elements from bottom to top and is recorded by a painter.
 */
#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerClickTrigger.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"

namespace eng::test {
namespace {

// Two buttons overlapping around the screen's centre; "Top" is the later sibling.
class RoutingTest : public UiTest {
  protected:
    std::vector<std::string> clicks_;
    Node* canvas_ = nullptr;
    Button* bottom_ = nullptr;
    Button* top_ = nullptr;

    void SetUp() override {
        load("routing", [this](Scene& s) {
            canvas_ = &make_canvas(s, "Canvas");
            // Bottom covers x from 390 to 690 and Top from 590 to 890, both 100 high around y =
            // 360. They overlap from 590 to 690, which includes the centre.
            bottom_ = &button(*canvas_, "Bottom", {-100, 0});
            top_ = &button(*canvas_, "Top", {100, 0});
        });
    }
    Button& button(Node& parent, const std::string& name, Vec2 offset) {
        Button& b = make_button(parent, name, name, Placement::centre({300, 100}, offset));
        // The name is copied into the listener, which outlives this call.
        b.clicked.add_listener([this, name] { clicks_.push_back(name); });
        return b;
    }
};

TEST_F(RoutingTest, TheTopmostControlTakesTheClick) {
    tap(640, 360);  // inside both
    tap(520, 360);  // only the bottom one
    tap(700, 340);  // the caption of the top one belongs to it
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Top", "Bottom", "Top"}));
}

TEST_F(RoutingTest, InactiveAndDisabledControls) {
    // An inactive control lets the tap through to the one below, while a disabled one still blocks
    // it. The single "Bottom" in the log comes from the first tap.
    top_->node().set_active(false);
    tap(640, 360);
    top_->node().set_active(true);
    top_->set_interactable(false);
    tap(640, 360);  // still covers the bottom one, but does nothing
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Bottom"}));
}

TEST_F(RoutingTest, AClickNeedsPressAndReleaseOnTheSameControl) {
    // The first press is on Top and released over nothing; the second is on Bottom and released on
    // Top. Neither pair counts for either button.
    input().script().press(720, 360).release(20, 20).press(520, 360).release(760, 360);
    play();
    EXPECT_TRUE(clicks_.empty());
    // The pressed control must be forgotten after a release elsewhere, or a later release could
    // complete a stale click.
    EXPECT_EQ(events().pressed(), nullptr);
}

TEST_F(RoutingTest, APanelOnTopSwallowsThePress) {
    // Created last, the panel is the topmost element and covers the centre. It takes the press
    // without having any click action.
    auto& panel = make_image(*canvas_, "Panel", Placement::centre({200, 200}), Theme::kPanel);
    tap(640, 360);
    EXPECT_TRUE(clicks_.empty());
    panel.raycast_target = false;
    tap(640, 360);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Top"}));
}

TEST_F(RoutingTest, CanvasOrderThenSceneOrder) {
    Button* later = nullptr;
    // The final argument keeps the fixture's scene loaded beside the new one; canvas_ is still
    // used below.
    load(
        "over",
        [&](Scene& s) {
            later = &button(make_canvas(s, "Canvas2"), "Later", {0, 0});
        },
        true);
    tap(640, 360);
    // With equal sort orders the later scene's canvas was in front. A higher sort order overrides
    // that, so Top gets the second tap.
    canvas_->get_component<Canvas>()->sort_order = 5;
    tap(640, 360);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Later", "Top"}));
}

TEST_F(RoutingTest, PointerOverControl) {
    auto& label = make_text(*canvas_, "Label", "hello", Placement::centre({100, 40}, {0, 200}));
    struct Case {
        float x, y;
        bool over;
    };
    // (640, 560) is inside the label, but text is not a raycast target until the flag is set
    // below, so the pointer passes through it.
    const Case cases[] = {{640, 360, true}, {400, 360, true}, {640, 560, false}, {20, 20, false}};
    for (const auto& c : cases) EXPECT_EQ(events().is_over_control({c.x, c.y, 0}), c.over) << c.x;
    label.raycast_target = true;
    EXPECT_TRUE(events().is_over_control({640, 560, 0}));
    canvas_->set_active(false);
    EXPECT_FALSE(events().is_over_control({640, 360, 0}));

    input().script().move(640, 360);
    play();
    // This form takes the current pointer position from the input, so the move has to be played
    // first.
    EXPECT_FALSE(events().is_pointer_over_control());
    canvas_->set_active(true);
    // The answer follows the canvas at once, with no further frame or movement.
    EXPECT_TRUE(events().is_pointer_over_control());
}

TEST_F(RoutingTest, HoverAndPressedStatesTintTheFace) {
    auto* face = top_->target_graphic;
    // (740, 360) is Top's centre and lies outside Bottom.
    input().script().move(740, 360);
    play();
    EXPECT_EQ(top_->state(), Selectable::State::Highlighted);
    EXPECT_EQ(face->tint(), top_->colors.highlighted);
    input().script().press(740, 360);
    play();
    EXPECT_EQ(top_->state(), Selectable::State::Pressed);
    // The pointer has left the button by the time it is released, so the state goes back to Normal
    // and not to Highlighted.
    input().script().release(20, 20);
    play();
    EXPECT_EQ(top_->state(), Selectable::State::Normal);
}

TEST_F(RoutingTest, OnThePhoneTheFirstTouchIsThePointer) {
    TempDir dir;
    EngineConfig config = EngineConfig::headless(dir.path());
    config.platform = Platform::Android;
    // A separate engine is needed because the platform is part of the configuration given at
    // construction. The directory is declared first so that it outlives the engine.
    Engine phone{config};
    int clicks = 0;
    phone.scenes().register_scene("s", [&](Scene& s) {
        make_button(make_canvas(s, "Canvas"), "B", "B", Placement::centre({200, 100}))
            .clicked.add_listener([&] { ++clicks; });
    });
    phone.scenes().load("s");
    // This frame carries out the pending load, so the button exists before the touches start.
    phone.run_frames(1);
    auto& in = phone.get<Input>();
    // A second finger on the button while the first is held elsewhere does not click.
    in.script().touch_begin(1, 20, 20).touch_begin(2, 640, 360).touch_end(2, 640, 360);
    // Once finger 1 is lifted, finger 3 is the first touch again and its tap gives the one
    // expected click. Seven frames are enough to play the six scripted touch steps.
    in.script().touch_end(1, 20, 20).touch_begin(3, 640, 360).touch_end(3, 640, 360);
    phone.run_frames(7);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, PointerClickTriggerOnAnyRectangle) {
    int clicks = 0;
    // The rectangle has no graphic of its own. As the last child stretched over the canvas it
    // takes taps anywhere, including on the buttons, whose log stays empty.
    Node& bg = make_rect(*canvas_, "menu_bg", Placement::stretch());
    bg.add_component<PointerClickTrigger>().clicked.add_listener([&] { ++clicks; });
    tap(640, 360);  // the trigger is on top now
    tap(20, 20);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(clicks_.empty());
}

TEST_F(RoutingTest, DrawsActiveElementsBottomFirst) {
    auto& hidden = make_text(*canvas_, "Hidden", "hidden", Placement::centre({100, 40}));
    make_text(*canvas_, "Shown", "shown", Placement::centre({100, 40}));
    // Hidden is switched off after both texts exist, so it keeps its place among the siblings and
    // is skipped while drawing.
    hidden.node().set_active(false);
    RecordingPainter painter;
    events().draw(painter);
    EXPECT_EQ(painter.texts(), (std::vector<std::string>{"Bottom", "Top", "shown"}));
    // Hiding Top's face removes exactly one drawing operation. The element's node stays active, so
    // its caption is still drawn.
    top_->target_graphic->visible = false;
    RecordingPainter again;
    events().draw(again);
    EXPECT_EQ(again.ops.size() + 1, painter.ops.size());
}

}  // namespace
}  // namespace eng::test
