// The page's window.rollway calls (web/rollway-page.js) into the running game.
#include <emscripten/emscripten.h>

#include <string>

#include "app/PageApi.h"

namespace {

// The text stays valid until the next call of the same function.
const char* keep(std::string& slot, std::string text) {
    slot = std::move(text);
    return slot.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* rollway_dump_scene() {
    static std::string text;
    return keep(text, app::page_scene_dump());
}

EMSCRIPTEN_KEEPALIVE const char* rollway_stats() {
    static std::string text;
    return keep(text, app::page_frame_stats());
}
}
