#pragma once

#include <cstdlib>
#include <filesystem>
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

}  // namespace app::test
