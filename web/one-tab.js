// Runs inside the game's module before start-up (a pre-js before persist.js): one tab or window of
// the origin plays at a time. Two would each write their own copy of the documents folder back, and
// the last would undo what the other paid for. The tab that holds the Web Lock plays; another shows
// a screen over the page saying the game is open elsewhere, with a button that hands the game over
// (the playing tab saves, stops writing, says so and lets the lock go). The documents are read only
// once the lock is held, so the tab that takes over starts from the other's last save.
(function () {
  var kLock = 'slots-canyon-casino-game';
  var kTakeOver = 'slotsTakeOver';  // sessionStorage: a "Play here" that reloaded the page
  var kTexts = {
    elsewhere: 'Slots Canyon Casino is open in another tab or window.',
    moved: 'Slots Canyon Casino is now playing in another tab or window.',
    waiting: 'Taking the game over\u2026',
    playHere: 'Play here'
  };
  var playing = false;
  var waiting = [];
  var release = null;  // lets the held lock go
  var screen = null;

  // Runs fn once this tab plays: at once when it already does.
  Module.slotsWhenPlaying = function (fn) {
    if (playing) fn();
    else waiting.push(fn);
  };
  var play = function () {
    playing = true;
    showScreen(null);
    var ready = waiting;
    waiting = [];
    ready.forEach(function (fn) { fn(); });
  };

  // The page-level screen over the game: state is 'elsewhere', 'moved', 'waiting' or null (none).
  var showScreen = function (state) {
    if (typeof document === 'undefined') return;
    if (!screen && state) {
      screen = document.createElement('div');
      screen.id = 'one-tab';
      screen.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;flex-direction:column;' +
        'align-items:center;justify-content:center;gap:1.2em;background:#2b1206;color:#ffd34d;' +
        'font:600 1.2em sans-serif;text-align:center;padding:1em';
      var text = document.createElement('p');
      var button = document.createElement('button');
      button.style.cssText = 'font:inherit;padding:0.5em 1.6em;border-radius:0.6em;border:0;' +
        'background:#ffd34d;color:#2b1206';
      button.textContent = kTexts.playHere;
      button.addEventListener('click', function () { playHere(); });
      screen.appendChild(text);
      screen.appendChild(button);
      document.body.appendChild(screen);
    }
    if (!screen) return;
    screen.dataset.state = state || '';
    screen.style.display = state ? 'flex' : 'none';
    if (state) {
      screen.firstChild.textContent = kTexts[state];
      screen.lastChild.style.display = state === 'waiting' ? 'none' : '';
    }
  };

  // Without Web Locks (an older browser) there is nothing to keep another tab out with.
  if (typeof navigator === 'undefined' || !navigator.locks) {
    play();
    return;
  }
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel('slots-canyon-casino') : null;
  var hold = function () {
    play();
    return new Promise(function (resolve) { release = resolve; });
  };
  var takeOver = function () {
    showScreen('waiting');
    if (channel) channel.postMessage('hand-over');
    navigator.locks.request(kLock, hold);  // granted once the playing tab lets go
  };
  var playHere = function () {
    if (screen && screen.dataset.state === 'moved') {
      // This page's game has stopped for good: a fresh start takes the game back.
      sessionStorage.setItem(kTakeOver, '1');
      location.reload();
    } else {
      takeOver();
    }
  };
  // The playing tab, asked to hand over: saves, waits for the save to reach the storage (a while at
  // most), writes nothing more, and lets the lock go.
  var handOver = function () {
    if (!release) return;
    if (Module.calledRun) Module.ccall('slots_hand_over', null, [], []);
    var deadline = Date.now() + 10000;
    var letGo = function () {
      if (Module.slotsPersistBusy && Module.slotsPersistBusy() && Date.now() < deadline) {
        setTimeout(letGo, 50);
        return;
      }
      if (Module.slotsStopWriting) Module.slotsStopWriting();
      var done = release;
      release = null;
      showScreen('moved');
      done();
    };
    letGo();
  };
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data === 'hand-over') handOver();
    };
  }

  if (sessionStorage.getItem(kTakeOver) === '1') {
    sessionStorage.removeItem(kTakeOver);
    takeOver();
  } else {
    navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
      if (lock) return hold();
      showScreen('elsewhere');
      return undefined;
    });
  }
})();
