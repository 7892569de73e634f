#include <string>
#include <vector>

#include "edit_pieces_scenario.h"

// What a finger or the mouse can grab must show: a marker drawn over the course is never
// larger than its picking disc, so every part of it grabs, and with a finger it covers the
// disc but for the finger's allowance, so what a finger can grab is what it sees.

namespace game::test {
namespace {

using eng::Vec3;

class MarkerSizes : public EditPiecesScenario {
  protected:
    using EditPiecesScenario::EditPiecesScenario;

    // The drawn radius of `marker` and its picking radius, both pixels on the screen.
    struct Radii {
        float drawn;
        float picking;
    };
    Radii radii(const char* marker) {
        eng::Node* n = nullptr;
        for (const auto& c : node("CourseEditing")->children()) {
            if (c->name() == marker) n = c.get();
        }
        if (!n) {
            ADD_FAILURE() << "no marker " << marker;
            return {};
        }
        const Vec3 at = n->position();
        const Vec3 centre = on_screen(at);
        if (centre.x < 0.0f || centre.x > screen_width() || centre.y < 0.0f ||
            centre.y > screen_height()) {
            return {};
        }
        const Vec3 rim = on_screen(at + camera().right() * (n->local_scale().x * 0.5f));
        float picking = 0.0f;
        edit()._screen_distance({centre.x, centre.y, 0.0f}, at, picking);
        return {(Vec3{rim.x, rim.y, 0.0f} - Vec3{centre.x, centre.y, 0.0f}).length(), picking};
    }

    // The markers of a straight line being added and of a point being edited, seen from
    // near, from the usual distance and from afar (the zoom slider's ends).
    void check_every_marker(bool finger) {
        start_edit();
        const float allowance = screen_height() * 8.0f / 600.0f;  // pixels
        struct Step {
            const char* what;
            void (*open)(MarkerSizes&);
            std::vector<const char*> markers;
        };
        const Step steps[] = {
            {"line",
             [](MarkerSizes& t) { t.choose("Button_Line"); },
             {"add_point", "add_handle", "prev_handle"}},
            {"point",
             [](MarkerSizes& t) {
                 t.press("Button_Decide");
                 t.press("ToggleModeEdit");
                 const Vec3 s = t.on_screen(t.builder().vertex_list.at(0).at(1)->point);
                 t.edit().editselect_onTap({s.x, s.y, 0.0f});
                 t.frames(2);
             },
             {"Edit_Point", "Edit_Knob_f", "Edit_Knob_r"}},
        };
        for (const Step& s : steps) {
            s.open(*this);
            int measured = 0;
            for (const float zoom : {8.0f, 0.0f, -8.0f}) {
                edit().view_zoom(zoom);
                frames(1);
                for (const char* marker : s.markers) {
                    SCOPED_TRACE(std::string(s.what) + ", " + marker + ", zoom " +
                                 std::to_string(zoom));
                    const Radii r = radii(marker);
                    if (r.drawn == 0.0f) continue;  // off the screen: nothing to touch
                    ++measured;
                    EXPECT_LE(r.drawn, r.picking + 0.5f);
                    if (finger) {
                        EXPECT_GE(r.drawn, r.picking - allowance - 0.5f);
                    }
                }
            }
            EXPECT_GE(measured, static_cast<int>(s.markers.size())) << s.what;
        }
    }
};

class MarkerSizesOnThePhone : public MarkerSizes {
  protected:
    MarkerSizesOnThePhone() : MarkerSizes(eng::Platform::Android) {}
};

TEST_F(MarkerSizes, WithAMouseEveryDrawnPartGrabs) {
    check_every_marker(false);
}

TEST_F(MarkerSizesOnThePhone, WithAFingerWhatGrabsIsWhatShows) {
    check_every_marker(true);
}

// Pale markers on pale glass, dark ones on the ground: each has a dark ring, a ball kept
// right behind it as the camera sees it, so the marker's own face is never covered.
TEST_F(MarkerSizes, EveryMarkerIsRingedFromBehind) {
    start_edit();
    choose("Button_Line");
    frames(1);
    for (const char* marker : {"add_point", "add_handle", "prev_handle"}) {
        SCOPED_TRACE(marker);
        eng::Node* n = nullptr;
        for (const auto& c : node("CourseEditing")->children()) {
            if (c->name() == marker) n = c.get();
        }
        ASSERT_NE(n, nullptr);
        eng::Node* ring = n->find_child("Outline");
        ASSERT_NE(ring, nullptr);
        // Behind where the marker shows (the dragged point shows nearer than it stands).
        const eng::Node* face = n->find_child("Face");
        const Vec3 a = on_screen((face ? face : n)->position());
        const Vec3 b = on_screen(ring->position());
        EXPECT_NEAR(a.x, b.x, 0.5f);
        EXPECT_NEAR(a.y, b.y, 0.5f);
        EXPECT_GT(b.z, a.z + n->local_scale().x * 0.4f);
    }
}

// Seen from above on the phone a knob (0.55 away, both 0.5 wide) overlapped the dragged
// point and covered it: the point is drawn nearer the camera, where it stands on the screen.
TEST_F(MarkerSizesOnThePhone, TheDraggedPointShowsOverItsKnobs) {
    start_edit();
    choose("Button_Line");
    press("Button_view_xz");
    frames(1);
    eng::Node* point = nullptr;
    for (const auto& c : node("CourseEditing")->children()) {
        if (c->name() == "add_point") point = c.get();
    }
    ASSERT_NE(point, nullptr);
    eng::Node* face = point->find_child("Face");
    ASSERT_NE(face, nullptr);
    const Vec3 at = on_screen(point->position());
    const Vec3 shown = on_screen(face->position());
    EXPECT_NEAR(at.x, shown.x, 0.5f);
    EXPECT_NEAR(at.y, shown.y, 0.5f);
    // Its middle is nearer than the front of a knob at the point's own depth.
    EXPECT_LT(shown.z, at.z - point->local_scale().x * 0.5f);
}

}  // namespace
}  // namespace game::test
