#include "engine/ui/UiRenderer.h"

#include <imgui.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImGuiPainter.h"
#include "engine/ui/UiGlBackend.h"
#include "engine/ui/UiTextures.h"
#include "engine/window/Window.h"

namespace eng {

struct UiRenderer::State {
    ImGuiContext* context = nullptr;
    UiFonts fonts;
    UiTextures textures;
    std::unique_ptr<UiGlBackend> backend;
};

namespace {

std::vector<char> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every size shares the one copy of each face's file (the atlas would keep one per size),
// and only while the atlas is built.
void load_fonts(UiFonts& fonts, std::vector<char>& regular_ttf, std::vector<char>& bold_ttf,
                Log& log) {
    ImGuiIO& io = ImGui::GetIO();
    regular_ttf = read_file(UiRenderer::kFontPath);
    bold_ttf = read_file(UiRenderer::kBoldFontPath);
    if (regular_ttf.empty()) {
        log.warning(std::string("UI font not found, using the built-in one: ") +
                    UiRenderer::kFontPath);
        io.Fonts->AddFontDefault();
        return;
    }
    // The atlas only as tall as its glyphs need, not the next power of two.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    auto add = [&](std::vector<char>& ttf, float size) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        // Small text gains from horizontal oversampling; large glyphs are smooth without
        // it, at half the atlas space.
        config.OversampleH = size < 40.0f ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        return io.Fonts->AddFontFromMemoryTTF(ttf.data(), static_cast<int>(ttf.size()), size,
                                              &config);
    };
    for (int i = 0; i < UiFonts::kSizes; ++i) {
        const float size = UiFonts::kBakedSizes[i];
        fonts.regular[i] = add(regular_ttf, size);
        if (!bold_ttf.empty()) fonts.bold[i] = add(bold_ttf, size);
    }
}

}  // namespace

UiRenderer::UiRenderer(Engine& engine, Window& window)
    : engine_(engine), window_(window), state_(std::make_unique<State>()) {
    IMGUI_CHECKVERSION();
    state_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ImGui's own is kept between runs
    io.LogFilename = nullptr;
    std::vector<char> regular_ttf, bold_ttf;
    load_fonts(state_->fonts, regular_ttf, bold_ttf, engine.log());
    // The atlas now, before the scenes take their memory, and the CPU's copies of it (the
    // glyph bitmaps and the font files, some 30 MB) dropped once the texture holds it.
    try {
        state_->backend = std::make_unique<UiGlBackend>(engine.text());
    } catch (...) {
        ImGui::DestroyContext(state_->context);
        throw;
    }
    io.Fonts->ClearTexData();
    io.Fonts->ClearInputData();
}

UiRenderer::~UiRenderer() {
    ImGui::SetCurrentContext(state_->context);
    state_->textures.clear();  // while the GL context is surely still there
    state_->backend.reset();
    ImGui::DestroyContext(state_->context);
}

void UiRenderer::render() {
    const auto* events = engine_.find<EventSystem>();
    if (!events) return;
    ImGui::SetCurrentContext(state_->context);
    ImGuiIO& io = ImGui::GetIO();
    const float w = static_cast<float>(window_.drawable_width());
    const float h = static_cast<float>(window_.drawable_height());
    if (w <= 0 || h <= 0) return;
    io.DisplaySize = ImVec2(w, h);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = std::max(engine_.time().unscaled_delta_time(), 1.0f / 1000.0f);

    state_->textures.drop_released();
    ImGui::NewFrame();
    ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), state_->fonts, h, &state_->textures);
    events->draw(painter);
    ImGui::Render();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    state_->backend->draw(*ImGui::GetDrawData());
}

}  // namespace eng
