#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// What the host needs to know about course files to move them in and out of the app.
// The engine knows nothing about courses; the game fills these in.
struct CourseFileRules {
    // The player's name for a slot; exported files are named after it.
    std::function<std::string(int slot)> display_name;
    // Empty when `document` is a course the game can load, else a short reason for the
    // player ("the rails cannot be read").
    std::function<std::string(std::string_view document)> check;
    // Runs once the player's file named `file_name` ("Ramp.xml") is the slot's document, so
    // that the slot is known by the file's name from then on. Not run for a refused file.
    std::function<void(int slot, const std::string& file_name)> imported;
};

// The host side of the app: the privacy-consent question, course export and import, and
// leaving for the home screen. Every call is fire-and-forget; answers come back later as
// messages (a node name, a method name, one string) posted to the engine's message bus,
// so they are delivered on the frame thread.
class HostBridge {
  public:
    virtual ~HostBridge() = default;

    // Asks whether ads may be personalised; answers `method` on `node` with "2"
    // (personalised) or "1" (non-personalised).
    virtual void consent_exec(const std::string& node, const std::string& method) = 0;
    // Forgets the answer; the next consent_exec asks again.
    virtual void consent_reset() = 0;
    // Hands "slot<N>.xml" (and "slot<N>.jpg" when there is one) of `directory` to the
    // player. No answer.
    virtual void course_export(const std::string& directory, int32_t slot) = 0;
    // Lets the player pick a course file, stores it as "slot<N>.xml" in `directory` and
    // then answers `method` on `node`. Giving up sends nothing.
    virtual void course_import(const std::string& node, const std::string& method,
                               const std::string& directory, int32_t slot) = 0;
    // Leaves the app for the home screen (on a desktop: minimises the window).
    virtual void go_home() = 0;
    // Tells the player something short on screen (a course that was refused, settings
    // that could not be kept). No answer.
    virtual void show_notice(const std::string& text) = 0;
    // The same for a text the log has had already, so that it is not told twice.
    virtual void show_logged_notice(const std::string& text) { show_notice(text); }

    void set_course_rules(CourseFileRules rules) { rules_ = std::move(rules); }
    const CourseFileRules& course_rules() const { return rules_; }

  private:
    CourseFileRules rules_;
};

}  // namespace eng
