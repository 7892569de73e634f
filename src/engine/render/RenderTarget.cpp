/*
 * Raises width and height to at least 1, so a target always has a pixel.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

namespace eng {

RenderTarget::RenderTarget(int width, int height, int depth_bits)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), depth_bits_(depth_bits) {}

RenderTarget::~RenderTarget() = default;

}  // namespace eng
