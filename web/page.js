// The page around the game: the loading bar, the arguments, the packages of pictures and sounds, the
// sound's start on a gesture, the service worker.
(function () {
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  // The build's file names and packages, written into index.html when the site is made.
  var build = JSON.parse(document.getElementById('build').textContent);
  window.slotsErrors = [];
  window.slotsLog = [];

  // How long a package's fetch waits for the server's first answer: a network that connects but never
  // answers (a phone on a dead mobile link) fails the fetch rather than leaving a board's wait open.
  var ANSWER_WAIT_MS = 6000;

  // A package's bytes, reporting progress as they come; rejects on a failed or missing answer.
  function download(file, progress) {
    var abort = window.AbortController ? new AbortController() : null;
    var late = abort && setTimeout(function () { abort.abort(); }, ANSWER_WAIT_MS);
    return fetch(file, abort ? { signal: abort.signal } : {}).then(function (response) {
      clearTimeout(late);
      if (!response.ok) throw new Error(file + ': ' + response.status);
      if (!response.body || !progress) return response.arrayBuffer();
      var reader = response.body.getReader();
      var parts = [];
      var got = 0;
      function more() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(got);
            var at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(step.value);
          got += step.value.length;
          progress(got);
          return more();
        });
      }
      return more();
    });
  }

  // "SCPK", a little-endian length, a JSON list of [path, size], then the files in that order.
  function unpack(buffer) {
    var view = new DataView(buffer);
    var magic = String.fromCharCode.apply(null, new Uint8Array(buffer, 0, 4));
    if (magic !== 'SCPK') throw new Error('not a package');
    var indexLength = view.getUint32(4, true);
    var index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 8, indexLength)));
    var at = 8 + indexLength;
    index.forEach(function (entry) {
      var path = entry[0];
      var folder = path.slice(0, path.lastIndexOf('/'));
      Module.FS.mkdirTree(folder);
      Module.FS.writeFile(path, new Uint8Array(buffer, at, entry[1]));
      at += entry[1];
    });
  }

  // The start package (what the game's loading page draws) comes with the game itself, before
  // start-up; the lobby's package comes after them, while the game's loading page shows (which waits
  // for it), so that on a slow link it does not slow the game's own download. Both are asked for once
  // this page has painted, so that it shows before they take the line (and in a tab opened behind,
  // which paints nothing, a little later).
  var first = null;
  var started = false;
  function startGame() {
    if (started) return;
    started = true;
    var startBytes = build.packages.start.bytes;
    first = download(build.packages.start.file, function (got) {
      fill.style.width = (100 * got / Math.max(1, startBytes)) + '%';
    });
    var game = document.createElement('script');
    game.src = build.js;
    game.async = true;
    document.body.appendChild(game);
  }
  // Where the browser reports its paints, once the loading page's is on screen; elsewhere after two
  // animation frames.
  var paints = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes || [];
  if (paints.indexOf('largest-contentful-paint') >= 0) {
    new PerformanceObserver(function (list, observer) {
      observer.disconnect();
      setTimeout(startGame, 0);
    }).observe({ type: 'largest-contentful-paint', buffered: true });
  } else {
    requestAnimationFrame(function () { requestAnimationFrame(function () { setTimeout(startGame, 0); }); });
  }
  setTimeout(startGame, 1000);

  // The lobby's package, the boards' shared one and each board's own: fetched once, on demand or in
  // the background, and unpacked into the game's files. A board is on hand once both of its packages
  // are. States as the game counts them: 0 absent, 1 fetching, 2 ready, 3 failed (tried again on the
  // next fetch, a second after the failure at the soonest).
  var RETRY_MS = 1000;
  var fetched = {};
  function stateOf(key) {
    if (!build.packages[key]) return 2;
    return fetched[key] ? fetched[key].state : 0;
  }
  function fetchOne(key, progress) {
    var entry = fetched[key] || (fetched[key] = { state: 0 });
    if (entry.state === 1 || entry.state === 2) return;
    if (entry.state === 3 && Date.now() - entry.failedAt < RETRY_MS) return;
    entry.state = 1;
    download(build.packages[key].file, progress).then(function (buffer) {
      unpack(buffer);
      entry.state = 2;
    }).catch(function (e) {
      console.warn('slots: could not fetch the ' + key + ' package', e);
      entry.state = 3;
      entry.failedAt = Date.now();
    });
  }
  // The lobby's sounds (its music above all) come first once the lobby shows, and are asked for again
  // while they fail: the game plays a sound once its file is in (one played before is silent).
  var SOUNDS_RETRY_MS = 3000;
  function fetchLobbySounds() {
    if (!build.packages.lobbysounds) return;
    fetchOne('lobbysounds');
    var entry = fetched.lobbysounds;
    if (entry.retrying) return;
    entry.retrying = true;
    (function again() {
      setTimeout(function () {
        if (entry.state === 2) return;
        if (entry.state === 3) fetchOne('lobbysounds');
        again();
      }, SOUNDS_RETRY_MS);
    })();
  }
  var OWN = { start: true, lobby: true, lobbysounds: true, boards: true };
  var packages = {
    state: function (key) {
      if (key === 'lobby' || key === 'lobbysounds') return stateOf(key);
      var own = stateOf(key);
      var shared = stateOf('boards');
      if (own === 3 || shared === 3) return 3;
      if (own === 2 && shared === 2) return 2;
      return own === 1 || shared === 1 ? 1 : 0;
    },
    fetch: function (key) {
      if (key === 'lobby') fetchOne(key);
      if (!build.packages[key] || OWN[key]) return;
      fetchLobbySounds();
      fetchOne('boards');
      fetchOne(key);
    }
  };

  // A game file opened before its package has come in is a fault of the packing (the game would go
  // on without a picture or a sound): it is reported as a page error, not left to a quiet gap.
  function watchReads() {
    var FS = Module.FS;
    var open = FS.open;
    FS.open = function (path) {
      try {
        return open.apply(this, arguments);
      } catch (e) {
        if (typeof path === 'string' && path.indexOf('/game/') === 0) {
          window.slotsErrors.push('the game read ' + path + ' before its package came in');
        }
        throw e;
      }
    };
  }

  // The canvas's WebGL context, made here as SDL cannot ask for a drawing buffer that is kept
  // between frames: with it, a frame draws only the areas that changed, straight into the canvas,
  // instead of copying a whole kept frame over it. No depth, stencil or antialiasing: the game draws
  // pictures on rectangles. Where this context cannot be made, the game makes its own.
  function keptContext() {
    try {
      return canvas.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false,
                                          preserveDrawingBuffer: true });
    } catch (e) {
      return null;
    }
  }

  window.Module = {
    canvas: canvas,
    // 480x320 is the content area: the canvas takes its size from the page (times the device pixel
    // ratio), and follows the page's resizes and turns.
    arguments: ['--data-dir', '/data', '--assets', '/game', '--size', '480x320'],
    slotsPackages: packages,
    locateFile: function (path) { return path === 'slots.wasm' ? build.wasm : path; },
    preRun: [function () {
      Module.preinitializedWebGLContext = keptContext();
      watchReads();
      // The game's code is in by now: the lobby's package takes the line next.
      fetchOne('lobby');
      Module.addRunDependency('slots-start');
      first.then(function (buffer) {
        unpack(buffer);
        Module.removeRunDependency('slots-start');
      }).catch(function (e) {
        status.textContent = 'Could not load the game: check the connection and reload';
        window.slotsErrors.push(String(e));
      });
    }],
    print: function (text) { window.slotsLog.push(text); console.log(text); },
    printErr: function (text) { window.slotsLog.push(text); console.warn(text); },
    setStatus: function (text) {
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      document.body.dataset.phase = 'running';
      canvas.focus();
      registerWorker();
    },
    onAbort: function (what) { window.slotsErrors.push(String(what)); }
  };
  window.addEventListener('error', function (e) { window.slotsErrors.push(String(e.message)); });

  // Browsers start sound only inside a gesture they count as one: a touch's end (not its start), a
  // pointer's release, a click or a key. Tried on every one until the sound runs, as a phone may
  // suspend it again (a call, another app).
  function resumeSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running' && context.resume) {
      context.resume().catch(function () { /* not a gesture the browser counts; the next one */ });
    }
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true, passive: true });
  });

  // The last save is written on by the game itself; this catches a tab hidden before it landed.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.slotsPersist) Module.slotsPersist();
  });

  // Once the game runs, so that the worker's copy comes from what the page has just fetched.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('slots: no offline copy', e); });
  }
})();
