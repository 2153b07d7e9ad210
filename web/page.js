// The page around the game: the loading bar, the arguments, the service worker.
(function () {
  var canvas = document.getElementById('canvas');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  window.slotsErrors = [];
  window.slotsLog = [];

  window.Module = {
    canvas: canvas,
    // 480x320 is the content area: the canvas takes its size from the page (times the device pixel
    // ratio), and follows the page's resizes and turns.
    arguments: ['--data-dir', '/data', '--assets', '/game', '--size', '480x320'],
    print: function (text) { window.slotsLog.push(text); console.log(text); },
    printErr: function (text) { window.slotsLog.push(text); console.warn(text); },
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) fill.style.width = (100 * Number(m[1]) / Math.max(1, Number(m[2]))) + '%';
      if (text) status.textContent = text.replace(/\s*\(.*\)$/, '');
    },
    onRuntimeInitialized: function () {
      fill.style.width = '100%';
      document.body.dataset.phase = 'running';
      canvas.focus();
    },
    onAbort: function (what) { window.slotsErrors.push(String(what)); }
  };
  window.addEventListener('error', function (e) { window.slotsErrors.push(String(e.message)); });

  // The last save is written on by the game itself; this catches a tab hidden before it landed.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.slotsPersist) Module.slotsPersist();
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('slots: no offline copy', e); });
  }
})();
