/*
 * Both functions cope with a null panel: the search warns and returns null, and the setter then
 * does nothing.
 */
#include "game/ui/PanelSearch.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/core/Node.h"

namespace game {

eng::Node* panel_search(const eng::Node* panel, std::string_view name) {
    if (panel) {
        if (eng::Node* n = panel->find_child(name)) return n;
        for (const auto& child : panel->children()) {
            // A child awaiting destruction is passed over, so a live namesake is found instead.
            if (!child->is_destroy_pending() && child->name() == name) return child.get();
        }
    }
    eng::log().warning("Not found objname:" + std::string(name));
    return nullptr;
}

void panel_set_active(const eng::Node* panel, std::string_view name, bool b) {
    if (eng::Node* n = panel_search(panel, name)) n->set_active(b);
}

}  // namespace game
