#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/UiPainter.h"

namespace eng {

class Image;

// The GL textures of the pictures the canvases show. A picture is uploaded the first time it
// is drawn and its texture kept for as long as something holds the picture, so a picture
// costs one upload however many frames show it. Needs the UI's GL context to be current.
class UiTextures {
  public:
    UiTextures() = default;
    ~UiTextures();
    UiTextures(const UiTextures&) = delete;
    UiTextures& operator=(const UiTextures&) = delete;

    // 0 for an empty picture.
    TextureHandle texture_for(const std::shared_ptr<const Image>& image);
    // Deletes the textures of pictures nothing holds any more.
    void drop_released();
    void clear();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Image> image;
        TextureHandle texture = 0;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
