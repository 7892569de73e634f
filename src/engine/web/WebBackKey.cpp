// The browser's Back button, as the page reports it, becomes the game's Back key.
#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void rollway_back_key(int down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}
