#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiPainter.h"

namespace eng {

class Button;
class InputField;
class Node;
class Scene;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
class UiImage;

// Where a control goes in its parent: anchored at a point of the parent (0..1 from the
// bottom-left), with a size and an offset of its centre from that point, in canvas units.
struct Placement {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 size{100.0f, 100.0f};
    Vec2 offset;
    Vec2 pivot{0.5f, 0.5f};
    bool fill = false;  // stretch over the parent instead
    float margin = 0.0f;

    static Placement at(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
        return {anchor, size, offset, {0.5f, 0.5f}, false, 0.0f};
    }
    static Placement centre(Vec2 size, Vec2 offset = {}) { return at({0.5f, 0.5f}, size, offset); }
    static Placement stretch(float margin = 0.0f) {
        return {{}, {}, {}, {0.5f, 0.5f}, true, margin};
    }
};

enum class ButtonStyle { Primary, Secondary, Danger };

// Builders for scene code: each makes a node under `parent` with a RectTransform and the
// control, in the look of Theme. They return the control; its node is `.node()`.
Node& make_canvas(Scene& scene, std::string name, int sort_order = 0);
Node& make_rect(Node& parent, std::string name, const Placement& place);
UiImage& make_image(Node& parent, std::string name, const Placement& place, Color color,
                    float corner_radius = 0.0f);
// A raised panel: rounded, bordered, with a soft shadow.
UiImage& make_panel(Node& parent, std::string name, const Placement& place);
Text& make_text(Node& parent, std::string name, std::string text, const Placement& place,
                float size = 30.0f, TextAlign align = TextAlign::MiddleCenter);
// A button with its caption in a child "Text".
Button& make_button(Node& parent, std::string name, std::string caption, const Placement& place,
                    ButtonStyle style = ButtonStyle::Primary);
// A row with a round mark on the left and its caption in a child "Label"; the row lights up
// while on.
Toggle& make_toggle(Node& parent, std::string name, std::string caption, const Placement& place,
                    ToggleGroup* group = nullptr);
Slider& make_slider(Node& parent, std::string name, const Placement& place, float min_value,
                    float max_value, bool whole_numbers);
InputField& make_input_field(Node& parent, std::string name, const Placement& place,
                             std::string text = {}, std::string placeholder = {});

}  // namespace eng
