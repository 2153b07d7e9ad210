// Two tabs of the browser build in Debian's Chromium, headless: one plays, the other says so.
//   node one_tab_test.mjs SITE_DIR WORK_DIR
// Tab A buys coins; tab B, opened beside it, shows the "open elsewhere" screen and does not start;
// B's "Play here" takes the game over (A saves, stops and says so) and B plays a spin from A's
// record; A's "Play here" takes it back: the purchase, its transaction, the spin and the other
// documents are all there. Ends with "one tab test: N checks passed" or "one tab test: FAILED ...".
import fs from 'node:fs';
import path from 'node:path';
import { serveFolder, startBrowser } from './webdriver.mjs';
import { check, pause, report, spinStarted, until } from './checks.mjs';

const [siteDir, workDir] = process.argv.slice(2);
// The page's code runs in tab A (the WebDriver's own) or in tab B (the window A opened), as `w`.
const inTab = (tab, body) => `const w = ${tab === 'A' ? 'window' : 'window.slotsTabB'};
  if (!w || !w.document) return null;
  ${body}`;
const stateIn = (tab, condition = 'true') => inTab(tab, `if (!w.Module || !w.Module.calledRun) return null;
  const r = w.Module.slotsScript('state');
  if (r.code !== 0) return null;
  const s = JSON.parse(r.out);
  return (${condition}) ? s : null;`);
const scriptIn = async (browser, tab, text) => {
  const r = await browser.run(inTab(tab, 'return w.Module.slotsScript(arguments[0]);'), [text]);
  check(r && r.code === 0, `tab ${tab}: script '${text}' failed: ${r && r.err}`);
};
const screenIn = (tab) => inTab(tab, `const e = w.document.getElementById('one-tab');
  return e && e.style.display !== 'none' ? { state: e.dataset.state, text: e.textContent } : null;`);
const pressPlayHere = (browser, tab) => browser.run(inTab(tab, "w.document.querySelector('#one-tab button').click(); return true;"));

async function spinOnce(browser, tab) {
  const before = (await browser.run(stateIn(tab))).record.totalSpinTimes.Total;
  await scriptIn(browser, tab, 'tap SceneBoardCanyon');
  await until(browser, stateIn(tab, "s.scene === 'SceneBoardCanyon' && s.board && s.board.buttonsEnabled.Spin"),
              `tab ${tab}: the board`);
  for (let tries = 0; ; ++tries) {
    // A tap that lands while the reels turn finds a Stop button instead: the state tells.
    await browser.run(inTab(tab, "return w.Module.slotsScript('tap Spin');"));
    if (await spinStarted(() => browser.run(stateIn(tab)), before)) break;
    check(tries < 20, `tab ${tab}: a tap on Spin starts a spin`);
  }
  return until(browser, stateIn(tab, 's.board && !s.board.spinning && !s.record.unsettledSpin && !s.record.countingUp'),
               `tab ${tab}: the spin to settle`, 60000);
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const site = await serveFolder(siteDir);
  const browser = await startBrowser({ width: 844, height: 390, userDataDir: profile });
  try {
    // Tab A plays and buys the first coin package.
    await browser.go(site.url);
    const lobby = await until(browser, stateIn('A', "s.scene === 'SceneMenu'"), 'tab A: the lobby', 60000);
    check(!(await browser.run(screenIn('A'))), 'tab A alone plays, with no screen over it');
    await scriptIn(browser, 'A', 'overlay SceneBuyCoins');
    await pause(1500);
    await scriptIn(browser, 'A', 'tap row.1');
    await scriptIn(browser, 'A', 'tap Buy');
    await scriptIn(browser, 'A', 'store purchased');
    const bought = await until(browser, stateIn('A', "s.alert && s.alert.message === 'Transaction successful!'"),
                               'tab A: the purchase to be done');
    check(bought.record.totalAmount > lobby.record.totalAmount && bought.record.storeTransactions.length === 1,
          `tab A: the purchase is credited and noted (${bought.record.totalAmount})`);
    await scriptIn(browser, 'A', 'answer 1');

    // Tab B opens beside it: the screen says the game is open elsewhere; B's game does not start.
    await browser.run("window.slotsTabB = window.open(location.href, 'slots-tab-b'); return true;");
    const elsewhere = await until(browser, screenIn('B'), 'tab B: the open-elsewhere screen');
    check(elsewhere.state === 'elsewhere' && /open in another tab/.test(elsewhere.text) && /Play here/.test(elsewhere.text),
          `tab B: the screen says the game is open elsewhere (${elsewhere.text})`);
    await pause(2000);
    check(!(await browser.run(inTab('B', 'return !!(w.Module && w.Module.calledRun);'))), 'tab B: its game waits');
    // A waiting tab asked to write back (as page.js does when it is hidden) writes nothing: its folder
    // was never read in, and its copy would delete the stored record.
    await browser.run(inTab('B', 'w.Module.slotsPersist(); return true;'));
    await pause(1000);
    const stored = await browser.runAsync(`const done = arguments[arguments.length - 1];
      const open = indexedDB.open('/data');
      open.onsuccess = () => {
        const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/gamesettings.json');
        get.onsuccess = () => { done(!!get.result); open.result.close(); };
        get.onerror = () => done(false);
      };
      open.onerror = () => done(false);`);
    check(stored === true, 'a waiting tab leaves the stored record where it is');

    // "Play here" in B: A saves, stops and says so; B starts from A's record and plays a spin.
    await pressPlayHere(browser, 'B');
    const moved = await until(browser, screenIn('A'), 'tab A: the moved screen');
    check(moved.state === 'moved', `tab A: says the game moved (${moved.text})`);
    const inB = await until(browser, stateIn('B', "s.scene === 'SceneMenu'"), 'tab B: its game', 60000);
    check(inB.record.totalAmount === bought.record.totalAmount && inB.record.storeTransactions.length === 1,
          `tab B: starts with A's purchase (${inB.record.totalAmount})`);
    check(!(await browser.run(screenIn('B'))), 'tab B: no screen over its game');
    const spun = await spinOnce(browser, 'B');
    await until(browser, inTab('B', 'return !w.Module.slotsPersistBusy();'), 'tab B: the spin to reach storage');

    // A takes the game back (its page starts afresh): B saves, stops and says so. Once B is closed,
    // A is the tab in front again and runs its frames.
    await pressPlayHere(browser, 'A');
    const movedB = await until(browser, `const b = window.open('', 'slots-tab-b'); window.slotsTabB = b;
      const e = b.document.getElementById('one-tab');
      return e && e.style.display !== 'none' ? e.dataset.state : null;`, 'tab B: the moved screen');
    check(movedB === 'moved', 'tab B: says the game moved');
    await until(browser, 'return !!(window.Module && Module.slotsStorage && Module.calledRun);', 'tab A: its game');
    await browser.run('window.slotsTabB.close(); return true;');
    // Everything both tabs did is there.
    const back = await until(browser, stateIn('A', "s.scene === 'SceneMenu'"), 'tab A: the game back', 60000);
    check(back.record.totalAmount === spun.record.totalAmount && back.record.totalSpinTimes.Total === 1 &&
          back.record.storeTransactions.length === 1,
          `tab A: the purchase and B's spin are both kept (${back.record.totalAmount}, was ${spun.record.totalAmount})`);
    const files = await browser.run("return Module.FS.readdir('/data');");
    for (const name of ['gamesettings.json', 'sandboxstore.json', 'analytics.jsonl']) {
      check(files.includes(name), `the documents keep ${name} (${files})`);
    }
  } finally {
    await browser.close();
    site.close();
  }
}

report('one tab test', main);
