// The browser build in Debian's Chromium, headless, at a phone's landscape screen with touch:
//   node browser_test.mjs SITE_DIR NATIVE_SLOTS WORK_DIR
// served through nginx as scripts/web.sh serves it, under Chromium's own autoplay policy: loading
// page, sound from the first tap, lobby, a carousel drag, Canyon, one spin that changes the balance,
// a reload that keeps the record, the offline copy, no page errors, and the lobby's picture against
// the native headless one drawn from the same (browser's) pictures. The lobby's package is held back
// while the loading page shows and the boards' shared one until the lobby has been played, so a file
// read before its package came would show as a page error;
// Deer's is never served, and offline its tile says there is no connection.
// Ends with "browser test: N checks passed" or "browser test: FAILED ...".
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { readPng, serveSite, startBrowser } from './webdriver.mjs';
import { check, pause, report, spinStarted, until } from './checks.mjs';

const [siteDir, nativeSlots, workDir] = process.argv.slice(2);
// The asset root with the pictures as the browser gets them, made beside the site.
const browserAssets = path.join(siteDir, '..', 'pack', 'root');
const kWidth = 844, kHeight = 390;
const kState = `if (!window.Module || !Module.calledRun) return null;
  const r = Module.slotsScript('state');
  return r.code === 0 ? JSON.parse(r.out) : null;`;
const state = (browser) => browser.run(kState);
const script = async (browser, text) => {
  const r = await browser.run('return Module.slotsScript(arguments[0])', [text]);
  check(r.code === 0, `script '${text}' failed: ${r.err}`);
  return r;
};
const sceneIs = (name) => `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
  `if (r.code !== 0) return null; const s = JSON.parse(r.out); return s.scene === '${name}' ? s : null;`)}`;

// Over the columns [x0, x1): the share of pixels whose colour differs by more than 48 in a channel,
// and the mean difference.
function compare(a, b, x0, x1) {
  check(a.width === b.width && a.height === b.height, `picture sizes ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let far = 0, total = 0;
  for (let y = 0; y < a.height; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * a.width + x) * 4;
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(a.rgba[i + k] - b.rgba[i + k]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) ++far;
    }
  }
  const pixels = a.height * (x1 - x0);
  return { far: far / pixels, mean: total / (3 * pixels) };
}

// Takes a package (with its compressed copies) off the served folder, or puts it back.
function withhold(served, file, away) {
  for (const name of [file, `${file}.br`, `${file}.gz`]) {
    const there = path.join(served, name), hidden = path.join(served, `${name}.away`);
    if (away && fs.existsSync(there)) fs.renameSync(there, hidden);
    if (!away && fs.existsSync(hidden)) fs.renameSync(hidden, there);
  }
}

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const served = path.join(workDir, 'site');
  fs.rmSync(served, { recursive: true, force: true });
  fs.cpSync(siteDir, served, { recursive: true });
  const packages = JSON.parse(/<script id="build" type="application\/json">([^<]*)<\/script>/
    .exec(fs.readFileSync(path.join(served, 'index.html'), 'utf8'))[1]).packages;
  withhold(served, packages.lobby.file, true);
  withhold(served, packages.boards.file, true);
  withhold(served, packages.deer.file, true);
  withhold(served, packages.lobbysounds.file, true);
  const site = await serveSite(served);
  const browser = await startBrowser({ width: kWidth, height: kHeight, userDataDir: profile });
  try {
    await browser.go(site.url);
    // The loading page: the title, the bar, and the game's files still arriving or just in.
    const page = await browser.run(`return { title: document.title,
      loading: getComputedStyle(document.getElementById('loading')).display,
      phase: document.body.dataset.phase, manifest: !!document.querySelector('link[rel=manifest]'),
      icon: !!document.querySelector('link[rel=icon]'), touch: navigator.maxTouchPoints }`);
    check(page.title === 'Slots Canyon Casino', `the title is '${page.title}'`);
    check(page.manifest && page.icon, 'the page names its manifest and icon');
    check(page.touch > 0, 'the browser takes touches');
    check(page.phase === 'loading' && page.loading !== 'none', `the loading page shows (${page.phase})`);

    // Sound: held back by the browser until a gesture, running after one tap (on the game's loading
    // page, where a tap does nothing else).
    const kSound = 'return window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null';
    check(await until(browser, kSound, 'the game to open its sound') === 'suspended',
          'before any gesture the browser holds the sound back');
    await browser.touch([[kWidth / 2, kHeight - 40], [kWidth / 2, kHeight - 40, 30]]);
    check(await until(browser, `const s = (function () { ${kSound} })(); return s === 'running' ? s : null;`,
                      'the sound to start after one tap', 5000) === 'running', 'one tap starts the sound');

    // The lobby's package held back: the game's loading page waits for it past its 3 s, having read
    // only its own package, and goes on once it comes.
    await until(browser, sceneIs('SceneLoadingPage'), 'the game\'s loading page');
    await pause(3500);
    check(await browser.run(sceneIs('SceneLoadingPage')), 'the loading page waits for the lobby\'s package');
    const waiting = await browser.run('return window.slotsErrors');
    check(waiting.length === 0, `the loading page read only its own package: ${waiting.join('; ')}`);
    withhold(served, packages.lobby.file, false);

    const lobby = await until(browser, sceneIs('SceneMenu'), 'the lobby');
    check(await browser.run("return getComputedStyle(document.getElementById('loading')).display === 'none'"),
          'the loading page is gone in the lobby');
    const canvas = await browser.run(`const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight]`);
    check(canvas.join() === [kWidth, kHeight, kWidth, kHeight].join(), `the canvas fills the screen (${canvas})`);
    check(await browser.run("return getComputedStyle(document.getElementById('turn')).display === 'none'"),
          'no turn-your-phone picture in landscape');
    check(lobby.record.totalAmount === 300000, 'a fresh record');
    // The lobby's sounds held back: the lobby shows and plays without its music, which starts once
    // their package comes in (the page asks again for it).
    const music = (s) => s.audio.channels.some((c) => c.file.includes('menubackground'));
    check(!music(await state(browser)), 'the lobby shows before its music has come');

    // The lobby as the native game draws it at the same screen size, from the same fresh record.
    const shotScript = path.join(workDir, 'shot.txt');
    const nativeShot = path.join(workDir, 'native-lobby.png');
    fs.writeFileSync(shotScript, `wait 3300\nshot ${nativeShot}\n`);
    execFileSync(nativeSlots, ['--headless', '--seed', '1', '--size', `${kWidth}x${kHeight}`, '--assets', browserAssets, '--data-dir',
                               fs.mkdtempSync(path.join(workDir, 'native-')), '--script', shotScript]);
    const webShot = await browser.screenshot();
    fs.writeFileSync(path.join(workDir, 'web-lobby.png'), webShot);
    // The cross-promotion tiles at either edge are drawn at random: the three worlds between them.
    const difference = compare(readPng(webShot), readPng(fs.readFileSync(nativeShot)), 70, 720);
    console.log(`lobby picture: ${(100 * difference.far).toFixed(2)} % of pixels differ, mean ${difference.mean.toFixed(2)}`);
    // The sparkles move: a few % of the pixels differ in a good run; a blank, shifted or wrongly
    // scaled picture differs in most.
    check(difference.far < 0.12 && difference.mean < 10, 'the lobby looks as the native game draws it');

    // A finger drags the carousel across the middle of the screen.
    await browser.touch([[kWidth / 2, kHeight / 2], [kWidth / 2 + 20, kHeight / 2, 50],
                         [kWidth / 2 + 200, kHeight / 2, 300]]);
    await pause(300);
    const dragged = await state(browser);
    // The row's start is a short way to the right of where the lobby opens: the drag carries it there.
    check(dragged.lobby.startOffset < 0 && dragged.lobby.carouselOffset > dragged.lobby.startOffset / 2,
          `the carousel follows the finger to the row's start (${dragged.lobby.carouselOffset} from ${dragged.lobby.startOffset})`);

    // The lobby has been played without the boards' shared package: what it read was all in its own.
    const early = await browser.run('return window.slotsErrors');
    check(early.length === 0, `the loading page and the lobby read only the lobby's package: ${early.join('; ')}`);
    withhold(served, packages.boards.file, false);
    withhold(served, packages.lobbysounds.file, false);
    await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      "return r.code === 0 && JSON.parse(r.out).audio.channels.some((c) => c.file.includes('menubackground'));")}`,
                'the lobby\'s music once its package is in', 15000);
    check(true, 'the lobby\'s music starts once its package is in');

    await script(browser, 'tap SceneBoardCanyon');
    const board = await until(browser, sceneIs('SceneBoardCanyon'), 'the Canyon board');
    check(board.board && board.board.name === 'SceneBoardCanyon', 'the Canyon board is shown');
    const before = board.record.totalAmount;
    await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      'const s = JSON.parse(r.out); return s.board && s.board.buttonsEnabled.Spin;')}`, 'the Spin button');
    // The board takes touches once its entry is over; a tap before that is ignored, as on a phone.
    for (let tries = 0; ; ++tries) {
      await browser.run("return Module.slotsScript('tap Spin');");  // on turning reels it finds Stop
      // Tap again only once this tap has plainly been ignored: a second tap after a slow frame
      // would start a second spin.
      if (await spinStarted(() => state(browser), 0)) break;
      check(tries < 20, 'a tap on Spin starts a spin');
    }
    const settled = await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      `const s = JSON.parse(r.out);
       return s.board && !s.board.spinning && s.record.totalSpinTimes.Total === 1 && !s.record.unsettledSpin &&
              !s.record.countingUp ? s : null;`)}`, 'the spin to settle', 60000);
    // The balance moves by the win less the bet: unchanged only when the spin won its bet back.
    const bet = 50 * settled.record.lineMultiplier;
    check(settled.record.totalAmount === before - bet + settled.board.lastWin,
          `the spin took its bet and paid its win (${before} -> ${settled.record.totalAmount}, ` +
          `bet ${bet}, won ${settled.board.lastWin})`);

    // The history shows the browser's own local time, not UTC: in a zone far from it, the totals'
    // clock is the one the page's Date gives for the spin.
    await browser.devtools('Emulation.setTimezoneOverride', { timezoneId: 'Asia/Kolkata' });
    await script(browser, 'scene SceneHistory');
    const listed = await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      'const s = JSON.parse(r.out); return s.history.shown && s.history.rows.length === 1 ? s : null;')}`,
                               'the spin history');
    const clocks = await browser.run(`const d = new Date(arguments[0] * 1000);
      const two = (n) => String(n).padStart(2, '0');
      return [two(d.getHours()) + ':' + two(d.getMinutes()), two(d.getUTCHours()) + ':' + two(d.getUTCMinutes())];`,
                                     [listed.history.rows[0].time]);
    check(clocks[0] !== clocks[1] && listed.history.totalsText.includes(` \u00b7 ${clocks[0]} \u00b7 `),
          `the history's times are the browser's local time (${listed.history.totalsText}; local ${clocks[0]})`);
    await browser.devtools('Emulation.setTimezoneOverride', { timezoneId: '' });

    // Once the last save has reached the browser's storage, a reload keeps it.
    await until(browser, 'return !Module.slotsPersistBusy()', 'the save to reach storage');
    await browser.reload();
    const again = await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      'return r.code === 0 ? JSON.parse(r.out) : null;')}`, 'the game after the reload');
    check(again.record.totalAmount === settled.record.totalAmount,
          `the balance survives a reload (${again.record.totalAmount}, was ${settled.record.totalAmount})`);
    check(again.record.totalSpinTimes.Total === 1, 'the spin count survives a reload');

    // A reload in the middle of a spin that won coins: the next start pays what the spin still owed,
    // once, and says so (a spin that won nothing owes only its score, and the start says nothing).
    await until(browser, sceneIs('SceneMenu'), 'the lobby after the reload');
    await script(browser, 'tap SceneBoardCanyon');
    await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      'const s = JSON.parse(r.out); return s.board && s.board.buttonsEnabled.Spin;')}`, 'Canyon again');
    let owing = null;
    for (let tries = 0; !owing; ++tries) {
      await browser.run("return Module.slotsScript('tap Spin');");  // on turning reels it finds Stop
      owing = await until(browser, `${kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
        `const s = JSON.parse(r.out); const u = s.record.unsettledSpin;
        return u && u.coins + (u.countingUp || 0) > 0 && !Module.slotsPersistBusy() ? s : null;`)}`,
        'a winning spin under way', 2000).catch(() => null);
      check(owing || tries < 40, 'a spin that wins starts');
    }
    await browser.reload();
    const paid = await until(browser, kState, 'the game after a reload mid-spin');
    check(!paid.record.unsettledSpin && paid.record.totalSpinTimes.Total === owing.record.totalSpinTimes.Total,
          'after a reload mid-spin the spin is settled and counted once');
    check(paid.record.totalAmount >= owing.record.totalAmount, 'the interrupted spin took nothing back');
    const paidLine = (await browser.run('return window.slotsLog')).find((l) => /was interrupted; paid the/.test(l));
    check(paidLine !== undefined, 'the start names the interrupted spin it paid');

    // Installed for offline play: the service worker keeps every file, and with the server gone the
    // game still starts, on the same record.
    await until(browser, 'return navigator.serviceWorker && navigator.serviceWorker.controller !== null',
                'the service worker to take the page');
    const cached = await browser.runAsync(`const done = arguments[arguments.length - 1];
      caches.keys().then((keys) => Promise.all(keys.map((k) => caches.open(k).then((c) => c.keys()))))
        .then((lists) => done(lists.flat().map((r) => new URL(r.url).pathname)));`);
    const build = JSON.parse(await browser.run("return document.getElementById('build').textContent"));
    for (const file of ['index.html', build.js, build.wasm, build.packages.start.file, build.packages.lobby.file,
                        build.packages.lobbysounds.file, build.packages.boards.file,
                        build.packages.canyon.file]) {
      check(cached.includes(`/${file}`), `the offline copy holds ${file}`);
    }
    // The server gone and, in its place, a network that takes the connection and never answers (a
    // phone on a dead mobile link): the worker gives up on it after a few seconds and starts the
    // game from its copy.
    await site.close();
    const stalled = [];
    const stall = net.createServer((socket) => stalled.push(socket));
    stall.listen(Number(new URL(site.url).port), '127.0.0.1');
    await once(stall, 'listening');
    try {
      const asked = Date.now();
      await browser.reload();
      const offline = await until(browser, sceneIs('SceneMenu'), 'the lobby without a network');
      const seconds = (Date.now() - asked) / 1000;
      // 4 s for the network, the game's loading page's 3 s, and room for a loaded machine.
      check(seconds < 15, `the lobby without a network comes within seconds (${seconds.toFixed(1)} s)`);
      check(offline.record.totalSpinTimes.Total === paid.record.totalSpinTimes.Total &&
            offline.record.totalAmount === paid.record.totalAmount,
            'offline, the record is the same');

      // Deer was never fetched online: its tile says there is no connection, and the lobby answers
      // again (Canyon, kept from the online visit, opens).
      await script(browser, 'tap SceneBoardDeer');
      const refused = await until(browser, kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
        'const s = JSON.parse(r.out); return s.alert ? s : null;'), 'the Deer tile to give up offline', 20000);
      check(refused.alert.title === 'No Connection' && refused.scene === 'SceneMenu',
            `offline, a board never fetched says so (${JSON.stringify(refused.alert)} in ${refused.scene})`);
      await script(browser, 'answer 1');
      await until(browser, kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
        'return JSON.parse(r.out).alert ? null : true;'), 'the alert to close', 5000);
      await script(browser, 'tap SceneBoardCanyon');
      await until(browser, sceneIs('SceneBoardCanyon'), 'Canyon offline after the alert', 20000);
    } finally {
      stalled.forEach((socket) => socket.destroy());
      stall.close();
    }

    // Calm mode follows the browser's wish for less motion until the player chooses: a celebration
    // opened while the page asks for it sets off none of its bursts, and one opened after it no
    // longer asks does.
    const motion = (value) => browser.devtools('Emulation.setEmulatedMedia',
                                               { features: [{ name: 'prefers-reduced-motion', value }] });
    const megaWin = (bursting) => kState.replace('return r.code === 0 ? JSON.parse(r.out) : null;',
      `const s = JSON.parse(r.out); const o = s.overlayState;
       return o && o.scene === 'SceneBonusMegaWin' && (o.burstsStarted > 0) === ${bursting} ? s : null;`);
    await motion('reduce');
    await script(browser, 'overlay SceneBonusMegaWin');
    const calm = await until(browser, megaWin(false), 'a celebration without bursts', 5000);
    check(calm.record.calmMode === undefined, 'the browser\'s wish is not saved as a choice');
    await pause(500);
    check((await state(browser)).overlayState.burstsStarted === 0, 'with less motion asked for, no burst goes off');
    await motion('no-preference');
    await script(browser, 'overlay SceneBonusMegaWin');
    await until(browser, megaWin(true), 'a celebration with its bursts', 5000);

    const errors = await browser.run('return window.slotsErrors');
    check(errors.length === 0, `no page errors: ${errors.join('; ')}`);
    const log = await browser.run('return window.slotsLog');
    check(!log.some((line) => /cannot|could not|error/i.test(line)), `the game reported no trouble: ${log.join(' | ')}`);
  } catch (error) {
    // What the game showed when it went wrong, for the report.
    try {
      fs.writeFileSync(path.join(workDir, 'last-state.json'), JSON.stringify(await state(browser), null, 1));
      fs.writeFileSync(path.join(workDir, 'last-screen.png'), await browser.screenshot());
    } catch (ignored) { /* the browser is gone */ }
    throw error;
  } finally {
    await browser.close();
    await site.close();
  }
}

// Held upright, a phone with a dense screen: the turn-your-phone picture covers the game, whose
// canvas still has the screen's real pixels.
async function portrait() {
  const site = await serveSite(siteDir);
  const browser = await startBrowser({ width: kHeight, height: kWidth, pixelRatio: 3,
                                       userDataDir: fs.mkdtempSync(path.join(workDir, 'profile-')) });
  try {
    await browser.go(site.url);
    await until(browser, 'return !!(window.Module && Module.calledRun)', 'the game upright');
    const look = await browser.run(`const c = document.getElementById('canvas');
      const turn = document.getElementById('turn'); const box = turn.getBoundingClientRect();
      return { turn: getComputedStyle(turn).display, covers: box.width >= innerWidth && box.height >= innerHeight,
               canvas: [c.width, c.height] }`);
    check(look.turn !== 'none' && look.covers, 'upright, the turn-your-phone picture covers the screen');
    check(look.canvas.join() === [kHeight * 3, kWidth * 3].join(), `the canvas has the screen's pixels (${look.canvas})`);
  } finally {
    await browser.close();
    await site.close();
  }
}

report('browser test', () => main().then(portrait));
