/*
 * Draws a picture of a course through one of its rail cameras by playing the course in an engine
 * of its own. The course is first staged as a slot file in a scratch folder that also serves as
 * the engine's data folder, so the player's saves are not involved. The play scene then runs for
 * the requested time, and a new camera placed at the chosen rail camera gives the picture.
 * Failures travel as exceptions to course_render, which turns them into one line and status 1.
 */
#include "app/CourseRender.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "app/RenderTool.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/construct/Constract.h"
#include "game/construct/CourseBudget.h"
#include "game/model/CourceData.h"
#include "game/model/RailCamera.h"
#include "game/model/SaveData.h"
#include "game/play/Game.h"
#include "game/scenes/Scenes.h"

namespace app {

namespace {

// The staged file's name and the current course set in SaveData both use this number, so they must
// stay in step.
constexpr int kRenderSlot = 0;

// Kind and name must both match: a built-in course with another name is staged through conversion.
bool is_play_builtin(const CourseSource& s) {
    return s.kind == CourseSource::Kind::Builtin && s.name == game::Game::BUILTIN_COURSE;
}

// Puts the course into the scratch slot the play scene will load; the built-in course
// needs none, the play scene builds it anyway.
void stage_course(const CourseSource& source, const std::filesystem::path& dir,
                  const eng::TextResources& resources) {
    if (is_play_builtin(source)) return;
    if (source.kind == CourseSource::Kind::Document) {
        std::string why;
        // For a document, source.name is the file's path. Checking it here lets the message name
        // that file instead of the scratch copy.
        if (!game::read_checked_course(source.name, &why)) {
            throw std::runtime_error(source.name + ": " + why);
        }
        std::filesystem::copy_file(source.name,
                                   dir / ("slot" + std::to_string(kRenderSlot) + ".xml"),
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    // course_convert reports through streams and a status. Its normal output is dropped, and its
    // error text becomes the exception's message.
    std::ostringstream quiet, why;
    // The tool's own folder: writing over is fine.
    if (course_convert(source, kRenderSlot, dir, true, resources, quiet, why) != 0) {
        // Trailing newlines go because course_render ends the line itself.
        std::string line = why.str();
        while (!line.empty() && line.back() == '\n') line.pop_back();
        throw std::runtime_error(line);
    }
}

eng::Camera& course_camera(eng::Scene& scene, int index) {
    eng::Node* script = scene.find("Script");
    auto* builder = script ? script->get_component<game::Constract>() : nullptr;
    if (!builder) throw std::runtime_error("the play scene has no course builder");
    const game::RailCameraList& cams = builder->get_camera_list();
    // With 3 cameras the valid indices are 0 to 2, and a course without cameras refuses every
    // index.
    if (index < 0 || static_cast<size_t>(index) >= cams.size()) {
        throw std::runtime_error("the course has " + std::to_string(cams.size()) +
                                 " cameras; there is no camera " + std::to_string(index));
    }
    eng::Node* main = scene.find("Main Camera");
    eng::Camera* main_cam = main ? main->get_component<eng::Camera>() : nullptr;
    eng::Node& node = scene.create_node("Course Render Camera");
    eng::Camera& cam = node.add_component<eng::Camera>();
    // Without a main camera the new one keeps its default settings.
    if (main_cam) cam.copy_from(*main_cam);
    cam.set_enabled(false);
    node.set_position_and_rotation(cams[static_cast<size_t>(index)]->point,
                                   eng::Quat::euler(cams[static_cast<size_t>(index)]->rot));
    return cam;
}

}  // namespace

int course_render(const CourseRenderOptions& options, const eng::TextResources& resources,
                  std::ostream& out, std::ostream& err) {
    try {
        check_picture_name(options.out);
        // Declared before the engine, so it is destroyed after it and outlives everything that
        // uses its path.
        const eng::ScratchFolder scratch("rollway-render");
        stage_course(options.source, scratch.path(), resources);

        eng::EngineConfig config;
        config.data_dir = scratch.path();
        config.exchange_dir = scratch.path() / "exchange";
        config.window_width = options.width;
        config.window_height = options.height;
        config.vsync = false;
        config.echo_log = false;
        eng::Engine engine{config};
        if (engine.get<eng::Renderer>().is_null()) {
            throw std::runtime_error("no OpenGL context: cannot draw a picture");
        }
        game::register_scenes(engine);
        // Both values are set before the load so that the play scene starts with them. The
        // built-in course has no slot file and is selected with -1.
        game::SaveData::savedata_current_course(is_play_builtin(options.source) ? -1 : kRenderSlot);
        game::SaveData::savedata_ball_set(options.balls);
        engine.scenes().load("Main");
        // Seconds become frames at 60 a second, rounded: 0.5 gives 30. Zero or a negative time
        // still gives one frame, which the scene needs to build the course.
        engine.run_frames(std::max(1, static_cast<int>(std::lround(options.seconds * 60.0f))));
        eng::Scene* scene = engine.scenes().scene("Main");
        if (!scene) throw std::runtime_error("the play scene did not load");
        // What went wrong in play (a course that does not build) says more than what follows.
        for (const eng::LogEntry& e : engine.log().entries()) {
            if (e.level == eng::LogLevel::Error) throw std::runtime_error(e.text);
        }
        // The camera is looked up only after the frames have run, since the builder's camera list
        // is filled by then.
        write_camera_picture(engine, course_camera(*scene, options.camera), options.out);
        out << "wrote " << options.out.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "rollway course render: " << tool_failure(e) << "\n";
        return 1;
    }
}

}  // namespace app
