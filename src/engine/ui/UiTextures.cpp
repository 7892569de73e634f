#include "engine/ui/UiTextures.h"

#include <algorithm>

#include "engine/render/gl/GlApi.h"
#include "engine/render/image/Image.h"

namespace eng {

namespace {

// Mipmapped, so that a large picture shown small stays smooth rather than sparkling. Between
// the 3D picture and the canvases no texture need stay bound, and the unpack alignment is
// GL's 4 everywhere but around an upload: both are put back as known, not asked for (in a
// browser, asking waits for the GPU).
TextureHandle upload(const Image& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = image.channels() == 4;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, image.width(), image.height(), 0,
                 rgba ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, image.data().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void release(TextureHandle texture) {
    const GLuint name = texture;
    glDeleteTextures(1, &name);
}

}  // namespace

UiTextures::~UiTextures() {
    clear();
}

TextureHandle UiTextures::texture_for(const std::shared_ptr<const Image>& image) {
    if (!image || image->empty()) return 0;
    for (const Entry& e : entries_) {
        // An expired entry never matches, even when a new picture took its address.
        if (e.image.lock() == image) return e.texture;
    }
    entries_.push_back({image, upload(*image)});
    return entries_.back().texture;
}

void UiTextures::drop_released() {
    auto released = [](const Entry& e) { return e.image.expired(); };
    for (const Entry& e : entries_) {
        if (released(e)) release(e.texture);
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), released), entries_.end());
}

void UiTextures::clear() {
    for (const Entry& e : entries_) release(e.texture);
    entries_.clear();
}

}  // namespace eng
