#include "game/scenes/editing_templates.h"

#include "engine/core/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/construct/Constract.h"
#include "game/editor/Edit.h"
#include "game/ui/ScreenSizedMarker.h"

namespace game {

using eng::Color;

namespace {
// Diameters in world units: a rail is 0.2 wide, so the dragged point stands out around it.
constexpr float kPointSize = 0.3f;
constexpr float kPrevPointSize = 0.2f;
constexpr float kKnobSize = 0.2f;
constexpr float kElevatorMarkerSize = 0.5f;  // the shaft is 0.5 wide
// Smallest sizes on screen, pixels of a 720-pixel-high screen: from afar the dragged point,
// the knobs and the elevators stay bigger than the points that are only shown.
constexpr float kPointPixels = 20.0f;
constexpr float kPrevPointPixels = 11.0f;
constexpr float kKnobPixels = 16.0f;
constexpr float kElevatorMarkerPixels = 26.0f;
constexpr float kHandleLineWidth = 0.025f;
constexpr float kArrowWidth = 0.12f;  // at the open end; the arrow narrows to nothing

constexpr Color kPointColour = Color::rgb8(255, 176, 32);
constexpr Color kPrevPointColour = Color::rgb8(245, 245, 245);
constexpr Color kKnobColour = Color::rgb8(40, 200, 230);
constexpr Color kElevatorMarkerColour = Color::rgb8(70, 220, 110);
constexpr Color kArrowColour = Color::rgb8(255, 226, 60);

// `min_pixels`: the marker never looks smaller than that on a 720-pixel-high screen.
eng::Template marker(const char* name, std::shared_ptr<eng::Mesh> mesh, float size, Color c,
                     float min_pixels) {
    return {name, [mesh = std::move(mesh), size, c, min_pixels](eng::Node& root) {
                root.set_layer("EDIT");
                root.set_local_scale({size, size, size});
                auto& r = root.add_component<eng::MeshRenderer>(mesh, eng::Material::flat(c));
                r.cast_shadows = false;
                auto& sized = root.add_component<ScreenSizedMarker>();
                sized.world_size = size;
                sized.min_pixels = min_pixels;
            }};
}

eng::Template line(const char* name, float start_width, float end_width, Color c) {
    return {name, [=](eng::Node& root) {
                root.set_layer("EDIT");
                auto& l = root.add_component<eng::LineRenderer>();
                l.start_width = start_width;
                l.end_width = end_width;
                l.set_colours(c, c);
            }};
}
}  // namespace

EditingTemplates::EditingTemplates() : sphere_(eng::make_sphere_mesh(0.5f, 24, 12)) {
    prefab_add_point = marker("add_point", sphere_, kPointSize, kPointColour, kPointPixels);
    prefab_add_prevpoint =
        marker("add_prevpoint", sphere_, kPrevPointSize, kPrevPointColour, kPrevPointPixels);
    prefab_add_handle = marker("add_handle", sphere_, kKnobSize, kKnobColour, kKnobPixels);
    prefab_edit_elevator = marker("edit_elevator", sphere_, kElevatorMarkerSize,
                                  kElevatorMarkerColour, kElevatorMarkerPixels);
    prefab_handleline = line("handleline", kHandleLineWidth, kHandleLineWidth, kKnobColour);
    prefab_dbgline = line("dbgline", kArrowWidth, 0.0f, kArrowColour);
    material_line = eng::Material::flat(Color::white());
}

void EditingTemplates::wire(Constract& builder) const {
    builder.prefab_add_point = &prefab_add_point;
    builder.prefab_add_prevpoint = &prefab_add_prevpoint;
    builder.prefab_add_handle = &prefab_add_handle;
    builder.prefab_edit_elevator = &prefab_edit_elevator;
    builder.prefab_handleline = &prefab_handleline;
    builder.prefab_dbgline = &prefab_dbgline;
}

void EditingTemplates::wire(Edit& editor) const {
    editor.material_line = material_line;
}

}  // namespace game
