#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"

namespace eng {
class Mesh;
}

namespace game {

class Constract;
class Edit;

// What the editor draws over the course while a piece is added or a point edited, all on
// the layer "EDIT" so that thumbnails leave it out:
// - prefab_add_point: the point being added or edited, the one a finger drags (a large
//   amber ball);
// - prefab_add_prevpoint: a point that stays where it is (a smaller white ball);
// - prefab_add_handle: the knob at the end of a Bezier handle (a cyan ball);
// - prefab_edit_elevator: an elevator in the edit mode, tapped to edit it (a larger green
//   ball half-way up the shaft);
// - prefab_handleline: the thin cyan line from a point to its knob;
// - prefab_dbgline: the arrow at the open end, a yellow wedge that narrows towards where
//   the next piece goes.
// Markers and lines are unlit, so they read the same in sun and shade.
struct EditingTemplates {
    EditingTemplates();
    EditingTemplates(const EditingTemplates&) = delete;
    EditingTemplates& operator=(const EditingTemplates&) = delete;

    eng::Template prefab_add_point;
    eng::Template prefab_add_prevpoint;
    eng::Template prefab_add_handle;
    eng::Template prefab_edit_elevator;
    eng::Template prefab_handleline;
    eng::Template prefab_dbgline;
    eng::Material material_line;  // the white axis cross on the ground

    void wire(Constract& builder) const;
    void wire(Edit& editor) const;

  private:
    std::shared_ptr<eng::Mesh> sphere_;
};

// Keeps a scene's EditingTemplates alive with the scene.
class EditingTemplateStore : public eng::Component {
  public:
    EditingTemplates templates;
};

}  // namespace game
