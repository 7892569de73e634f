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
// What a marker looks like: its diameter near the camera (world units) and its smallest size
// on screen from afar (pixels of a 720-pixel-high screen).
struct Look {
    float size;
    float pixels;
};

// With a mouse: a rail is 0.2 wide, so the dragged point stands out around it; from afar the
// dragged point, the knobs and the elevators stay bigger than the points that are only
// shown. The picking disc is larger than each of them, so all of a ball drawn is grabbable.
constexpr Look kPoint{0.3f, 20.0f};
constexpr Look kPrevPoint{0.2f, 11.0f};
constexpr Look kKnob{0.2f, 16.0f};
constexpr Look kElevatorMarker{0.5f, 26.0f};  // the shaft is 0.5 wide

// With a finger, what a finger grabs or taps is drawn as large as its picking disc without
// the finger's allowance: 0.5 units across near the camera, and from afar the allowance's
// own width (8 pixels each side per 600 of screen height). The whole ball is then always
// grabbable, and the allowance is slack around it; balls of the full disc would cover one
// another, a knob standing 0.55 from its point.
constexpr float kGrabSize = 0.5f;                             // world units
constexpr float kGrabPixels = 2.0f * 8.0f / 600.0f * 720.0f;  // per 720 pixels of height
constexpr Look kTouchGrab{kGrabSize, kGrabPixels};

constexpr float kHandleLineWidth = 0.025f;  // world units
constexpr float kArrowWidth = 0.3f;  // world units at the open end; the arrow narrows to nothing

constexpr Color kPointColour = Color::rgb8(255, 176, 32);
constexpr Color kPrevPointColour = Color::rgb8(245, 245, 245);
constexpr Color kKnobColour = Color::rgb8(40, 200, 230);
constexpr Color kElevatorMarkerColour = Color::rgb8(70, 220, 110);
constexpr Color kArrowColour = Color::rgb8(255, 226, 60);
// The ring around every marker, and how much wider than the marker it is.
constexpr Color kOutlineColour = Color::rgb8(16, 24, 40);
constexpr float kOutlineScale = 1.25f;

// `lift` > 0 draws the marker that many of its radii nearer the camera (ScreenSizedMarker).
eng::Template marker(const char* name, std::shared_ptr<eng::Mesh> mesh, Color c, Look mouse,
                     Look touch, float lift = 0.0f) {
    return {name, [mesh = std::move(mesh), c, mouse, touch, lift](eng::Node& root) {
                root.set_layer("EDIT");
                root.set_local_scale({mouse.size, mouse.size, mouse.size});
                eng::Node* face = nullptr;
                if (lift > 0.0f) {
                    face = &root.create_child("Face");
                    face->set_layer("EDIT");
                }
                auto& r = (face ? *face : root)
                              .add_component<eng::MeshRenderer>(mesh, eng::Material::flat(c));
                r.cast_shadows = false;
                eng::Node& ring = root.create_child("Outline");
                ring.set_layer("EDIT");
                ring.set_local_scale({kOutlineScale, kOutlineScale, kOutlineScale});
                auto& back = ring.add_component<eng::MeshRenderer>(
                    mesh, eng::Material::flat(kOutlineColour));
                back.cast_shadows = false;
                auto& sized = root.add_component<ScreenSizedMarker>();
                sized.outline = &ring;
                sized.face = face;
                sized.lift = lift;
                sized.world_size = mouse.size;
                sized.min_pixels = mouse.pixels;
                sized.touch_world_size = touch.size;
                sized.touch_min_pixels = touch.pixels;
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
    // The dragged point shows over its knobs where they overlap (a knob 0.55 away, both 0.5
    // wide on the phone).
    prefab_add_point = marker("add_point", sphere_, kPointColour, kPoint, kTouchGrab, 1.2f);
    prefab_add_prevpoint =
        marker("add_prevpoint", sphere_, kPrevPointColour, kPrevPoint, kTouchGrab);
    prefab_add_handle = marker("add_handle", sphere_, kKnobColour, kKnob, kTouchGrab);
    prefab_edit_elevator =
        marker("edit_elevator", sphere_, kElevatorMarkerColour, kElevatorMarker, kElevatorMarker);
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
