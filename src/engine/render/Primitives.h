#pragma once

#include <memory>

#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"

namespace eng {

// Shapes for templates, centred on the origin, with smooth normals and uvs. Cylinders and
// capsules stand along y; a capsule's height includes its two half-sphere caps.
std::shared_ptr<Mesh> make_sphere_mesh(float radius = 0.5f, int segments = 32, int rings = 16);
std::shared_ptr<Mesh> make_box_mesh(Vec3 size = Vec3::one());
std::shared_ptr<Mesh> make_cylinder_mesh(float radius = 0.5f, float height = 2.0f,
                                         int segments = 24);
std::shared_ptr<Mesh> make_capsule_mesh(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                        int cap_rings = 8);
// A square on the xz plane facing up, `size` wide.
std::shared_ptr<Mesh> make_plane_mesh(float size = 10.0f);

}  // namespace eng
