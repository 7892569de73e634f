// Starts the game in the page: its options from the address, its data folder in the
// browser's storage, sound on the first gesture, the browser's Back as the game's Back, and
// window.rollway for tests.
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');

  // index.html?arg=--scene&arg=Main is `--scene Main`. The page is a phone's game unless
  // the address names another platform.
  function gameArguments() {
    const args = new URLSearchParams(window.location.search).getAll('arg');
    if (!args.includes('--platform')) args.push('--platform', 'android');
    return args;
  }

  // Web Audio starts suspended and only a gesture may resume it. Which of the page's events
  // count as one differs between browsers (a touchstart does not), so every context is
  // resumed on each likely gesture until all of them run.
  const audioContexts = [];
  const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext) {
    const Tracked = class extends NativeAudioContext {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
      }
    };
    window.AudioContext = Tracked;
    window.webkitAudioContext = Tracked;
  }
  function resumeAudio() {
    for (const ctx of audioContexts) {
      if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    }
  }
  for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown', 'click']) {
    window.addEventListener(type, resumeAudio, {capture: true, passive: true});
  }

  // No long-press menu, no drag of the canvas picture.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('dragstart', (e) => e.preventDefault());
  // Pinch zoom on browsers that ignore the viewport's user-scalable=no.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => {
    if (e.touches.length > 1) e.preventDefault();
  }, {passive: false});

  function showError(text) {
    status.textContent = text;
    status.className = 'error';
  }

  const errors = [];
  const page = {
    module: null,
    ready: false,
    errors,
    // The input scripts' dump-scene JSON; null before the game runs.
    dumpScene() {
      if (!page.module) return null;
      return JSON.parse(page.module.UTF8ToString(page.module._rollway_dump_scene()));
    },
    // The --stats figures of the frames so far.
    stats() {
      if (!page.module) return null;
      return JSON.parse(page.module.UTF8ToString(page.module._rollway_stats()));
    },
    // The browser's Back: the game's Back key, held over a frame so that it counts.
    back() {
      if (!page.module) return;
      page.module._rollway_back_key(1);
      requestAnimationFrame(() => requestAnimationFrame(() => page.module._rollway_back_key(0)));
    },
    // Makes what was saved lasting now (also done after every save).
    persist() {
      return new Promise((resolve, reject) => {
        if (!page.module) return resolve();
        page.module.FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
      });
    },
  };
  window.rollway = page;

  // The browser's Back button stays on the page: one history entry of our own is put back
  // each time Back takes it, and the game hears its Back key.
  history.replaceState({rollway: 'base'}, '');
  history.pushState({rollway: 'game'}, '');
  window.addEventListener('popstate', () => {
    history.pushState({rollway: 'game'}, '');
    page.back();
  });

  // The data folder ($XDG_DATA_HOME/rollway) lives in IndexedDB; the game starts once its
  // files are read back.
  function mountStorage(module) {
    const fs = module.FS;
    fs.mkdir('/data');
    fs.mount(fs.filesystems.IDBFS, {}, '/data');
    module.ENV.XDG_DATA_HOME = '/data';
    module.addRunDependency('rollway-storage');
    fs.syncfs(true, (err) => {
      if (err) {
        // Storage refused (private mode, policy): the game runs, and its saves say so.
        console.error('rollway: stored data could not be read:', err);
      }
      module.removeRunDependency('rollway-storage');
    });
  }

  // The game's own copy of the last save goes to storage when the page is left.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden' && page.module) page.persist().catch(() => {});
  });

  const options = {
    canvas,
    arguments: gameArguments(),
    preRun: [mountStorage],
    postRun: [(module) => {
      page.module = module;
      page.ready = true;
      status.className = 'hidden';
      // The window was made at the game's default size; from now on it follows the page.
      window.dispatchEvent(new Event('resize'));
      canvas.focus();
    }],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (/error/i.test(text)) errors.push(text);
    },
    onAbort: (what) => showError('The game stopped: ' + what),
  };

  if (typeof createRollway !== 'function') {
    showError('The game could not be loaded.');
    return;
  }
  if (!window.WebGL2RenderingContext) {
    showError('This browser has no WebGL 2, which the game needs.');
    return;
  }
  createRollway(options).catch((err) => showError('The game could not start: ' + err));
})();
