#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/editor/Edit.h"

namespace eng {
class Node;
class Toggle;
}  // namespace eng

namespace game {

class SliderValueConverter;

// The editor's main panel on the node "Canvas" of the scene "Edit": the zoom slider, the
// test-ball switch, the three mode toggles, the course-camera toggles with their add and
// delete buttons, and the camera-move toggles. Each control calls one operation of the
// editor controller; the controller in turn shows its mode, camera and move type here and
// shows or hides controls through the class. The controls are the canvas's direct children.
class CanvasEdit : public eng::Component {
  public:
    static inline eng::Node* _canvas = nullptr;
    Edit* script_edit = nullptr;
    eng::Toggle* toggle_em_add = nullptr;
    eng::Toggle* toggle_em_edit = nullptr;
    eng::Toggle* toggle_em_camera = nullptr;
    std::array<eng::Toggle*, Edit::rail_cam_max> toggle_cam{};
    eng::Toggle* toggle_cammove_height = nullptr;
    eng::Toggle* toggle_cammove_forward = nullptr;
    eng::Toggle* toggle_cammove_rotate = nullptr;

    // Switching a toggle on here fires its handler as a tap would; one already on stays quiet.
    void editmode_set(Edit::enumEditMode mode);
    void editcam_set(int index);
    void editcammode_set(Edit::EnumCamMoveType mode);
    // Puts the zoom slider on `offset` without calling the editor back: the slider shows
    // the zoom however it was set (reset, the camera mode).
    void editzoom_set(float offset);

    // The first direct child of the panel with exactly that name; else the warning
    // "Not found objname:" with the name, and none.
    static eng::Node* search(std::string_view name);
    static eng::Node* SetActive(std::string_view name, bool b);
    static std::vector<eng::Node*> search_tag(std::string_view tag);
    static std::vector<eng::Node*> SetActiveWithTag(std::string_view tag, bool b);

    void awake() override;
    void start() override;
    void on_destroy() override;

  private:
    eng::Toggle* toggle(std::string_view name) const;
    static void switch_on(eng::Toggle* t);

    // The zoom slider's converter; its handler holds it as well.
    std::shared_ptr<SliderValueConverter> zoom_;
};

}  // namespace game
