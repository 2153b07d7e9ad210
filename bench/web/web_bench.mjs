// Figures of the browser build (run through bench/web/web-bench.sh):
//   node web_bench.mjs SITE_DIR NATIVE_SLOTS WORK_DIR
// download sizes (raw, gzip, brotli as a server sends them), the time to the first lobby frame in
// headless Chromium on a cold and a warm cache, and frames per second and frame time on the Canyon
// board while the reels spin at 844 x 390 and 1920 x 1080, beside the native headless build.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serveFolder, startBrowser } from '../../tests/web/webdriver.mjs';

const [siteDir, nativeSlots, workDir] = process.argv.slice(2);
fs.mkdirSync(workDir, { recursive: true });
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

console.log('download size (raw / gzip -9 / brotli -q 11):');
let totals = [0, 0, 0];
for (const file of fs.readdirSync(siteDir).sort()) {
  const body = fs.readFileSync(path.join(siteDir, file));
  const sizes = [body.length, zlib.gzipSync(body, { level: 9 }).length,
                 zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length];
  totals = totals.map((t, i) => t + sizes[i]);
  console.log(`  ${file.padEnd(22)} ${sizes.map(kib).join(' / ')}`);
}
console.log(`  ${'total'.padEnd(22)} ${totals.map(kib).join(' / ')}`);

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

const site = await serveFolder(siteDir);
{
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const browser = await startBrowser({ width: 844, height: 390, userDataDir: profile });
  try {
    await browser.go(site.url);
    const cold = await browser.runAsync(kLobbyTime);
    await pause(2000);  // the service worker's copy
    await browser.reload();
    const warm = await browser.runAsync(kLobbyTime);
    console.log(`first lobby frame, 844 x 390: cold cache ${cold.toFixed(0)} ms, warm cache ${warm.toFixed(0)} ms` +
                ' (the game\'s own loading page shows for 3000 ms of these)');
  } finally {
    await browser.close();
  }
}

for (const [width, height] of [[844, 390], [1920, 1080]]) {
  const browser = await startBrowser({ width, height, mobile: width < 1000,
                                       userDataDir: fs.mkdtempSync(path.join(workDir, 'profile-')) });
  try {
    await browser.go(site.url);
    await browser.runAsync(kLobbyTime);
    await browser.run("Module.slotsScript('tap SceneBoardCanyon')");
    await pause(2500);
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
    console.log(`web, Canyon on auto spin, ${width} x ${height}: ${fps.toFixed(1)} fps (the game's 30 a second), ` +
                `${((after[2] - before[2]) / frames).toFixed(2)} ms a frame in the game's code (update and draw calls) ` +
                `(reels spinning in ${spinningSamples} of ${samples} samples)`);
  } finally {
    await browser.close();
  }
}
site.close();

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
