/*
 * Turns touches into camera drags and taps. Down records the start, drag updates the running
 * offset that drag_rotate shows, and up either treats the touch as a tap or commits the offset for
 * the next drag to build on.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/play/CanvasScript.h"
#include "game/play/Game.h"

namespace game {

using eng::Vec3;

Vec3 Game::ScreenToWorld(Vec3 delta) const {
    const float h = engine().get<eng::Input>().screen_height();
    // Avoids a division by zero; otherwise, on a screen 800 pixels high, 80 pixels give 10 units.
    if (h <= 0.0f) return Vec3::zero();
    return delta * (100.0f / h);
}

bool Game::IsGestureProcess(const GestureInfo& info) {
    (void)info;
    return true;
}

void Game::OnGestureDown(const GestureInfo& info) {
    tap_pos = info.ScreenPosition;
    tap_time = static_cast<float>(engine().time().time_since_level_load());
    drag_flag = true;
    drag_start = ScreenToWorld(info.ScreenPosition);
    drag_delta = Vec3::zero();
}

void Game::OnGestureDrag(const GestureInfo& info) {
    if (!drag_flag || engine().time().time_scale() == 0.0f) return;
    drag_delta = ScreenToWorld(info.ScreenPosition) - drag_start;
}

void Game::OnGestureUp(const GestureInfo& info) {
    if (!drag_flag) return;
    drag_flag = false;
    const float held = static_cast<float>(engine().time().time_since_level_load()) - tap_time;
    // A tap must be both short and nearly still, and it returns before the drag offset is
    // committed.
    if (held < TAP_TIME && eng::distance(info.ScreenPosition, tap_pos) < TAP_DISTANCE) {
        onTap();
        return;
    }
    camera_offset.x = clamp_drag(camera_offset.x - drag_delta.y);
    camera_offset.y = clamp_drag(camera_offset.y + drag_delta.x);
    drag_delta = Vec3::zero();
}

void Game::OnGestureFlick(const GestureInfo& info) {
    (void)info;
}

void Game::onTap() {
    if (engine().time().time_scale() == 0.0f) {
        close_menu();
        return;
    }
    ui_visible = !ui_visible;
    CanvasScript::SetActive("Button_view_change", ui_visible);
    if (!ui_visible) {
        CanvasScript::SetActive("Button_ball_change", false);
        CanvasScript::SetActive("Text_Speed", false);
        CanvasScript::SetActive("Text_Max", false);
        CanvasScript::SetActive("Button_Menu", false);
    } else {
        CanvasScript::SetActive("Button_Menu", true);
        // Whether the ball button and speed labels come back depends on the view, so view_change
        // decides it.
        view_change(false);
    }
}

}  // namespace game
