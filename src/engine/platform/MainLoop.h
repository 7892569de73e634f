#pragma once

#include <functional>

namespace eng {

// Runs `frame` until it returns false. On a desktop this returns when the game is over. In
// a browser the page must get control back between frames: `frame` then runs from the
// browser's animation callback, this returns at once, and `frame` (with whatever it holds)
// lives until it returns false.
void run_main_loop(std::function<bool()> frame);

// False where the app cannot close itself (a web page): a quit must lead somewhere else.
bool app_can_close_itself();

}  // namespace eng
