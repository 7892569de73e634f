#pragma once

namespace eng {

class Engine;

// The window (unless headless) and the renderer: GL when a window with a GL 3.3 context
// opens, else the null renderer with a warning.
void install_window_and_renderer(Engine& engine);
// The null renderer alone, at the configured size.
void install_null_renderer(Engine& engine);

}  // namespace eng
