#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

namespace app::test {

// Runs the rollway program from `dir` with `args` (quoted as the shell needs), on the
// offscreen video driver and the dummy audio driver unless the environment names others;
// its output goes to out.txt and err.txt in `dir`. Returns what std::system returns.
inline int run_program(const std::filesystem::path& dir, const std::string& args) {
    const std::string cmd = "cd '" + dir.string() +
                            "' && SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} "
                            "SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} '" ROLLWAY_BINARY "' " +
                            args + " >out.txt 2>err.txt";
    return std::system(cmd.c_str());
}

// Runs the program from `dir` with the data folder `data` there, starting in `scene` and
// playing the input script tests/data/`script`; `options` (a window size, a platform) go
// before the rest.
inline int run_script(const std::filesystem::path& dir, const std::string& scene,
                      const std::string& script, const std::string& options = "--window 960x540") {
    return run_program(dir, "--data-dir data " + options + " --scene " + scene +
                                " --input-script '" + std::string(ROLLWAY_TEST_DATA) + "/" +
                                script + "'");
}

// The whole text of a file; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// How often `what` stands in `text` (a message told once, or not at all).
inline int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Keeps a copy of each of `shots` (pictures the program wrote into `dir`) in `folder` beside
// the program, for a look after the run. A missing one fails the test; false then.
inline bool keep_shots(const std::filesystem::path& dir, const std::filesystem::path& folder,
                       std::initializer_list<const char*> shots) {
    namespace fs = std::filesystem;
    const fs::path keep = fs::path(ROLLWAY_BINARY).parent_path() / folder;
    std::error_code ec;
    fs::create_directories(keep, ec);
    bool all = true;
    for (const char* shot : shots) {
        if (!fs::exists(dir / shot)) {
            ADD_FAILURE() << shot << " was not written";
            all = false;
            continue;
        }
        fs::copy_file(dir / shot, keep / shot, fs::copy_options::overwrite_existing, ec);
    }
    return all;
}

}  // namespace app::test
