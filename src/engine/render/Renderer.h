#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Color.h"

namespace eng {

class Camera;
class Image;
class Light;
class LineRenderer;
class MeshRenderer;
class RenderComponent;
class RenderTarget;

// What the sky clear shows and how far things fade into it.
struct Environment {
    Color sky_zenith = Color::rgb8(62, 118, 201);
    Color sky_horizon = Color::rgb8(196, 219, 240);
    // Seen only past the ground's far edge, where the fog has already turned the ground into
    // the horizon colour: the same colour hides the edge.
    Color below_horizon = Color::rgb8(196, 219, 240);
    // Distance fog towards the horizon colour, so the ground plane meets the sky softly.
    float fog_start = 40.0f;
    float fog_end = 160.0f;
};

struct RenderStats {
    int draw_calls = 0;
    int triangles = 0;
    int cameras = 0;
};

// Draws the cameras of the loaded scenes. The GL renderer draws real pixels; the null
// renderer of headless runs draws nothing but keeps render targets and pixel read-back
// working (a target shows its camera's clear colour), so capture code runs in tests.
class Renderer : public Subsystem {
  public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual bool is_null() const = 0;
    // The drawable size of the window in pixels.
    virtual int screen_width() const = 0;
    virtual int screen_height() const = 0;

    Environment& environment() { return environment_; }
    const Environment& environment() const { return environment_; }

    // Waits until everything drawn so far is on the screen (frame-time measurements).
    virtual void finish() {}

    // Every frame: all enabled cameras by depth.
    void render() override;
    void end_frame() override;
    // One camera now, into its target or the screen.
    virtual void render_camera(Camera& camera) = 0;

    // Pixel read-back reads from the active target; null is the screen.
    RenderTarget* active_target() const { return active_target_; }
    void set_active_target(RenderTarget* t) { active_target_ = t; }
    // Copies the pixels of the rectangle (x, y from the bottom-left, in pixels of the active
    // target) into `into` with the rectangle's top-left at (dest_x, dest_y) of the image
    // (whose rows run top to bottom). Pixels outside the target are left as they are.
    virtual void read_pixels(int x, int y, int width, int height, Image& into, int dest_x = 0,
                             int dest_y = 0) = 0;

    // Off-screen targets for one-off drawing; released ones are reused.
    RenderTarget* get_temporary_target(int width, int height, int depth_bits = 24);
    void release_temporary_target(RenderTarget* target);

    // The next finished frame (after every drawing, UI included) goes to a picture file:
    // JPEG for a name ending in .jpg or .jpeg, else PNG.
    void request_screenshot(std::filesystem::path path) {
        screenshot_path_ = std::move(path);
        screenshot_written_ = false;
    }
    // Whether the screenshot asked for last has reached its file (a failure is logged).
    bool screenshot_written() const { return screenshot_written_; }
    // Asked for and not yet tried (no frame has been shown since).
    bool screenshot_pending() const { return !screenshot_path_.empty(); }

    // Counts of the last finished frame and of the one in progress.
    const RenderStats& last_frame_stats() const { return last_stats_; }
    RenderStats& frame_stats() { return stats_; }

    // Components sign in and out (see RenderComponent).
    void attach(RenderComponent& c);
    void detach(RenderComponent& c);
    // The signed-in components in order of creation; entries may be null (signed out).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& mesh_renderers() const { return meshes_; }
    const std::vector<LineRenderer*>& line_renderers() const { return lines_; }
    // The first active, enabled light; null when there is none.
    Light* main_light() const;

    // Writes the requested screenshot, if any; the window calls it when the frame is
    // complete, just before showing it.
    void take_requested_screenshot();

  protected:
    // Throws std::runtime_error when there is no screen or the file cannot be written.
    virtual void save_screen(const std::filesystem::path& path);

  private:
    template <class T>
    void sign_out(std::vector<T*>& list, T* c);

    Environment environment_;
    RenderTarget* active_target_ = nullptr;
    std::vector<std::unique_ptr<RenderTarget>> temporaries_;
    std::vector<bool> temporary_in_use_;
    std::filesystem::path screenshot_path_;
    bool screenshot_written_ = false;
    RenderStats stats_;
    RenderStats last_stats_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<Light*> lights_;
    size_t signed_out_ = 0;
};

}  // namespace eng
