#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace eng {

// Draws a mesh at its node's transform. Several renderers may share one mesh; the mesh is
// uploaded once and again only when its version changes.
class MeshRenderer : public RenderComponent {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh_, Material material_)
        : mesh(std::move(mesh_)), material(material_) {}

    std::shared_ptr<Mesh> mesh;
    Material material;
    bool cast_shadows = true;
};

}  // namespace eng
