#include "game/ui/CanvasDialogSave.h"

#include "engine/core/Background.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/model/SaveData.h"
#include "game/ui/CanvasDialogInput.h"
#include "game/ui/SlotPicture.h"

namespace game {

namespace {

// Shows `picture` in a slot's "Picture", or its "Placeholder" with `caption`.
void show_slot_picture(eng::Node& row, const SlotPicture& picture, const std::string& caption) {
    eng::Node* picture_node = row.find_child("Picture");
    if (auto* image = picture_node ? picture_node->get_component<eng::UiImage>() : nullptr) {
        image->picture = picture.image;
        image->visible = picture.image != nullptr;
    }
    if (eng::Node* placeholder = row.find_child("Placeholder")) {
        placeholder->set_active(picture.image == nullptr);
        if (auto* text = placeholder->get_component_in_children<eng::Text>()) {
            text->set_text(caption);
        }
    }
}

// The row's own caption; other texts of the row (the placeholder's) come after it.
eng::Text* slot_label(eng::Node& row) {
    eng::Node* label = row.find_child("Label");
    auto* text = label ? label->get_component<eng::Text>() : nullptr;
    return text ? text : row.get_component_in_children<eng::Text>();
}

// A stored name as its row shows it: longer than the prompt allows (an older or edited
// settings file) it is cut at a character boundary and marked, so it cannot spill over the
// other rows.
std::string shown_name(const std::string& name) {
    const auto limit = static_cast<size_t>(kCourseNameLimit);
    if (eng::utf8_length(name) <= limit) return name;
    size_t cut = 0;
    for (size_t n = 0; n < limit; ++n) cut = eng::utf8_next(name, cut);
    return name.substr(0, cut) + "...";
}

}  // namespace

void CanvasDialogSave::DialogParam(eng::Engine& engine, std::string message, bool save_flag,
                                   onResult callbackSelect, bool export_flag) {
    static_message = std::move(message);
    static_save_flag = save_flag;
    static_callback_result = std::move(callbackSelect);
    static_export_flag = export_flag;
    engine.scenes().load_additive(SCENE_NAME);
}

void CanvasDialogSave::clear_parked() {
    static_message.clear();
    static_save_flag = false;
    static_export_flag = false;
    static_callback_result = nullptr;
}

void CanvasDialogSave::start() {
    if (!static_callback_result) {
        static_message = "dummy message";
        static_save_flag = false;
        static_export_flag = false;
        static_callback_result = [](std::int32_t slot) {
            eng::log().info("Result : " + std::to_string(slot));
        };
    }
    take_panel();
    callback_result = static_callback_result;

    if (auto* text = control<eng::Text>("Text")) text->set_text(static_message);
    save_flag = static_save_flag;

    const int current = SaveData::savedata_current_course();
    const int marked = current < 0 ? 0 : current;
    for (int i = 0; i < static_cast<int>(toggle_slot.size()); ++i) {
        eng::Node* node = search(toggle_slot[static_cast<size_t>(i)]);
        if (!node) continue;
        auto* toggle = node->get_component<eng::Toggle>();
        eng::Text* label = slot_label(*node);
        if (i == EXPORT_SLOT) {
            if (label) label->set_text(save_flag ? "Export" : "Import");
            node->set_active(static_export_flag);
        } else {
            if (label) label->set_text(shown_name(SaveData::course_name_get(i)));
            picture_slot(*node, i);
            if (toggle && i == marked) toggle->set_is_on(true);
        }
    }

    if (auto* ok = control<eng::Button>("Button_OK")) ok->clicked.add_listener([this] { on_ok(); });
    if (auto* cancel = control<eng::Button>("Button_Cancel")) {
        cancel->clicked.add_listener([this] { on_cancel(); });
    }
}

// The row shows at once whether the slot is empty; a picture is decoded away from the frame
// (a large one takes tens of milliseconds) and comes in when it is ready, a blank
// placeholder standing in until then. Read once, when the chooser opens.
void CanvasDialogSave::picture_slot(eng::Node& row, int slot) {
    if (!row.find_child("Picture") && !row.find_child("Placeholder")) return;
    const SlotPicture::Found found = SlotPicture::find(slot);
    if (found.empty || found.picture.empty()) {
        show_slot_picture(row, SlotPicture{}, found.empty ? "Empty" : "No picture");
        return;
    }
    show_slot_picture(row, SlotPicture{}, "");
    auto decoded = std::make_shared<SlotPicture>();
    std::weak_ptr<int> alive = alive_;
    engine().background().post(
        [decoded, found] { *decoded = SlotPicture::decode(found); },
        [decoded, alive, &row] {
            if (alive.expired()) return;  // the chooser has closed
            if (!decoded->problem.empty()) {
                eng::log().warning("slot picture not shown: " + decoded->problem);
            }
            show_slot_picture(row, *decoded, decoded->image ? "" : "No picture");
        });
}

int CanvasDialogSave::GetSelect() const {
    for (int i = 0; i < static_cast<int>(toggle_slot.size()); ++i) {
        eng::Node* node = search(toggle_slot[static_cast<size_t>(i)]);
        const auto* toggle = node ? node->get_component<eng::Toggle>() : nullptr;
        if (toggle && toggle->is_on()) return i;
    }
    return -1;
}

void CanvasDialogSave::on_ok() {
    selected_slot = GetSelect();
    // With nothing chosen there is no slot to name: the answer is -1, a cancel.
    if (save_flag && selected_slot != EXPORT_SLOT && selected_slot >= 0) {
        std::weak_ptr<int> alive = alive_;
        CanvasDialogInput::DialogParam(engine(), SaveData::course_name_get(selected_slot),
                                       [this, alive](std::optional<std::string> text) {
                                           if (!alive.expired()) onInputResult(std::move(text));
                                       });
        return;
    }
    Close();
    callback_result(selected_slot);
}

void CanvasDialogSave::on_cancel() {
    callback_result(-1);
    Close();
}

void CanvasDialogSave::onInputResult(std::optional<std::string> text) {
    if (!text) {
        callback_result(-1);
        Close();
        return;
    }
    if (text->empty()) *text = "Slot " + std::to_string(selected_slot + 1);
    SaveData::course_name_set(selected_slot, *text);
    callback_result(selected_slot);
    Close();
}

}  // namespace game
