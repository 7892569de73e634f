// The worker module's side of eng::WorkerPort (linked in after the module's own code): the
// page's requests go to rollway_worker_call one at a time, in order, and each non-empty
// answer goes back as {answer}. Whatever stops the module (a wasm file that does not load,
// an abort, a throw) goes back as {failure}, and the worker closes: the page falls back
// rather than waits.
(function () {
  'use strict';
  let serving = false;
  let gone = false;
  const waiting = [];

  function fail(why) {
    if (gone) return;
    gone = true;
    postMessage({failure: String(why)});
    close();
  }

  function answer(request) {
    const size = lengthBytesUTF8(request) + 1;
    const ptr = _malloc(size);
    stringToUTF8(request, ptr, size);
    let out;
    try {
      out = _rollway_worker_call(ptr);
    } finally {
      _free(ptr);
    }
    if (!out) {
      fail(UTF8ToString(_rollway_worker_failure()));
      return;
    }
    const text = UTF8ToString(out);
    if (text) postMessage({answer: text});
  }

  function handle(request) {
    if (gone) return;
    try {
      answer(String(request));
    } catch (e) {
      fail((e && e.message) || e);
    }
  }

  Module['onAbort'] = (what) => fail(what || 'the module stopped');
  // Requests that come before main() has set the handler up wait for it.
  addOnPostRun(() => {
    serving = true;
    while (waiting.length) handle(waiting.shift());
  });
  self.onmessage = (e) => {
    if (serving) {
      handle(e.data);
    } else {
      waiting.push(e.data);
    }
  };
})();
