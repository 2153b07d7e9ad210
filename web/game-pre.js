// Runs inside the game's module before start-up: the documents folder lives in the browser's
// lasting storage (IndexedDB), read in before main runs and written back after every save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('slots-documents');
  FS.syncfs(true, function (error) {
    if (error) console.warn('slots: could not read the saved documents', error);
    removeRunDependency('slots-documents');
  });
});

// One copy at a time, and one more after it when saves came in meanwhile. IDBFS writes all changed
// files in one IndexedDB transaction, so the stored record is the old one or the new one, whole.
(function () {
  var running = false;
  var again = false;
  // True while a copy is under way or waiting (the page's tests wait for it before a reload).
  Module.slotsPersistBusy = function () {
    return running || again;
  };
  Module.slotsPersist = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.warn('slots: could not store the documents', error);
      if (Module.onPersisted) Module.onPersisted(error);
      if (again) {
        again = false;
        Module.slotsPersist();
      }
    });
  };
})();

// The headless driver's commands on the running game: {code, out, err}.
Module.slotsScript = function (text) {
  return JSON.parse(Module.ccall('slots_script', 'string', ['string'], [text]));
};
