// The browser build's lasting storage in Debian's Chromium, headless, with the storage made to fail
// in the page (the switches live in localStorage, so they hold across reloads):
//   node storage_test.mjs SITE_DIR WORK_DIR
// - a storage that refuses writes: the player is told once in the game's alert, the save is
//   retried, and once the storage takes writes again the record reaches it;
// - a start-up that cannot read the storage, and a blocked IndexedDB: the game plays, says once that
//   nothing is kept, and never writes over the stored record.
// Ends with "storage test: N checks passed" or "storage test: FAILED ...".
import fs from 'node:fs';
import path from 'node:path';
import { serveFolder, startBrowser } from './webdriver.mjs';
import { check, pause, report, spinStarted, until } from './checks.mjs';

const [siteDir, workDir] = process.argv.slice(2);
// Before the page's own scripts: the storage's failures, as a full disk, a broken database or a
// browser that blocks IndexedDB give them. A refused write aborts its whole transaction, as a
// quota does, so nothing of it is stored.
const kStorageSwitches = `(() => {
  const on = (name) => { try { return localStorage.getItem(name) === '1'; } catch (e) { return false; } };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    const request = put.apply(this, arguments);
    if (on('slotsRefuseWrites')) this.transaction.abort();
    return request;
  };
  const openKeyCursor = IDBIndex.prototype.openKeyCursor;
  IDBIndex.prototype.openKeyCursor = function () {
    if (on('slotsFailRead')) throw new DOMException('The database could not be read.', 'UnknownError');
    return openKeyCursor.apply(this, arguments);
  };
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function () {
    if (on('slotsBlockIndexedDB')) throw new DOMException('IndexedDB is blocked.', 'SecurityError');
    return open.apply(this, arguments);
  };
})();`;

const kState = `if (!window.Module || !Module.calledRun) return null;
  const r = Module.slotsScript('state');
  return r.code === 0 ? JSON.parse(r.out) : null;`;
const when = (condition) => `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
  `if (r.code !== 0) return null; const s = JSON.parse(r.out); return (${condition}) ? s : null;`)}`;
const script = async (browser, text) => {
  const r = await browser.run('return Module.slotsScript(arguments[0])', [text]);
  check(r.code === 0, `script '${text}' failed: ${r.err}`);
  return r;
};
const setSwitch = (browser, name, on) =>
  browser.run(`if (arguments[1]) localStorage.setItem(arguments[0], '1'); else localStorage.removeItem(arguments[0]);`,
              [name, on]);

// One paid spin on Canyon from the lobby, to its end; the state then.
async function spinOnce(browser) {
  await until(browser, when("s.scene === 'SceneMenu'"), 'the lobby');
  const before = (await browser.run(kState)).record.totalSpinTimes.Total;
  await script(browser, 'tap SceneBoardCanyon');
  await until(browser, when("s.scene === 'SceneBoardCanyon' && s.board && s.board.buttonsEnabled.Spin"), 'the board');
  // The board takes touches once its entry is over; a tap before that is ignored, as on a phone.
  for (let tries = 0; ; ++tries) {
    // A tap that lands while the reels turn finds a Stop button instead: the state tells.
    await browser.run("return Module.slotsScript('tap Spin');");
    if (await spinStarted(() => browser.run(kState), before)) break;
    check(tries < 20, 'a tap on Spin starts a spin');
  }
  return until(browser, when(`s.board && !s.board.spinning && !s.record.unsettledSpin && !s.record.countingUp`),
               'the spin to settle', 60000);
}

const kCannotSave = "Your progress can't be saved on this device right now";
const kNeverKept = "This device can't keep your progress, so it will be lost when the game is closed.";

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const site = await serveFolder(siteDir);
  const browser = await startBrowser({ width: 844, height: 390, userDataDir: profile });
  try {
    await browser.devtools('Page.enable');
    await browser.devtools('Page.addScriptToEvaluateOnNewDocument', { source: kStorageSwitches });
    await browser.go(site.url);
    await until(browser, when("s.scene === 'SceneMenu'"), 'the lobby', 60000);
    await until(browser, 'return !Module.slotsPersistBusy()', 'the first save to reach storage');

    // Writes refused: the spin's saves stay in memory, the player hears it once, retries go on.
    await setSwitch(browser, 'slotsRefuseWrites', true);
    const played = await spinOnce(browser);
    const told = await until(browser, when('s.alert'), 'the alert of a save that cannot last', 20000);
    check(told.alert.message === kCannotSave, `the alert says '${kCannotSave}' (${JSON.stringify(told.alert)})`);
    const storage = await browser.run('return Module.slotsStorage');
    check(storage.failing && storage.stored < storage.requested, `the write-back is failing (${JSON.stringify(storage)})`);
    await script(browser, 'answer 1');
    await pause(1500);
    const quiet = await browser.run(kState);
    check(!quiet.alert, 'told once, not at every retry');

    // The storage takes writes again: the next retry stores the record, spin and all.
    await setSwitch(browser, 'slotsRefuseWrites', false);
    await until(browser, 'return !Module.slotsPersistBusy() && !Module.slotsStorage.failing',
                'a retry to reach the storage', 15000);
    await browser.reload();
    const kept = await until(browser, when("s.scene === 'SceneMenu'"), 'the game after the reload', 60000);
    check(kept.record.totalSpinTimes.Total === played.record.totalSpinTimes.Total &&
          kept.record.totalAmount === played.record.totalAmount,
          `the retried save holds the spin (${kept.record.totalAmount}, played ${played.record.totalAmount})`);
    check(!kept.alert, 'a start with working storage says nothing');

    // No storage to be had: the read fails, or IndexedDB is blocked. The game plays on a fresh
    // record, says so once, and the stored record is never written over.
    for (const name of ['slotsFailRead', 'slotsBlockIndexedDB']) {
      await setSwitch(browser, name, true);
      await browser.reload();
      const fresh = await until(browser, when('s.alert'), `the alert without storage (${name})`, 60000);
      check(fresh.alert.message === kNeverKept, `${name}: the alert says '${kNeverKept}' (${fresh.alert.message})`);
      check(fresh.record.totalSpinTimes.Total === 0, `${name}: the game plays on a fresh record`);
      await script(browser, 'answer 1');
      await spinOnce(browser);
      const later = await browser.run(kState);
      check(!later.alert, `${name}: told once`);
      await setSwitch(browser, name, false);
      await browser.reload();
      const stored = await until(browser, when("s.scene === 'SceneMenu'"), 'the game with its storage back', 60000);
      check(stored.record.totalSpinTimes.Total === played.record.totalSpinTimes.Total &&
            stored.record.totalAmount === played.record.totalAmount,
            `${name}: the stored record was not written over (${stored.record.totalAmount})`);
    }
  } finally {
    await browser.close();
    site.close();
  }
}

report('storage test', main);
