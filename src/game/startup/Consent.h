#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace game {

// The calls the game makes on the host plugin class of the same name. All are
// fire-and-forget; answers come back as messages to the named node.
class Consent {
  public:
    // The host asks the privacy-consent question and answers `method` on `node` with a
    // decimal integer.
    static void consent_exec(eng::Engine& engine, const std::string& node,
                             const std::string& method);
    static void consent_reset(eng::Engine& engine);
    // Hands slot `slot`'s files in `directory` to the player. No answer.
    static void course_export(eng::Engine& engine, const std::string& directory, std::int32_t slot);
    // The host stores the player's pick as slot `slot`'s document in `directory`, then
    // answers `method` on `node`.
    static void course_import(eng::Engine& engine, const std::string& node,
                              const std::string& method, const std::string& directory,
                              std::int32_t slot);
    // Leaves the app for the home screen.
    static void home(eng::Engine& engine);

    // The directory argument of export and import: the data folder followed by "/".
    static std::string persistent_directory(const eng::Engine& engine);
    // Tells the host how courses are named and checked (the player's slot names, the
    // course document's reading rules); export and import do it themselves first.
    static void install_course_rules(eng::Engine& engine);
};

}  // namespace game
