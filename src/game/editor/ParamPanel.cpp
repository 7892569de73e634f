/*
 * Connects a panel's named controls to callbacks. Sliders report through a converter that the
 * caller receives and must keep, while buttons run an action whose result decides whether the
 * panel closes. A missing slider or button ends the wiring early, with nothing attached.
 */
#include "game/editor/ParamPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelSearch.h"

namespace game {

namespace {

template <class C>
C* group_control(const eng::Node* panel, std::string_view group, const char* control) {
    // Group "Bank" and control "Slider" search for "Bank/Slider".
    eng::Node* n = panel_search(panel, std::string(group) + "/" + control);
    return n ? n->get_component<C>() : nullptr;
}

}  // namespace

std::unique_ptr<SliderValueConverter> wire_slider_group(const eng::Node* panel,
                                                        std::string_view group, SliderRange range,
                                                        float initial,
                                                        std::function<void(float)> changed) {
    auto* slider = group_control<eng::Slider>(panel, group, "Slider");
    if (!slider) return nullptr;
    auto conv = std::make_unique<SliderValueConverter>(
        slider, group_control<eng::Text>(panel, group, "Text_Value"), range.min, range.max,
        range.step, initial);
    // The listener holds this raw pointer: it survives moving the unique_ptr out to the caller,
    // but dangles once the converter is destroyed.
    SliderValueConverter* c = conv.get();
    // The slider's own argument is ignored, because update() supplies the value to report.
    slider->value_changed.add_listener(
        [c, changed = std::move(changed)](float) { changed(c->update()); });
    c->setIncrementButton(group_control<eng::Button>(panel, group, "Button_Plus"),
                          group_control<eng::Button>(panel, group, "Button_Minus"));
    return conv;
}

void wire_panel_button(const eng::Node* panel, std::string_view button,
                       std::function<bool()> action, std::function<void()> close) {
    eng::Node* n = panel_search(panel, button);
    auto* b = n ? n->get_component<eng::Button>() : nullptr;
    if (!b) return;
    b->clicked.add_listener([action = std::move(action), close = std::move(close)] {
        // An empty action closes at once, and one returning false leaves the panel open. close is
        // called unchecked, so it must not be empty.
        if (!action || action()) close();
    });
}

}  // namespace game
