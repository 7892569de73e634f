#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game {

// The HUD's and the play menu's control lookup: the first direct child of `parent` whose
// name is exactly `name`, inactive ones included. Nothing found (or no parent) logs the
// warning "Not found objname:" followed by the name.
eng::Node* find_direct_child(const eng::Node* parent, std::string_view name);

// A component of the first active node of that name in the loaded scenes, or none.
template <class T>
T* find_in_scenes(const eng::Engine& engine, std::string_view name) {
    eng::Node* n = engine.scenes().find(name);
    return n ? n->get_component<T>() : nullptr;
}

// Pauses (time scale 0, sound muted) or resumes (both back to 1) the play scene.
void set_play_paused(eng::Engine& engine, bool paused);

}  // namespace game
