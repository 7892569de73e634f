#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/SliderValueConverter.h"

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace game {

// Slider range of one parameter, in the parameter's own unit.
struct SliderRange {
    float min;
    float max;
    float step;
};

// One slider group of a parameter panel: the child `group` of `panel` ("Bank", "Radius", ...)
// with "Slider", "Text_Value", "Button_Plus" and "Button_Minus". The converter is built first,
// so it puts the slider on `initial` and shows it without reporting; only then is `changed`
// attached (it gets the converter's value, rounded to hundredths), so opening a panel changes
// nothing. Plus and Minus move the slider one step. None when the group has no slider (the
// search has logged it). The converter must outlive the panel's controls: the panel keeps it.
std::unique_ptr<SliderValueConverter> wire_slider_group(const eng::Node* panel,
                                                        std::string_view group, SliderRange range,
                                                        float initial,
                                                        std::function<void(float)> changed);

// What the editor's parameter panels share: the panel search of the dialogs, but no dimmed
// background (the editor's view stays workable while a panel is open), Decide and Cancel that
// each run their editor operation and then unload the panel's scene (a decide that refused
// the change keeps it open, so the player can shape the piece again), and the slider groups.
// `D::SCENE_NAME` names the panel's scene.
template <class D>
class ParamPanel : public ModalDialog<D> {
  public:
    // The editor controller, the Edit of the node "Script"; none for a panel scene opened on
    // its own, whose buttons then only close it.
    Edit* script_edit = nullptr;

  protected:
    // Steps 1 and 2 of every panel's start: finds the editor, takes the "Panel" child and
    // wires "Button_Decide" and "Button_Cancel" to the editor's `decide` and `cancel`.
    void open(bool (Edit::*decide)(), void (Edit::*cancel)()) {
        script_edit = find_in_scenes<Edit>(this->engine(), "Script");
        this->take_panel_only();
        Edit* e = script_edit;
        wire_close(this->_canvas, "Button_Decide", [e, decide] { return !e || (e->*decide)(); });
        wire_close(this->_canvas, "Button_Cancel", [e, cancel] {
            if (e) (e->*cancel)();
            return true;
        });
    }
    // The tests' stand-in panels, which have no editor.
    void open(std::function<void()> decide, std::function<void()> cancel) {
        this->take_panel_only();
        wire_close(this->_canvas, "Button_Decide", [decide = std::move(decide)] {
            if (decide) decide();
            return true;
        });
        wire_close(this->_canvas, "Button_Cancel", [cancel = std::move(cancel)] {
            if (cancel) cancel();
            return true;
        });
    }

    std::unique_ptr<SliderValueConverter> slider_group(std::string_view group, SliderRange range,
                                                       float initial,
                                                       std::function<void(float)> changed) {
        return wire_slider_group(this->_canvas, group, range, initial, std::move(changed));
    }

  private:
    void wire_close(const eng::Node* panel, std::string_view button, std::function<bool()> action);
};

// A press on `button` under `panel` runs `action`, then `close` when the action says so.
void wire_panel_button(const eng::Node* panel, std::string_view button,
                       std::function<bool()> action, std::function<void()> close);

template <class D>
void ParamPanel<D>::wire_close(const eng::Node* panel, std::string_view button,
                               std::function<bool()> action) {
    // A panel may add to its Close (the splitter's logs the scene).
    wire_panel_button(panel, button, std::move(action), [this] { static_cast<D*>(this)->Close(); });
}

}  // namespace game
