#include "engine/web/worker/WorkerServe.h"
#include "game/editor/CheckWorker.h"

// The course check's worker module in a browser (cmake/WebCheckWorker.cmake): main() sets
// the handler up and returns; the module stays and answers the page's requests.
int main() {
    eng::serve_worker(game::check_worker::make_handler);
    return 0;
}
