#pragma once

#include "engine/ui/UiPainter.h"

struct ImDrawList;
struct ImFont;

namespace eng {

class UiTextures;

// The faces the painter picks from: DejaVu Sans, regular and bold, baked at a few sizes so
// that text is scaled down from the next larger bake and stays crisp.
struct UiFonts {
    static constexpr int kSizes = 6;
    static constexpr float kBakedSizes[kSizes] = {16, 22, 30, 42, 60, 84};
    ImFont* regular[kSizes] = {};
    ImFont* bold[kSizes] = {};
    ImFont* pick(float size, bool want_bold) const;
};

// Draws into a Dear ImGui draw list. Turns the engine's bottom-left screen coordinates into
// the list's top-left ones.
class ImGuiPainter : public UiPainter {
  public:
    // Without `textures` pictures are not drawn.
    ImGuiPainter(ImDrawList& list, const UiFonts& fonts, float screen_height,
                 UiTextures* textures = nullptr)
        : list_(list), fonts_(fonts), screen_height_(screen_height), textures_(textures) {}

    void fill_rect(const Rect& r, Color c, float rounding) override;
    void stroke_rect(const Rect& r, Color c, float rounding, float thickness) override;
    void fill_circle(float cx, float cy, float radius, Color c) override;
    void stroke_circle(float cx, float cy, float radius, Color c, float thickness) override;
    // Textures with their first row at the bottom, as GL renders them.
    void image(const Rect& r, TextureHandle texture, Color tint) override;
    void picture(const Rect& r, const std::shared_ptr<const Image>& image, Color tint,
                 float rounding) override;
    void text(const Rect& r, std::string_view text, const TextStyle& style) override;
    float text_width(std::string_view text, float size, bool bold) override;
    void push_clip(const Rect& r) override;
    void pop_clip() override;

  private:
    ImDrawList& list_;
    const UiFonts& fonts_;
    float screen_height_;
    UiTextures* textures_;
};

}  // namespace eng
