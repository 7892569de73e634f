#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// A filled rectangle: a panel, a button's face, a dimmed background, a picture. Sizes are in
// canvas units. It takes the pointer by default, so a panel keeps clicks from reaching
// what lies under it.
class UiImage : public UiElement {
  public:
    Color color = Color::white();
    TextureHandle texture = 0;
    // Drawn in place of the colour and the texture when set, stretched over the rectangle
    // and tinted by the colour. Replace the pointer to change the picture: the drawing side
    // may keep its copy of the pixels for as long as the picture is held.
    std::shared_ptr<const Image> picture;
    float corner_radius = 0.0f;
    Color border_color = Color::clear();
    float border_width = 0.0f;
    float shadow = 0.0f;  // soft shadow below the image, this far out
    bool raycast_target = true;
    // Hidden images are neither drawn nor hit; the node stays active (a toggle's mark).
    bool visible = true;

    // Set by a control that colours its face by state (hover, pressed, disabled).
    void set_tint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    Color shown_color() const;

    bool is_raycast_target() const override { return raycast_target && visible; }
    void draw(UiPainter& painter) override;

  private:
    Color tint_ = Color::white();
};

}  // namespace eng
