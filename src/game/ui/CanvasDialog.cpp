/*
 * Hands a request to a dialog through static fields: DialogParam parks it and loads the scene,
 * then start copies the callbacks into the new instance and wires the buttons. There is room for
 * one parked request, so a later call replaces one that no dialog has picked up yet.
 */
#include "game/ui/CanvasDialog.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void CanvasDialog::DialogParam(eng::Engine& engine, std::string message, onSelect callbackYes,
                               onSelect callbackNo, onSelect callbackCancel) {
    static_message = std::move(message);
    static_callback_yes = std::move(callbackYes);
    static_callback_no = std::move(callbackNo);
    static_callback_cancel = std::move(callbackCancel);
    static_notice = false;
    engine.scenes().load_additive(SCENE_NAME);
}

void CanvasDialog::DialogNotice(eng::Engine& engine, std::string message) {
    // The empty yes callback must not be null: start would take the request as missing, and wire
    // would hide the button.
    DialogParam(
        engine, std::move(message), [] {}, nullptr, nullptr);
    // Must follow DialogParam, which clears the flag so that an ordinary box after a notice keeps
    // its own caption.
    static_notice = true;
}

void CanvasDialog::clear_parked() {
    static_message.clear();
    static_callback_yes = nullptr;
    static_callback_no = nullptr;
    static_callback_cancel = nullptr;
    static_notice = false;
}

void CanvasDialog::start() {
    if (!static_callback_yes) {
        // The scene was started by itself: show something that can be dismissed.
        static_message = "dummy message";
        static_callback_yes = [] {
            if (_canvas) _canvas->engine().scenes().unload(SCENE_NAME);
        };
    }
    take_panel();
    callback_yes = static_callback_yes;
    callback_no = static_callback_no;
    callback_cancel = static_callback_cancel;

    if (auto* text = control<eng::Text>("Text")) text->set_text(static_message);
    if (static_notice) {
        if (eng::Node* yes = search("Button_Yes/Text")) {
            if (auto* caption = yes->get_component<eng::Text>()) caption->set_text("OK");
        }
    }
    wire("Button_Yes", callback_yes);
    wire("Button_No", callback_no);
    wire("Button_Cancel", callback_cancel);
}

void CanvasDialog::wire(const char* button, const onSelect& callback) {
    SetActive(button, static_cast<bool>(callback));
    if (!callback) return;
    auto* b = control<eng::Button>(button);
    if (!b) return;
    // The callback runs before Close, so this dialog still exists while the caller handles the
    // answer.
    b->clicked.add_listener([this, callback] {
        callback();
        Close();
    });
}

}  // namespace game
