/*
 * Gives dialog tests a headless engine whose constructor registers three dialog scenes and loads
 * an empty host scene. A test requests a dialog, calls open() to let its scene load and start,
 * then drives it with click() and inspects it through the lookup helpers. Those search by name on
 * every call and keep no pointers, so they still work after a dialog closes and reopens.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/ui/CanvasDialog.h"
#include "game/ui/CanvasDialogInput.h"
#include "game/ui/CanvasDialogSave.h"

namespace game::test {

// A headless engine with the dialog scenes over an empty "Host" scene; nothing parked.
class DialogTest : public testing::Test {
  protected:
    // Must stay above engine_, which takes its path: members are destroyed in reverse order, so
    // the directory outlives the engine.
    eng::test::TempDir dir_;
    eng::Engine engine_{eng::EngineConfig::headless(dir_.path())};
    std::vector<std::string> calls_;

    DialogTest() {
        attach_model_storage(engine_);
        engine_.scenes().register_scene("Host", [](eng::Scene&) {});
        engine_.scenes().register_scene("Dialog", build_dialog_scene);
        engine_.scenes().register_scene("DialogInput", build_dialog_input_scene);
        engine_.scenes().register_scene("DialogSave", build_dialog_save_scene);
        engine_.scenes().load("Host");
        engine_.run_frames(1);
        // These calls are static, so anything an earlier test in the same process left parked is
        // dropped before the test body runs.
        CanvasDialog::clear_parked();
        CanvasDialogInput::clear_parked();
        CanvasDialogSave::clear_parked();
    }

    // The dialog's scene loads at the end of this frame and starts in the next.
    void open() { engine_.run_frames(2); }
    bool loaded(const char* scene) const { return engine_.scenes().is_loaded(scene); }
    bool shown(const char* node) { return engine_.scenes().find(node) != nullptr; }
    void click(const char* node) {
        ASSERT_TRUE(engine_.get<eng::EventSystem>().click(node)) << node;
        engine_.run_frames(1);
    }
    std::string text_of(const char* node) {
        eng::Node* n = engine_.scenes().find(node);
        auto* t = n ? n->get_component_in_children<eng::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Slots count from 0 and node names from 1: slot 2 is "ToggleSlot3".
    eng::Toggle* toggle(int slot) {
        return CanvasDialogSave::control<eng::Toggle>("ToggleSlot" + std::to_string(slot + 1));
    }
    CanvasDialogSave* chooser() {
        eng::Node* n = engine_.scenes().find("DialogSaveCanvas");
        return n ? n->get_component<CanvasDialogSave>() : nullptr;
    }
};

}  // namespace game::test
