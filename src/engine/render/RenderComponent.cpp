/*
 * Ties a component to the renderer it found on waking; the kept pointer makes a repeated awake or
 * sign-out do nothing.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

RenderComponent::~RenderComponent() {
    sign_out();
}

void RenderComponent::awake() {
    if (renderer_) return;
    renderer_ = engine().find<Renderer>();
    if (renderer_) renderer_->attach(*this);
}

void RenderComponent::on_destroy() {
    sign_out();
}

void RenderComponent::sign_out() {
    if (renderer_) renderer_->detach(*this);
    renderer_ = nullptr;
}

}  // namespace eng
