// Figures of the browser build (run through bench/web/web-bench.sh):
//   node web_bench.mjs SITE_DIR NATIVE_SLOTS WORK_DIR
// - the size of every file as nginx sends it (raw, and on the wire: the brotli copy where there is
//   one), what a first visit fetches before the lobby, each board's package, and the README's table;
// - every converted picture and sound before and after (from the packing step's sizes.json);
// - a cold first visit at 844 x 390, DPR 3, over a link shaped by Chromium's own network emulation
//   (DevTools Network.emulateNetworkConditions: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips):
//   the time to the first lobby frame and the bytes fetched before it;
// - the idle lobby's and an idle board's cost in the browser's renderer and GPU processes (their CPU
//   time over 10 s);
// - frames per second and frame time on the Canyon board on auto spin at 844 x 390 (DPR 3) and
//   1920 x 1080, beside the native headless build.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { serveSite, startBrowser } from '../../tests/web/webdriver.mjs';
import { browserCpu } from './browser_cpu.mjs';

const [siteDir, nativeSlots, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(workDir, { recursive: true });
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const mib = (n) => `${(n / 1048576).toFixed(2)} MiB`;
const profile = () => fs.mkdtempSync(path.join(workDir, 'profile-'));

// Sizes as served: the raw file and what goes on the wire to a browser that takes brotli.
const build = JSON.parse(/<script id="build" type="application\/json">([^<]*)<\/script>/
  .exec(fs.readFileSync(path.join(siteDir, 'index.html'), 'utf8'))[1]);
const served = (file) => {
  const raw = fs.statSync(path.join(siteDir, file)).size;
  const br = path.join(siteDir, `${file}.br`);
  return [raw, fs.existsSync(br) ? fs.statSync(br).size : raw];
};
const files = fs.readdirSync(siteDir).filter((f) => !/\.(br|gz)$/.test(f)).sort();
// Fetched after the lobby shows: the lobby's sounds, the boards' shared package and each board's own.
const boardFiles = Object.entries(build.packages).filter(([k]) => k !== 'start' && k !== 'lobby').map(([k, v]) => [k, v.file]);
const lobbyFiles = files.filter((f) => !boardFiles.some(([, b]) => b === f) && !/^icon-512|^manifest|^sw\.js/.test(f));
console.log('size as served (raw / on the wire, brotli where it pays):');
for (const file of files) console.log(`  ${file.padEnd(34)} ${served(file).map(kib).join(' / ')}`);
const sum = (list) => list.map(served).reduce((a, b) => [a[0] + b[0], a[1] + b[1]], [0, 0]);
console.log(`  before the lobby (${lobbyFiles.length} files)`.padEnd(36) + sum(lobbyFiles).map(kib).join(' / '));
for (const [key, file] of boardFiles) console.log(`  after the lobby: ${key}`.padEnd(36) + served(file).map(kib).join(' / '));
console.log('  all'.padEnd(36) + sum(files).map(kib).join(' / '));

// The README's table.
const row = (what, sizes) => `| ${what} | ${sizes.map(kib).join(' | ')} |`;
const wasm = build.wasm, gameJs = files.find((f) => /^slots\..*\.js$/.test(f));
const page = lobbyFiles.filter((f) => f !== wasm && f !== gameJs && f !== build.packages.start.file &&
                                     f !== build.packages.lobby.file);
console.log('\nREADME table:\n| file | raw | on the wire |\n|---|---|---|');
console.log(row('`slots.HASH.wasm`', served(wasm)));
console.log(row('`slots.HASH.js`', served(gameJs)));
console.log(row('`start.HASH.pack` (what the loading page draws, font)', served(build.packages.start.file)));
console.log(row('`lobby.HASH.pack` (what the lobby and its menus draw)', served(build.packages.lobby.file)));
console.log(row('the page, its script and style, icon', sum(page)));
console.log(row('**before the lobby**', sum(lobbyFiles)));
for (const [key, file] of boardFiles) console.log(row(`\`${key}.HASH.pack\` (fetched after the lobby shows)`, served(file)));
console.log(row('all', sum(files)));

// Every converted file, before and after.
const sizes = JSON.parse(fs.readFileSync(path.join(siteDir, '..', 'pack', 'sizes.json'), 'utf8'));
for (const [title, test] of [['sounds (WAV -> Ogg Vorbis -q 3)', (f) => f.endsWith('.wav')],
                             ['pictures (PNG -> palette PNG, pngquant 65-95)', (f) => f.endsWith('.png')]]) {
  const list = sizes.files.filter(([f]) => test(f));
  console.log(`\n${title}:`);
  for (const [file, before, after] of list) console.log(`  ${file.padEnd(52)} ${kib(before)} -> ${kib(after)}`);
  const [a, b] = list.reduce((t, [, x, y]) => [t[0] + x, t[1] + y], [0, 0]);
  console.log(`  ${'all'.padEnd(52)} ${mib(a)} -> ${mib(b)}`);
}

// In the page: ms from navigation start to the first frame drawn in the lobby.
const kLobbyTime = `const done = arguments[arguments.length - 1];
  const look = () => {
    if (window.Module && Module.calledRun) {
      const r = Module.slotsScript('state');
      if (r.code === 0 && JSON.parse(r.out).scene === 'SceneMenu') {
        requestAnimationFrame(() => done(performance.now()));
        return;
      }
    }
    setTimeout(look, 10);
  };
  look();`;
const kBoardFiles = JSON.stringify(boardFiles.map(([, f]) => f));
const kWireBeforeLobby = `return performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
  .filter((e) => !${kBoardFiles}.includes(new URL(e.name).pathname.slice(1)))
  .reduce((s, e) => s + e.transferSize, 0);`;

const site = await serveSite(siteDir);
{
  const browser = await startBrowser({ width: 844, height: 390, pixelRatio: 3, userDataDir: profile() });
  try {
    await browser.devtools('Network.enable');
    await browser.devtools('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
    await browser.go(site.url);
    const cold = await browser.runAsync(kLobbyTime);
    const wire = await browser.run(kWireBeforeLobby);
    console.log(`\ncold first visit, 844 x 390 DPR 3, 1.6 Mbit/s down, 150 ms round trips: lobby after ` +
                `${(cold / 1000).toFixed(1)} s, ${mib(wire)} on the wire before it (the game's own loading page ` +
                'shows for 3 s of that)');
    await browser.devtools('Network.emulateNetworkConditions', {
      offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await pause(5000);  // the boards' packages and the service worker's copy
    await browser.reload();
    const warm = await browser.runAsync(kLobbyTime);
    console.log(`later visit (the service worker's copy): lobby after ${(warm / 1000).toFixed(1)} s`);
  } finally {
    await browser.close();
  }
}

async function enterLobby(browser) {
  await browser.go(site.url);
  await browser.runAsync(kLobbyTime);
}

async function enterCanyon(browser) {
  await browser.go(site.url);
  await browser.runAsync(kLobbyTime);
  await browser.run("Module.slotsScript('tap SceneBoardCanyon')");
  for (let i = 0; i < 100; ++i) {
    const s = JSON.parse((await browser.run("return Module.slotsScript('state')")).out);
    if (s.board && s.board.buttonsEnabled && s.board.buttonsEnabled.Spin) return;
    await pause(100);
  }
  throw new Error('the Canyon board did not open');
}

// The idle lobby (its snow falling) and the idle Canyon board: the browser's CPU while nothing but
// what moves by itself is drawn.
for (const [what, enter] of [['idle lobby with its snow', enterLobby], ['idle Canyon board', enterCanyon]]) {
  const browser = await startBrowser({ width: 844, height: 390, pixelRatio: 3, userDataDir: profile() });
  try {
    await enter(browser);
    await pause(3000);
    const seconds = 10;
    const before = browserCpu(browser.driverPid);
    const drawn = await browser.run('return Module.slotsFrames.drawn');
    await pause(seconds * 1000);
    const after = browserCpu(browser.driverPid);
    const drawnAfter = await browser.run('return Module.slotsFrames.drawn');
    const share = (k) => (100 * (after[k] - before[k])) / seconds;
    console.log(`${what}, 844 x 390 DPR 3: renderer ${share('renderer').toFixed(1)} % + GPU ` +
                `${share('gpu').toFixed(1)} % of a core = ${(share('renderer') + share('gpu')).toFixed(1)} % ` +
                `(${drawnAfter - drawn} frames drawn in ${seconds} s)`);
  } finally {
    await browser.close();
  }
}

for (const [width, height, pixelRatio] of [[844, 390, 3], [1920, 1080, 1]]) {
  const browser = await startBrowser({ width, height, pixelRatio, mobile: width < 1000, userDataDir: profile() });
  try {
    await enterCanyon(browser);
    await pause(1500);  // the board takes touches once its entry is over
    // Auto spin: a long press on Spin.
    await browser.run("Module.slotsScript('press Spin')");
    await pause(1200);
    await browser.run("Module.slotsScript('release Spin')");
    await pause(1000);
    const before = await browser.run('return [performance.now(), Module.slotsFrames.count, Module.slotsFrames.busyMs]');
    let spinningSamples = 0, samples = 0;
    for (let i = 0; i < 20; ++i) {
      await pause(250);
      const s = JSON.parse((await browser.run("return Module.slotsScript('state')")).out);
      samples++;
      if (s.board && s.board.spinning) spinningSamples++;
    }
    const after = await browser.run('return [performance.now(), Module.slotsFrames.count, Module.slotsFrames.busyMs]');
    const frames = after[1] - before[1];
    const fps = frames / ((after[0] - before[0]) / 1000);
    console.log(`web, Canyon on auto spin, ${width} x ${height} DPR ${pixelRatio}: ${fps.toFixed(1)} fps (the game's 30 ` +
                `a second), ${((after[2] - before[2]) / frames).toFixed(2)} ms a frame in the game's code ` +
                `(reels spinning in ${spinningSamples} of ${samples} samples)`);
  } finally {
    await browser.close();
  }
}
await site.close();

// The native game headless, the same board and auto spin: the game's update per frame (the headless
// driver draws only for a shot; bench/board's board_bench times the native software render).
for (const [width, height] of [[844, 390], [1920, 1080]]) {
  const script = path.join(workDir, 'native.txt');
  const virtualMs = 20000;
  fs.writeFileSync(script, `scene SceneBoardCanyon\nwait 500\npress Spin\nwait 1100\nrelease Spin\nwait ${virtualMs}\n`);
  const data = fs.mkdtempSync(path.join(workDir, 'native-'));
  const start = process.hrtime.bigint();
  execFileSync(nativeSlots, ['--headless', '--seed', '3', '--size', `${width}x${height}`, '--data-dir', data,
                             '--script', script]);
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  const frames = (virtualMs + 1600) / (1000 / 30);
  console.log(`native headless, Canyon on auto spin, ${width} x ${height}: ${(ms / frames).toFixed(2)} ms a frame ` +
              `(the update alone, start-up included; the window runs 30 fps)`);
}
