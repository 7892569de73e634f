// The three modal dialogs, and a small scene that opens each of them for input scripts.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitToText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/ui/CanvasDialog.h"
#include "game/ui/CanvasDialogInput.h"
#include "game/ui/CanvasDialogSave.h"

namespace game {

namespace {

using eng::Placement;
using eng::Theme;

// Dialogs sit above every panel of the game; the name prompt above the slot chooser.
constexpr int kDialogOrder = 100;
constexpr int kPromptOrder = 110;

// The dialog's canvas with the dimmed background "menu_bg" and the centred "Panel".
eng::Node& dialog_frame(eng::Scene& scene, const char* canvas_name, int order,
                        eng::Vec2 panel_size) {
    eng::Node& canvas = eng::make_canvas(scene, canvas_name, order);
    eng::make_image(canvas, "menu_bg", Placement::stretch(), Theme::kDim);
    eng::make_panel(canvas, "Panel", Placement::centre(panel_size));
    return canvas;
}

// The title's centre lies `from_top` units below the panel's top edge. The placement is given no
// size because the rect is set by hand below, so that it follows the panel's width.
eng::Text& title(eng::Node& panel, const char* name, const char* text, float from_top) {
    eng::Text& t =
        eng::make_text(panel, name, text, Placement::at({0.5f, 1.0f}, {0, 0}, {0, -from_top}));
    auto* rt = t.node().get_component<eng::RectTransform>();
    // With the anchors at both sides, size.x is a difference from the panel's width: -64 leaves 32
    // units a side, so the title is 636 wide on the 700-unit prompt and 836 on the 900-unit slot
    // chooser. Both anchors share y = 1, so size.y stays a plain height of 60.
    rt->anchor_min = {0.0f, 1.0f};
    rt->anchor_max = {1.0f, 1.0f};
    rt->size = {-64.0f, 60.0f};
    t.font_size = Theme::kTitleSize;
    t.bold = true;
    return t;
}

// Buttons side by side along the bottom of the panel; hidden ones leave no gap.
void button_row(eng::Node& panel, std::initializer_list<eng::Button*> buttons) {
    auto& row = panel.add_component<eng::RowLayout>();
    row.anchor = {0.5f, 0.0f};
    // The offset goes to the middle of the row: half a button's height on top of a 24-unit margin
    // puts the buttons' lower edges 24 units above the panel's bottom.
    row.offset = {0.0f, 24.0f + Theme::kButtonHeight * 0.5f};
    row.spacing = 20.0f;
    for (eng::Button* b : buttons) row.items.push_back(&b->node());
}

eng::Button& button(eng::Node& panel, const char* name, const char* caption,
                    eng::ButtonStyle style) {
    // The centre placement serves only to give the size, as `button_row` arranges the buttons
    // afterwards. One left out of that row would stay in the middle of the panel.
    return eng::make_button(panel, name, caption,
                            Placement::centre({Theme::kButtonWidth, Theme::kButtonHeight}), style);
}

// A slot's row in the chooser: the mark, the course's picture (4:3, as thumbnails are
// taken), then its name.
constexpr eng::Vec2 kSlotRow{420, 116};
// 136 by 102 is 4:3 (34 units a part) and leaves 7 units above and below in the 116-unit row. Keep
// the ratio when changing either side.
constexpr eng::Vec2 kSlotPicture{136, 102};
constexpr float kSlotPictureLeft = 102.0f;

// "Picture" shows the thumbnail; "Placeholder" stands in for it, with a "Caption" saying
// why. CanvasDialogSave shows one of the two.
void slot_picture_frame(eng::Node& row) {
    // The offset goes to the picture's centre, hence the half width: 102 + 68 = 170 units from the
    // row's left edge. Both images share this place, so swapping them shifts nothing.
    const Placement place =
        Placement::at({0.0f, 0.5f}, kSlotPicture, {kSlotPictureLeft + kSlotPicture.x * 0.5f, 0.0f});
    eng::UiImage& picture = eng::make_image(row, "Picture", place, eng::Color::white(), 8.0f);
    picture.raycast_target = false;
    // The picture starts hidden and the placeholder visible, so a row that has not been filled in
    // yet shows an empty frame instead of a blank white image.
    picture.visible = false;

    eng::UiImage& placeholder = eng::make_image(row, "Placeholder", place, Theme::kSecondary, 8.0f);
    placeholder.border_color = Theme::kPanelBorder;
    placeholder.border_width = 1.5f;
    placeholder.raycast_target = false;
    eng::Text& caption =
        eng::make_text(placeholder.node(), "Caption", "", Placement::stretch(6.0f), 24.0f);
    caption.color = Theme::kTextMuted;

    // The row must be a finished toggle with a "Label" child, as the result is used unchecked. The
    // label starts 16 units right of the picture, at 102 + 136 + 16 = 254, and ends 12 before the
    // right edge, which leaves it 154 of the row's 420 units.
    eng::Node& label = *row.find_child("Label");
    label.get_component<eng::RectTransform>()->stretch(kSlotPictureLeft + kSlotPicture.x + 16.0f, 0,
                                                       12.0f, 0);
    label.get_component<eng::Text>()->wrap = true;  // a long name takes two lines
}

}  // namespace

void build_dialog_scene(eng::Scene& scene) {
    eng::Node& canvas = dialog_frame(scene, "DialogCanvas", kDialogOrder, {760, 380});
    eng::Node& panel = *canvas.find_child("Panel");
    eng::Text& text = eng::make_text(panel, "Text", "", Placement::stretch());
    // The margins run left, bottom, right, top. The 124 at the bottom keep the text off the button
    // row; at the starting size of 760 by 380 the text gets 680 by 224.
    text.node().get_component<eng::RectTransform>()->stretch(40, 124, 40, 32);
    text.font_size = Theme::kBodySize;
    // A long message (a refused change says why) makes the box taller, never past the screen.
    auto& fit = panel.add_component<eng::FitToText>();
    fit.text = &text;
    // The minimum equals the height given to `dialog_frame`, so a short message keeps the box at
    // its starting size. Change the two together.
    fit.min_height = 380.0f;
    fit.max_height = 680.0f;
    button_row(panel, {&button(panel, "Button_Yes", "Yes", eng::ButtonStyle::Primary),
                       &button(panel, "Button_No", "No", eng::ButtonStyle::Secondary),
                       &button(panel, "Button_Cancel", "Cancel", eng::ButtonStyle::Secondary)});
    // Added last, when the panel, the text and the buttons it may look up by name all exist. The
    // other two dialogs keep the same order.
    canvas.add_component<CanvasDialog>();
}

void build_dialog_input_scene(eng::Scene& scene) {
    eng::Node& canvas = dialog_frame(scene, "DialogInputCanvas", kPromptOrder, {700, 340});
    eng::Node& panel = *canvas.find_child("Panel");
    title(panel, "Title", "Course name", 56);
    eng::make_input_field(panel, "InputField", Placement::centre({600, 76}, {0, 20}), "",
                          "Name of the course")
        .character_limit = kCourseNameLimit;
    button_row(panel, {&button(panel, "Button_OK", "OK", eng::ButtonStyle::Primary),
                       &button(panel, "Button_Cancel", "Cancel", eng::ButtonStyle::Secondary)});
    canvas.add_component<CanvasDialogInput>();
}

void build_dialog_save_scene(eng::Scene& scene) {
    eng::Node& canvas = dialog_frame(scene, "DialogSaveCanvas", kDialogOrder, {900, 600});
    eng::Node& panel = *canvas.find_child("Panel");
    // Starts empty because one dialog serves both saving and loading, and the opener passes
    // wording such as "Save to" or "Load from".
    title(panel, "Text", "", 46);
    // Two columns of three: slots 1 to 3 on the left, 4, 5 and the exchange entry right.
    auto& group = panel.add_component<eng::ToggleGroup>();
    for (int i = 0; i < 6; ++i) {
        // `i < 3` picks the column and `i % 3` the row: i = 4 gives (216, 24), the middle right.
        // Cells of 420 by 116 at steps of 432 and 128 leave 12 units between them both ways.
        const float x = i < 3 ? -216.0f : 216.0f;
        const float y = 152.0f - 128.0f * static_cast<float>(i % 3);
        // Names count from 1 while `i` counts from 0, so "ToggleSlot6" is i = 5. The shared group
        // ties the six together as one choice.
        eng::Toggle& toggle = eng::make_toggle(panel, "ToggleSlot" + std::to_string(i + 1), "",
                                               Placement::centre(kSlotRow, {x, y}), &group);
        // Entries from `EXPORT_SLOT` on stay plain toggles without "Picture" or "Placeholder"
        // nodes, so code that fills the slots must not expect them there.
        if (i < CanvasDialogSave::EXPORT_SLOT) slot_picture_frame(toggle.node());
    }
    button_row(panel, {&button(panel, "Button_OK", "OK", eng::ButtonStyle::Primary),
                       &button(panel, "Button_Cancel", "Cancel", eng::ButtonStyle::Secondary)});
    canvas.add_component<CanvasDialogSave>();
}

void build_dialog_test_scene(eng::Scene& scene) {
    eng::Node& camera = scene.create_node("Main Camera");
    camera.set_position({0, 2, -8});
    camera.add_component<eng::Camera>();

    eng::Node& canvas = eng::make_canvas(scene, "DialogTestCanvas");
    eng::Node& panel = eng::make_panel(canvas, "Panel", Placement::centre({560, 600})).node();
    title(panel, "Title", "Dialogs", 48);
    eng::Text& result =
        eng::make_text(panel, "Result", "", Placement::at({0.5f, 0}, {500, 60}, {0, 50}));
    result.color = Theme::kTextMuted;
    // `result` refers to a component in the scene, not to a local, so the copies of `show` held by
    // the listeners still work after this function returns, for as long as that text exists.
    auto show = [&result](std::string text) { result.set_text(std::move(text)); };
    eng::Engine& engine = scene.root().engine();

    struct Opener {
        const char* name;
        const char* caption;
    };
    // The order matters: the listeners below pick their button by index, so an entry inserted in
    // the middle would shift those after it.
    const Opener openers[] = {{"Open_Dialog", "Message"},
                              {"Open_DialogInput", "Text prompt"},
                              {"Open_DialogSave_Save", "Save to slot"},
                              {"Open_DialogSave_Load", "Load from slot"}};
    auto& column = panel.add_component<eng::RowLayout>();
    column.vertical = true;
    column.spacing = 18.0f;
    column.offset = {0, 10};
    std::vector<eng::Button*> buttons;
    for (const auto& o : openers) {
        buttons.push_back(&eng::make_button(panel, o.name, o.caption,
                                            Placement::centre({420, Theme::kButtonHeight})));
        column.items.push_back(&buttons.back()->node());
    }
    buttons[0]->clicked.add_listener([&engine, show] {
        CanvasDialog::DialogParam(
            engine, "Course has been changed.\nDo you want to save?", [show] { show("Yes"); },
            [show] { show("No"); }, [show] { show("Cancel"); });
    });
    buttons[1]->clicked.add_listener([&engine, show] {
        CanvasDialogInput::DialogParam(engine, "My course", [show](std::optional<std::string> t) {
            // An empty optional means cancelled, so it is tested before `*t` is read. A confirmed
            // empty string still shows as "Text: ", distinct from a cancel.
            show(t ? "Text: " + *t : std::string("Text: cancelled"));
        });
    });
    auto slot_answer = [show](std::int32_t slot) { show("Slot: " + std::to_string(slot)); };
    // Saving and loading open the same dialog and share `slot_answer`; the third argument is true
    // here and false for loading.
    buttons[2]->clicked.add_listener([&engine, slot_answer] {
        CanvasDialogSave::DialogParam(engine, "Save to", true, slot_answer, true);
    });
    buttons[3]->clicked.add_listener([&engine, slot_answer] {
        CanvasDialogSave::DialogParam(engine, "Load from", false, slot_answer, true);
    });
}

}  // namespace game
