#include "engine/ui/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/render/gl/GlApi.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImGuiPainter.h"
#include "engine/ui/UiTextures.h"
#include "engine/window/Window.h"

namespace eng {

struct UiRenderer::State {
    ImGuiContext* context = nullptr;
    UiFonts fonts;
    UiTextures textures;
};

namespace {
void load_fonts(UiFonts& fonts, Log& log) {
    ImGuiIO& io = ImGui::GetIO();
    const bool have_regular = std::filesystem::exists(UiRenderer::kFontPath);
    const bool have_bold = std::filesystem::exists(UiRenderer::kBoldFontPath);
    if (!have_regular) {
        log.warning(std::string("UI font not found, using the built-in one: ") +
                    UiRenderer::kFontPath);
        io.Fonts->AddFontDefault();
        return;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    for (int i = 0; i < UiFonts::kSizes; ++i) {
        const float size = UiFonts::kBakedSizes[i];
        fonts.regular[i] = io.Fonts->AddFontFromFileTTF(UiRenderer::kFontPath, size, &config);
        if (have_bold) {
            fonts.bold[i] = io.Fonts->AddFontFromFileTTF(UiRenderer::kBoldFontPath, size, &config);
        }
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
    load_fonts(state_->fonts, engine.log());
#ifdef ROLLWAY_GLES
    const char* glsl = "#version 300 es";
#else
    const char* glsl = "#version 330 core";
#endif
    if (!ImGui_ImplOpenGL3_Init(glsl)) {
        ImGui::DestroyContext(state_->context);
        throw std::runtime_error("the UI's OpenGL back end did not start");
    }
}

UiRenderer::~UiRenderer() {
    state_->textures.clear();  // while the GL context is surely still there
    ImGui::SetCurrentContext(state_->context);
    ImGui_ImplOpenGL3_Shutdown();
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
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImGuiPainter painter(*ImGui::GetBackgroundDrawList(), state_->fonts, h, &state_->textures);
    events->draw(painter);
    ImGui::Render();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace eng
