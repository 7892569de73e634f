/*
 * Translates the UI's drawing calls into Dear ImGui draw list commands. Each shape's vertical
 * position is flipped by subtracting it from the screen height, because the list counts y
 * downwards. Text uses the same font for measuring, breaking and drawing, so the lines fit the
 * width they were broken for. Clips nest on the list's own stack, so each push_clip needs a
 * matching pop_clip.
 */
#include "engine/ui/ImGuiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTextures.h"

namespace eng {

namespace {
ImU32 to_imgui(Color c) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 and then 128. Values outside 0 to 1
    // are clamped first, so they cannot wrap.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Limits the corner radius to half the shorter side, so a 100 by 40 rectangle gets at most 20, and
// raises a negative radius to 0.
float max_rounding(const Rect& r, float rounding) {
    return std::max(0.0f, std::min(rounding, std::min(r.width, r.height) * 0.5f));
}
}  // namespace

// Takes the smallest loaded bake not below the wanted size, so 24 uses the 30 bake. Sizes above
// every loaded bake, such as 100, use the largest one, and with no fonts at all ImGui's current
// font is used.
ImFont* UiFonts::pick(float size, bool want_bold) const {
    // The first bold slot decides for the whole set: if it is empty, bold text falls back to the
    // regular faces.
    ImFont* const* set = want_bold && bold[0] ? bold : regular;
    for (int i = 0; i < kSizes; ++i) {
        if (set[i] && kBakedSizes[i] >= size) return set[i];
    }
    for (int i = kSizes - 1; i >= 0; --i) {
        if (set[i]) return set[i];
    }
    return ImGui::GetFont();
}

void ImGuiPainter::fill_rect(const Rect& r, Color c, float rounding) {
    if (r.width <= 0 || r.height <= 0) return;
    // On a screen 720 high, a rectangle from y 100 to 150 has its top at 570 in list coordinates.
    const float top = screen_height_ - r.y_max();
    list_.AddRectFilled({r.x, top}, {r.x_max(), top + r.height}, to_imgui(c),
                        max_rounding(r, rounding));
}

void ImGuiPainter::stroke_rect(const Rect& r, Color c, float rounding, float thickness) {
    if (r.width <= 0 || r.height <= 0) return;
    // Inset by half the stroke so the line stays inside the rectangle's edge.
    const float h = thickness * 0.5f;
    const float top = screen_height_ - r.y_max();
    const Rect in{r.x + h, r.y + h, r.width - thickness, r.height - thickness};
    // The radius shrinks by the same half stroke as the inset, so the outer edge of the line keeps
    // the requested rounding.
    list_.AddRect({in.x, top + h}, {in.x_max(), top + h + in.height}, to_imgui(c),
                  max_rounding(in, rounding - h), 0, thickness);
}

void ImGuiPainter::fill_circle(float cx, float cy, float radius, Color c) {
    // A segment count of 0 lets ImGui choose one from the radius.
    list_.AddCircleFilled({cx, screen_height_ - cy}, radius, to_imgui(c), 0);
}

void ImGuiPainter::stroke_circle(float cx, float cy, float radius, Color c, float thickness) {
    list_.AddCircle({cx, screen_height_ - cy}, radius, to_imgui(c), 0, thickness);
}

void ImGuiPainter::image(const Rect& r, TextureHandle texture, Color tint) {
    const float top = screen_height_ - r.y_max();
    // The vertical texture coordinates are swapped because the first row of these textures is the
    // bottom one.
    list_.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), {r.x, top},
                   {r.x_max(), top + r.height}, {0, 1}, {1, 0}, to_imgui(tint));
}

void ImGuiPainter::picture(const Rect& r, const std::shared_ptr<const Image>& image, Color tint,
                           float rounding) {
    const TextureHandle texture = textures_ ? textures_->texture_for(image) : 0;
    // A handle of 0 means there is nothing to draw, which is also the result when the painter was
    // made without textures.
    if (texture == 0) return;
    const float top = screen_height_ - r.y_max();
    // Unlike in image, the texture coordinates are not swapped: a picture's first row is its top
    // one.
    list_.AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), {r.x, top},
                          {r.x_max(), top + r.height}, {0, 0}, {1, 1}, to_imgui(tint),
                          max_rounding(r, rounding));
}

float ImGuiPainter::text_width(std::string_view text, float size, bool bold) {
    ImFont* f = fonts_.pick(size, bold);
    return f->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
}

void ImGuiPainter::text(const Rect& r, std::string_view text, const TextStyle& style) {
    ImFont* f = fonts_.pick(style.size, style.bold);
    const auto measure = [f, &style](std::string_view run) {
        return f->CalcTextSizeA(style.size, FLT_MAX, 0.0f, run.data(), run.data() + run.size()).x;
    };
    const auto lines = break_text_lines(text, r.width, style.wrap, measure);
    const float block = text_block_height(lines.size(), style.size, style.line_spacing);
    // From here y is in list coordinates and grows downwards by one line advance per line.
    float y = screen_height_ - aligned_block_top(r, block, style.align);
    const ImU32 colour = to_imgui(style.color);
    for (const std::string_view line : lines) {
        // Each line is aligned by its own width, so centred and right-aligned text works line by
        // line.
        const float x = aligned_line_left(r, measure(line), style.align);
        // Whole pixels keep the glyphs sharp.
        list_.AddText(f, style.size, {std::floor(x), std::floor(y)}, colour, line.data(),
                      line.data() + line.size());
        y += text_line_advance(style.size, style.line_spacing);
    }
}

void ImGuiPainter::push_clip(const Rect& r) {
    const float top = screen_height_ - r.y_max();
    // The last argument intersects the new clip with the current one, so a nested clip can only
    // narrow the visible area.
    list_.PushClipRect({r.x, top}, {r.x_max(), top + r.height}, true);
}

void ImGuiPainter::pop_clip() {
    list_.PopClipRect();
}

}  // namespace eng
