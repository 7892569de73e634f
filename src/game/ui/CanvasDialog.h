#pragma once

#include <functional>
#include <string>

#include "game/ui/ModalDialog.h"

namespace eng {
class Engine;
}

namespace game {

// A message box with up to three answers. A caller parks the message and the callbacks
// with DialogParam, which loads the "Dialog" scene on top of the running one; the dialog
// shows a button for each callback given, and a press calls it and then closes.
class CanvasDialog : public ModalDialog<CanvasDialog> {
  public:
    static constexpr const char* SCENE_NAME = "Dialog";
    using onSelect = std::function<void()>;

    // The parked request; it stays parked after use.
    static inline onSelect static_callback_yes;
    static inline onSelect static_callback_no;
    static inline onSelect static_callback_cancel;
    static inline std::string static_message;

    onSelect callback_yes;
    onSelect callback_no;
    onSelect callback_cancel;

    static void DialogParam(eng::Engine& engine, std::string message, onSelect callbackYes,
                            onSelect callbackNo, onSelect callbackCancel);
    // A message box that only tells: one button, captioned "OK" (the node is still
    // "Button_Yes"), which closes it.
    static void DialogNotice(eng::Engine& engine, std::string message);
    // The parked request is a notice.
    static inline bool static_notice = false;
    // Empties the parked request (tests start from a clean slate).
    static void clear_parked();

    void start() override;

  private:
    void wire(const char* button, const onSelect& callback);
};

}  // namespace game
