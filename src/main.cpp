#include "app/App.h"

#if defined(__SANITIZE_ADDRESS__)
// In a sanitized build: the software GL driver (Mesa's llvmpipe) allocates from code it
// generates at run time, which LeakSanitizer can neither unwind nor attribute, so no
// suppression can name those leaks. The game itself runs without the leak check; the
// in-process tests, which drive the same code headless, keep it.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv) {
    return app::run_app(argc, argv);
}
