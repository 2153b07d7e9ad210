// Runs inside the game's module before start-up (a pre-js after game-pre.js): the documents folder
// lives in the browser's lasting storage (IndexedDB), read in before main runs and written back
// after every save. Module.slotsStorage says how that goes; the game reads it each frame:
//   kept       false when nothing may be written back: no IndexedDB (blocked, a private window), or
//              the start-up read failed, and a write-back would replace the stored record with a
//              fresh one
//   failing    true once a write-back failed kRetryMs.length times running; it is still retried
//   requested  write-backs asked for so far; stored: the latest of them that reached the storage
(function () {
  var storage = { kept: true, failing: false, requested: 0, stored: 0, problem: '' };
  // Nothing is written back before the documents were read in: the folder would still be empty, and
  // its write-back would delete the stored record (a tab waiting for its turn, hidden, would).
  var readIn = false;
  Module.slotsStorage = storage;
  // Waits before the next attempt of a write-back that failed; the last one repeats.
  var kRetryMs = [200, 1000, 4000];

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('slots-documents');
    var read = function (error) {
      if (error) {
        storage.kept = false;
        storage.problem = String(error && error.message || error);
        console.warn('slots: could not read the saved documents; nothing will be written back', error);
      } else {
        readIn = true;
      }
      removeRunDependency('slots-documents');
    };
    // Read only once this tab plays (one-tab.js), so that it starts from the other tab's last save.
    var whenPlaying = Module.slotsWhenPlaying || function (fn) { fn(); };
    whenPlaying(function () {
      try {
        FS.syncfs(true, read);
      } catch (e) {
        read(e);
      }
    });
  });

  // One copy at a time, and one more after it when saves came in meanwhile. IDBFS writes all
  // changed files in one IndexedDB transaction, so the stored record is the old one or the new one,
  // whole.
  var running = false;
  var failures = 0;
  var retry = null;
  var copy = function () {
    if (!storage.kept || !readIn || stopped || running) return;
    if (retry !== null) {
      clearTimeout(retry);
      retry = null;
    }
    running = true;
    var upTo = storage.requested;
    var done = function (error) {
      running = false;
      if (error) {
        ++failures;
        storage.failing = failures >= kRetryMs.length;
        storage.problem = String(error && error.message || error);
        console.warn('slots: could not store the documents', error);
        retry = setTimeout(function () {
          retry = null;
          copy();
        }, kRetryMs[Math.min(failures, kRetryMs.length) - 1]);
      } else {
        failures = 0;
        storage.failing = false;
        storage.stored = Math.max(storage.stored, upTo);
        if (storage.stored < storage.requested) copy();
      }
      if (Module.onPersisted) Module.onPersisted(error);
    };
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
  };
  // True while a copy is under way or waiting (the page's tests wait for it before a reload).
  Module.slotsPersistBusy = function () {
    return storage.kept && readIn && (running || (!stopped && storage.stored < storage.requested));
  };
  // The game has been handed over to another tab: what this one holds is written back no more.
  var stopped = false;
  Module.slotsStopWriting = function () {
    stopped = true;
  };
  Module.slotsPersist = function () {
    if (!storage.kept || !readIn || stopped) return;
    ++storage.requested;
    copy();
  };
})();
