/*
 * Parks a text and a result callback in static fields, loads the prompt's scene, and lets start
 * move them into the field and the two buttons. Both buttons give their answer first and close
 * afterwards.
 */
#include "game/ui/CanvasDialogInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace game {

void CanvasDialogInput::DialogParam(eng::Engine& engine, std::string text,
                                    onInputResult callbackSelect) {
    static_input = std::move(text);
    static_callback_result = std::move(callbackSelect);
    engine.scenes().load_additive(SCENE_NAME);
}

void CanvasDialogInput::clear_parked() {
    static_input.clear();
    static_callback_result = nullptr;
}

void CanvasDialogInput::start() {
    // Without a parked callback the scene was started by itself; a logging one stands in, since
    // the buttons call it unchecked.
    if (!static_callback_result) {
        static_input = "temp";
        static_callback_result = [](std::optional<std::string> text) {
            eng::log().info("Result : " + text.value_or(""));
        };
    }
    take_panel();
    callback_result = static_callback_result;

    inputObj = control<eng::InputField>("InputField");
    if (inputObj) inputObj->set_text(static_input);

    if (auto* ok = control<eng::Button>("Button_OK")) {
        ok->clicked.add_listener([this] {
            // A missing field answers with empty text, which callers can still tell from a cancel.
            callback_result(inputObj ? inputObj->text() : std::string());
            Close();
        });
    }
    if (auto* cancel = control<eng::Button>("Button_Cancel")) {
        cancel->clicked.add_listener([this] {
            callback_result(std::nullopt);
            Close();
        });
    }
}

}  // namespace game
