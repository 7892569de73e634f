#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec3.h"

namespace eng {
class Engine;
class Node;
class Slider;
}  // namespace eng

namespace app {

// How input scripts find what they press: controls by name or by a child path, scene nodes
// through the main camera, slider knobs.

// A visible control: a plain name as the event system finds it (the one on top); a path
// "Parent/Child" as a panel's search does: the child path under an active node named
// "Parent" (the scene loaded last first), else that node's direct child. None when nothing
// active matches.
eng::Node* find_script_control(const eng::Engine& engine, std::string_view name);

// An active node of any kind, by name or by path as above.
eng::Node* find_script_node(const eng::Engine& engine, std::string_view name);

// Where the node's world position appears through the main camera ("Main Camera", else
// the first enabled camera), in engine pixels from the bottom-left. None when there is no
// camera or the point is behind it or off the screen; `why` says which.
std::optional<eng::Vec3> node_on_screen(const eng::Engine& engine, const eng::Node& node,
                                        std::string& why);

// The screen point (engine pixels) where the slider's knob stands at `value` (clamped to the
// slider's range).
eng::Vec3 slider_knob_at(const eng::Slider& slider, float value);

}  // namespace app
