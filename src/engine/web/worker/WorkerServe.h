#pragma once

#include "engine/platform/WorkerPort.h"

namespace eng {

// In a browser's worker module, from its main(): answers each request the page posts with
// the handler `make` builds, until the page stops the worker (worker-glue.js carries the
// messages; see WorkerPort).
void serve_worker(WorkerFactory make);

}  // namespace eng
