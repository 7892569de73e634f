#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/ui/PanelSearch.h"

namespace game {

// Gives "menu_bg" (found by name in the loaded scenes) a click handler that does nothing.
void swallow_background_clicks(eng::Engine& engine);

// What the three modal dialogs share: the class-level panel with its control search, the
// background that swallows clicks, and closing by unloading the dialog's own scene.
// `D::SCENE_NAME` names that scene.
template <class D>
class ModalDialog : public eng::Component {
  public:
    // The panel of the dialog of this class that started last.
    static inline eng::Node* _canvas = nullptr;

    static eng::Node* search(std::string_view name) { return panel_search(_canvas, name); }
    static void SetActive(std::string_view name, bool b) { panel_set_active(_canvas, name, b); }
    // The component C of what search finds, or none.
    template <class C>
    static C* control(std::string_view name) {
        eng::Node* n = search(name);
        return n ? n->get_component<C>() : nullptr;
    }

    // Unloads the dialog's scene at the end of the frame.
    void Close() {
        close_requested_ = true;
        engine().scenes().unload(D::SCENE_NAME);
    }
    bool close_requested() const { return close_requested_; }

    // A panel that is gone must not be searched any more.
    void on_destroy() override {
        if (_canvas == panel_) _canvas = nullptr;
    }

  protected:
    // Takes the "Panel" child as the class's panel and makes "menu_bg" swallow clicks.
    void take_panel() {
        take_panel_only();
        swallow_background_clicks(engine());
    }
    // For panels that leave the scene behind them workable (the editor's parameter panels).
    void take_panel_only() {
        panel_ = node().find_child("Panel");
        _canvas = panel_;
        if (!panel_) eng::log().warning("Not found objname:Panel");
    }

  private:
    eng::Node* panel_ = nullptr;
    bool close_requested_ = false;
};

}  // namespace game
