#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {
class Engine;
class Node;
class Toggle;
}  // namespace eng

namespace game {

// The play menu on the node "Canvas_Menu" of the scene "NavigationDrawer": ball count,
// sound and read-out switches. The settings are stored as they change; closing the menu
// restarts the run only when they differ from what they were when the menu opened.
class CanvasMenu : public eng::Component {
  public:
    static inline eng::Node* _canvas = nullptr;  // "Panel", parent of the controls
    eng::Node* _cnt = nullptr;                   // "Text_BallCount"
    eng::Toggle* toggle_sound = nullptr;
    eng::Toggle* toggle_fps = nullptr;
    std::int32_t prev_ball = 0;
    bool prev_sound = false;
    bool prev_fps = false;

    // A direct child of "Panel"; warns "Not found objname:" when there is none.
    static eng::Node* search(std::string_view name);

    void Close() { Close(false); }
    // Restarts the run if asked or if a setting changed, unloads the menu and lets the ad
    // service show an interstitial before play resumes. Only the first call counts.
    void Close(bool restart);
    void BallCount_Change(int offset);
    void DrawBallCount(int ball_count);
    void GameRestart();
    // Play resumes here, after an interstitial or at once when none was shown.
    static void interstitialCallback(eng::Engine& engine, bool result);

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    bool closing_ = false;
};

}  // namespace game
