/*
 * Shared support for UI tests: a fixture that runs scenes and scripted input without a window, and
 * a painter that records drawing calls. A test loads a scene through the fixture, which also runs
 * a frame, then changes nodes or plays input and inspects the result. The painter works apart from
 * the engine and keeps its calls in drawing order.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiPainter.h"

namespace eng {
// Lets a failed gtest comparison print the four numbers. It has to be in the namespace of Rect to
// be found by argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace eng

namespace eng::test {

// A headless engine with a 1280 x 720 screen, so canvas units are pixels.
class UiTest : public testing::Test {
  protected:
    // Declared before engine_ because the engine's configuration takes its path; members are
    // destroyed in reverse, so the directory also outlives the engine.
    TempDir dir_;
    Engine engine_{EngineConfig::headless(dir_.path())};

    Input& input() { return engine_.get<Input>(); }
    EventSystem& events() { return engine_.get<EventSystem>(); }

    // Loads a scene built by `builder` and runs its first frame.
    void load(const std::string& name, SceneBuilder builder, bool additive = false) {
        engine_.scenes().register_scene(name, std::move(builder));
        if (additive) {
            engine_.scenes().load_additive(name);
        } else {
            engine_.scenes().load(name);
        }
        engine_.run_frames(1);
    }
    // Runs until the scripted input is played out.
    void play() {
        while (!input().script().done()) engine_.run_frames(1);
    }
    // Queues the tap and returns only once the whole script has been played, including input
    // queued earlier.
    void tap(float x, float y) {
        input().script().tap(x, y);
        play();
    }
};

// Writes down what the controls draw.
class RecordingPainter : public UiPainter {
  public:
    // Colours, line widths, radii and text styles are not kept, so tests can compare only kind,
    // rectangle and text.
    struct Op {
        std::string what;
        Rect rect;
        std::string text;
    };
    std::vector<Op> ops;

    void fill_rect(const Rect& r, Color, float) override { ops.push_back({"fill", r, {}}); }
    void stroke_rect(const Rect& r, Color, float, float) override {
        ops.push_back({"stroke", r, {}});
    }
    void fill_circle(float cx, float cy, float radius, Color) override {
        // Circles are stored as their bounding square: centre (50, 40) with radius 10 becomes {40,
        // 30, 20, 20}.
        ops.push_back({"circle", {cx - radius, cy - radius, 2 * radius, 2 * radius}, {}});
    }
    void stroke_circle(float cx, float cy, float radius, Color, float) override {
        ops.push_back({"ring", {cx - radius, cy - radius, 2 * radius, 2 * radius}, {}});
    }
    void image(const Rect& r, TextureHandle, Color) override { ops.push_back({"image", r, {}}); }
    void picture(const Rect& r, const std::shared_ptr<const Image>&, Color, float) override {
        ops.push_back({"picture", r, {}});
    }
    void text(const Rect& r, std::string_view text, const TextStyle&) override {
        // Copies the characters, since the view may not outlive the call.
        ops.push_back({"text", r, std::string(text)});
    }
    float text_width(std::string_view text, float size, bool) override {
        // A fixed width of half the font size per byte, whatever the weight, keeps results
        // independent of real fonts: "abcd" at size 20 measures 40.
        return static_cast<float>(text.size()) * size * 0.5f;
    }
    // Clipping is ignored, so recorded rectangles are the full ones passed in.
    void push_clip(const Rect&) override {}
    void pop_clip() override {}

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& op : ops) {
            if (op.what == "text") out.push_back(op.text);
        }
        return out;
    }
};

}  // namespace eng::test
