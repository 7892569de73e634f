#pragma once

namespace app {

// Parses the command line, sets up the engine and runs the game or a tool command.
int run_app(int argc, char** argv);

}  // namespace app
