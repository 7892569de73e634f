#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace eng {
class Camera;
class Image;
}  // namespace eng

namespace game {

// Sits on the editor's node "Capture Camera": renders a camera once off screen and writes
// a rectangle of the picture to an image file (the thumbnail of a saved course).
class Capture : public eng::Component {
  public:
    enum class Format { PNG = 0, JPG = 1 };

    // `rect` is in pixels of a screen-sized picture, from its bottom-left; the image is
    // ceil(width) x ceil(height). `filePath` has no extension: ".png" or ".jpg" is added.
    // RGBA when `alpha`, else RGB. Replaces an existing file; write errors are thrown
    // (std::runtime_error) after the camera and the active target are restored.
    void Take(eng::Camera& targetCamera, eng::Rect rect, const std::string& filePath, bool alpha,
              Format format);
    // The picture of Take without writing it, for callers that write it together with
    // other files.
    eng::Image take_image(eng::Camera& targetCamera, eng::Rect rect, bool alpha);
};

}  // namespace game
