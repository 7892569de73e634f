#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/ui/ModalDialog.h"

namespace eng {
class Engine;
class InputField;
}  // namespace eng

namespace game {

// A one-line text prompt: OK answers the field's text (possibly empty), Cancel answers
// none; either then closes the "DialogInput" scene.
class CanvasDialogInput : public ModalDialog<CanvasDialogInput> {
  public:
    static constexpr const char* SCENE_NAME = "DialogInput";
    // None means cancelled.
    using onInputResult = std::function<void(std::optional<std::string>)>;

    static inline onInputResult static_callback_result;
    static inline std::string static_input;

    onInputResult callback_result;
    eng::InputField* inputObj = nullptr;

    static void DialogParam(eng::Engine& engine, std::string text, onInputResult callbackSelect);
    static void clear_parked();

    void start() override;
};

}  // namespace game
