#pragma once

#include <cstddef>

#include "engine/core/Component.h"

namespace eng {

class Renderer;

// Base of the components the renderer draws or uses (cameras, lights, mesh and line
// renderers). They sign in with the engine's renderer when they wake and sign out when
// destroyed, so the renderer never walks the scene graph to find them.
class RenderComponent : public Component {
  public:
    ~RenderComponent() override;
    void awake() override;
    void on_destroy() override;

  protected:
    // The renderer this component signed in with; null before awake or without one.
    Renderer* renderer() const { return renderer_; }

  private:
    friend class Renderer;
    void sign_out();
    void forget_renderer() { renderer_ = nullptr; }
    Renderer* renderer_ = nullptr;
    size_t slot_ = 0;  // index in the renderer's list of this kind
};

}  // namespace eng
