/*
 * Renders the camera into a temporary screen-sized target, copies a rectangle of it into an image
 * and, for Take, writes that to a file. TargetRestore undoes the redirection when take_image ends,
 * also by an exception, so file writing starts with the old targets back in place.
 */
#include "game/ui/Capture.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/image/Image.h"

namespace game {

namespace {

// Puts the camera's and the renderer's targets back however the capture ends.
class TargetRestore {
  public:
    TargetRestore(eng::Renderer& r, eng::Camera& c, eng::RenderTarget* temporary)
        : renderer_(r),
          camera_(c),
          temporary_(temporary),
          camera_target_(c.target),
          active_target_(r.active_target()) {}
    ~TargetRestore() {
        // The temporary target is released last, when neither the renderer nor the camera points
        // to it any more.
        renderer_.set_active_target(active_target_);
        camera_.target = camera_target_;
        renderer_.release_temporary_target(temporary_);
    }
    // A copy would restore and release the same target twice.
    TargetRestore(const TargetRestore&) = delete;
    TargetRestore& operator=(const TargetRestore&) = delete;

  private:
    eng::Renderer& renderer_;
    eng::Camera& camera_;
    eng::RenderTarget* temporary_;
    eng::RenderTarget* camera_target_;
    eng::RenderTarget* active_target_;
};

}  // namespace

eng::Image Capture::take_image(eng::Camera& targetCamera, eng::Rect rect, bool alpha) {
    eng::Renderer& renderer = engine().get<eng::Renderer>();
    // Sizes round up and the origin rounds down: x 10.5 with width 20.2 reads 21 pixels from 10,
    // up to 31, which covers the right edge at 30.7.
    const int width = static_cast<int>(std::ceil(rect.width));
    const int height = static_cast<int>(std::ceil(rect.height));
    eng::RenderTarget* temporary =
        renderer.get_temporary_target(renderer.screen_width(), renderer.screen_height(), 24);
    // Must come before the camera's target changes, as it records the targets to put back.
    TargetRestore restore(renderer, targetCamera, temporary);
    targetCamera.target = temporary;
    targetCamera.render();
    renderer.set_active_target(temporary);
    eng::Image image(width, height, alpha ? 4 : 3);
    renderer.read_pixels(static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
                         width, height, image);
    return image;
}

void Capture::Take(eng::Camera& targetCamera, eng::Rect rect, const std::string& filePath,
                   bool alpha, Format format) {
    const eng::Image image = take_image(targetCamera, rect, alpha);
    if (format == Format::JPG) {
        eng::write_jpeg(image, filePath + ".jpg");
    } else {
        eng::write_png(image, filePath + ".png");
    }
}

}  // namespace game
