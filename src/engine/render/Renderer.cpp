/*
 * Keeps one list of components per kind, draws a frame by passing the active cameras to
 * render_camera in depth order, and lends out temporary targets. attach appends a component and
 * records its slot; detach turns that slot into a null hole, so walks over the lists must skip
 * nulls until a later detach compacts them. end_frame sets the frame's counters aside and starts
 * new ones.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTarget.h"

namespace eng {

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // Components that outlive the renderer must not sign out into freed memory.
    auto forget = [](auto& list) {
        for (auto* c : list) {
            if (c) c->forget_renderer();
        }
    };
    forget(cameras_);
    forget(meshes_);
    forget(lines_);
    forget(lights_);
}

void Renderer::render() {
    std::vector<Camera*> order;
    for (Camera* c : cameras_) {
        if (c && c->is_active_and_enabled()) order.push_back(c);
    }
    // Stable, so cameras of equal depth draw in the order they signed in.
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* c : order) render_camera(*c);
}

void Renderer::end_frame() {
    last_stats_ = stats_;
    stats_ = RenderStats{};
}

void Renderer::take_requested_screenshot() {
    if (screenshot_path_.empty()) return;
    const auto path = std::move(screenshot_path_);
    // Cleared before the attempt, so a failed save is logged once and not retried every frame.
    screenshot_path_.clear();
    try {
        save_screen(path);
        screenshot_written_ = true;
        log().info("Screenshot written to " + path.string());
    } catch (const std::exception& e) {
        log().error(std::string("Screenshot failed: ") + e.what());
    }
}

// The default for a renderer without a screen; take_requested_screenshot catches this and logs it.
void Renderer::save_screen(const std::filesystem::path& path) {
    throw std::runtime_error("there is no screen to take a picture of for " + path.string());
}

// Reuses an idle target only if size and depth match exactly, with its old contents still in it.
// The pointer stays good until release_temporary_target, as only idle entries are erased.
RenderTarget* Renderer::get_temporary_target(int width, int height, int depth_bits) {
    for (size_t i = 0; i < temporaries_.size(); ++i) {
        RenderTarget& t = *temporaries_[i];
        if (!temporary_in_use_[i] && t.width() == width && t.height() == height &&
            t.depth_bits() == depth_bits) {
            temporary_in_use_[i] = true;
            return &t;
        }
    }
    // Only a few sizes are ever in use at once; drop the idle ones rather than pile up.
    for (size_t i = temporaries_.size(); i-- > 0;) {
        // Going backwards keeps the indices still to come valid after an erase.
        if (!temporary_in_use_[i]) {
            temporaries_.erase(temporaries_.begin() + static_cast<std::ptrdiff_t>(i));
            temporary_in_use_.erase(temporary_in_use_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    temporaries_.push_back(std::make_unique<RenderTarget>(width, height, depth_bits));
    temporary_in_use_.push_back(true);
    return temporaries_.back().get();
}

void Renderer::release_temporary_target(RenderTarget* target) {
    for (size_t i = 0; i < temporaries_.size(); ++i) {
        if (temporaries_[i].get() == target) temporary_in_use_[i] = false;
    }
    // The next request may free an idle target, so a released one must not stay active.
    if (active_target_ == target) active_target_ = nullptr;
}

void Renderer::attach(RenderComponent& c) {
    auto add_to = [&c](auto& list) {
        using T = std::remove_pointer_t<typename std::decay_t<decltype(list)>::value_type>;
        // There is one slot_ per component, so it may belong to one kind of list only.
        if (auto* t = dynamic_cast<T*>(&c)) {
            c.slot_ = list.size();
            list.push_back(t);
        }
    };
    add_to(cameras_);
    add_to(meshes_);
    add_to(lines_);
    add_to(lights_);
}

template <class T>
void Renderer::sign_out(std::vector<T*>& list, T* c) {
    if (!c) return;
    const size_t slot = static_cast<RenderComponent*>(c)->slot_;
    // A component that is not in the list may carry a slot that belongs to another.
    if (slot < list.size() && list[slot] == c) {
        list[slot] = nullptr;
        ++signed_out_;
    }
}

void Renderer::detach(RenderComponent& c) {
    sign_out(cameras_, dynamic_cast<Camera*>(&c));
    sign_out(meshes_, dynamic_cast<MeshRenderer*>(&c));
    sign_out(lines_, dynamic_cast<LineRenderer*>(&c));
    sign_out(lights_, dynamic_cast<Light*>(&c));
    // Compact once a good part of the lists is holes (course rebuilds).
    const size_t total = cameras_.size() + meshes_.size() + lines_.size() + lights_.size();
    // 100 holes among 180 entries are compacted, among 300 they wait; 64 or fewer are left alone.
    if (signed_out_ > 64 && signed_out_ * 2 > total) {
        auto compact = [](auto& list) {
            std::erase(list, nullptr);
            // The survivors moved down, so their slots are renumbered; their order is kept.
            for (size_t i = 0; i < list.size(); ++i) {
                static_cast<RenderComponent*>(list[i])->slot_ = i;
            }
        };
        compact(cameras_);
        compact(meshes_);
        compact(lines_);
        compact(lights_);
        signed_out_ = 0;
    }
}

// The earliest signed-in light that is active, or null when there is none.
Light* Renderer::main_light() const {
    for (Light* l : lights_) {
        if (l && l->is_active_and_enabled()) return l;
    }
    return nullptr;
}

}  // namespace eng
