#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/ui/ModalDialog.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace game {

// The slot chooser for saving, loading, exporting and importing courses. Toggles 0..4 are
// the user's slots, toggle EXPORT_SLOT the exchange entry ("Export" when saving, "Import"
// when loading, shown only when the request allows it). Saving into a user slot asks for
// the slot's name first, in a CanvasDialogInput over the chooser.
class CanvasDialogSave : public ModalDialog<CanvasDialogSave> {
  public:
    static constexpr const char* SCENE_NAME = "DialogSave";
    static constexpr std::int32_t EXPORT_SLOT = 5;
    // -1 means cancelled.
    using onResult = std::function<void(std::int32_t)>;

    static inline onResult static_callback_result;
    static inline std::string static_message;
    static inline bool static_save_flag = false;
    static inline bool static_export_flag = false;

    onResult callback_result;
    bool save_flag = false;
    int selected_slot = -1;
    std::array<std::string, 6> toggle_slot{"ToggleSlot1", "ToggleSlot2", "ToggleSlot3",
                                           "ToggleSlot4", "ToggleSlot5", "ToggleSlot6"};

    static void DialogParam(eng::Engine& engine, std::string message, bool save_flag,
                            onResult callbackSelect, bool export_flag);
    static void clear_parked();

    // Index of the first toggle that is on, in toggle order; -1 when none is.
    int GetSelect() const;
    // The name prompt's answer.
    void onInputResult(std::optional<std::string> text);

    void start() override;

  private:
    void on_ok();
    void on_cancel();
    void picture_slot(eng::Node& row, int slot);

    // The prompt outlives nothing: it answers only while this dialog still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
