#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Canvas;
class Node;
class Text;
}  // namespace eng

namespace game {

// The play HUD on the node "Canvas": its controls are shown and hidden by name through the
// class, the speed read-outs are written through the class, and the instance counts frames
// for the frame-rate label.
//
// The speed labels "Text_Speed" and "Text_Max" are bound together with "Text_FPS": all three
// are live while the player has the read-outs switched on ("check_fps"), and blank otherwise.
class CanvasScript : public eng::Component {
  public:
    static inline eng::Canvas* _canvas = nullptr;
    static inline eng::Text* _spd = nullptr;
    static inline eng::Text* _max = nullptr;
    static inline eng::Text* _fps = nullptr;

    std::int32_t frameCount = 0;
    float prevTime = 0.0f;

    // The first direct child of the HUD canvas with exactly that name; none after the
    // warning "Not found objname:" and the name.
    static eng::Node* search(std::string_view name);
    static void SetActive(std::string_view name, bool visible);
    // A negative spdmax leaves the peak text as it is.
    static void DrawSpeed(float spd, float spdmax);
    static void SetMask(bool visible);
    // Two decimals, exact halves to the even digit.
    static float Round(float num);

    // Re-reads the read-out switch and starts counting frames afresh.
    void dbgprint_init();

    void awake() override;
    void update() override;
    void on_destroy() override;
};

}  // namespace game
