#pragma once

#include <memory>

#include "engine/core/Subsystem.h"

namespace eng {

class Engine;
class Window;

// Draws every canvas over the finished 3D picture, through Dear ImGui's draw lists (drawn by
// UiGlBackend). Only with a window; headless runs draw no UI.
class UiRenderer : public Subsystem {
  public:
    UiRenderer(Engine& engine, Window& window);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void render() override;

    // Where the text face comes from, with Dear ImGui's own font as the fallback.
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  private:
    struct State;
    Engine& engine_;
    Window& window_;
    std::unique_ptr<State> state_;
};

}  // namespace eng
