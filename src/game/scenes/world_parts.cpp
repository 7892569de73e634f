/*
 * Supplies the surroundings of a 3D scene: a large flat floor that is both drawn and solid, and a
 * tilted directional light.
 */
#include "game/scenes/world_parts.h"

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace game {

void add_ground(eng::Node& ground) {
    // A warm sand, so the blue rails and the coloured balls stand out against it.
    auto& floor = ground.add_component<eng::MeshRenderer>(
        eng::make_plane_mesh(400.0f), eng::Material::plastic(eng::Color::rgb8(200, 192, 176)));
    floor.material.roughness = 0.9f;
    floor.material.grid_spacing = 1.0f;
    floor.material.flat_ground = true;
    // Nothing is in view beneath the floor, so a shadow cast by it would not be seen.
    floor.cast_shadows = false;
    auto& slab = ground.add_component<eng::BoxCollider>(eng::Vec3{400.0f, 1.0f, 400.0f});
    // The slab is 1 thick, so a centre at -0.5 puts its top at the node's own height, level with
    // the drawn plane.
    slab.set_center({0.0f, -0.5f, 0.0f});
}

void make_sun(eng::Scene& scene) {
    eng::Node& sun = scene.create_node("Directional Light");
    sun.set_rotation(eng::Quat::euler(50.0f, -30.0f, 0.0f));
    sun.add_component<eng::Light>();
}

}  // namespace game
