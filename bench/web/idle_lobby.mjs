// The idle lobby (its snow falling) in Debian's Chromium, headless, WebGL on SwiftShader: the CPU of
// the browser's GPU and renderer processes and the frames drawn a second, for builds side by side,
// at 844 x 390 DPR 3 and 1920 x 1080, the median of 3 runs (rounds interleaved, so a change in the
// machine's load falls on every build alike). Run through bench/web/idle-lobby.sh, or:
//   node idle_lobby.mjs WORK_DIR NAME=SITE_DIR[,ATTRIBUTE=VALUE...] ... [--floor]
// An ATTRIBUTE is a WebGL context attribute the page's context is made with besides its own (say
// desynchronized=true), to weigh what the browser offers on the same build. --floor adds the bare
// canvas of bench/web/floor/: what any picture changing at 30 frames a second costs the browser.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveFolder, serveSite, startBrowser } from '../../tests/web/webdriver.mjs';
import { browserCpu } from './browser_cpu.mjs';

const [workDir, ...buildArgs] = process.argv.slice(2);
fs.mkdirSync(workDir, { recursive: true });
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const kRuns = Number(process.env.SLOTS_BENCH_RUNS || 3), kSettleMs = 3000, kSeconds = 10;
const kSizes = [[844, 390, 3], [1920, 1080, 1]];

const floor = buildArgs.includes('--floor');
const builds = buildArgs.filter((arg) => arg !== '--floor').map((arg) => {
  const [name, rest] = arg.split(/=(.*)/s);
  const [site, ...pairs] = rest.split(',');
  const attributes = Object.fromEntries(pairs.map((p) => {
    const [k, v] = p.split('=');
    return [k, v === undefined ? true : JSON.parse(v)];
  }));
  return { name, site: path.resolve(site), attributes };
});
if (floor) {
  builds.push({ name: 'bare canvas (the floor)', site: path.join(path.dirname(fileURLToPath(import.meta.url)), 'floor'),
                attributes: {}, bare: true });
}
if (builds.length === 0) throw new Error('usage: node idle_lobby.mjs WORK_DIR NAME=SITE_DIR[,ATTRIBUTE=VALUE...] ...');

// Put into every page before its own scripts: the extra attributes on every WebGL context made.
const withAttributes = (extra) => `(function (extra) {
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, attributes) {
    if (kind === 'webgl' || kind === 'webgl2') attributes = Object.assign({}, attributes, extra);
    return get.call(this, kind, attributes);
  };
})(${JSON.stringify(extra)});`;

const kInLobby = `const done = arguments[arguments.length - 1];
  const look = () => {
    if (window.Module && Module.calledRun) {
      const r = Module.slotsScript('state');
      if (r.code === 0 && JSON.parse(r.out).scene === 'SceneMenu') return done(true);
    }
    setTimeout(look, 50);
  };
  look();`;

// One run: the lobby opened afresh, left to settle, then kSeconds of its CPU and frames.
async function measure(build, url, [width, height, pixelRatio]) {
  const browser = await startBrowser({ width, height, pixelRatio, mobile: width < 1000,
                                       userDataDir: fs.mkdtempSync(path.join(workDir, 'profile-')) });
  try {
    if (Object.keys(build.attributes).length > 0) {
      await browser.devtools('Page.addScriptToEvaluateOnNewDocument', { source: withAttributes(build.attributes) });
    }
    await browser.go(url);
    await browser.runAsync(kInLobby);
    await pause(kSettleMs);
    const frames = 'return [performance.now(), Module.slotsFrames.drawn, Module.ctx.getContextAttributes()]';
    const [t0, drawn0, attributes] = await browser.run(frames);
    const before = browserCpu(browser.driverPid);
    await pause(kSeconds * 1000);
    const after = browserCpu(browser.driverPid);
    const [t1, drawn1] = await browser.run(frames);
    const seconds = (t1 - t0) / 1000;
    const threads = Object.fromEntries(Object.entries(after.gpuThreads).map(
      ([name, s]) => [name, (100 * (s - (before.gpuThreads[name] || 0))) / seconds]));
    const gpuSeconds = after.gpu - before.gpu;
    return { gpu: (100 * gpuSeconds) / seconds, renderer: (100 * (after.renderer - before.renderer)) / seconds,
             fps: (drawn1 - drawn0) / seconds, msPerFrame: (1000 * gpuSeconds) / Math.max(1, drawn1 - drawn0),
             preserve: attributes.preserveDrawingBuffer, threads };
  } finally {
    await browser.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const servers = [];
for (const build of builds) servers.push(await (build.bare ? serveFolder(build.site) : serveSite(build.site)));
const load = () => os.loadavg().map((l) => l.toFixed(2)).join(' ');
console.log(`machine: ${os.cpus()[0].model}, ${os.cpus().length} cores; load at the start ${load()}`);
const results = new Map();
try {
  for (let run = 0; run < kRuns; ++run) {
    for (const size of kSizes) {
      for (const [i, build] of builds.entries()) {
        const r = await measure(build, servers[i].url, size);
        const key = `${build.name} ${size.join('x')}`;
        if (!results.has(key)) results.set(key, []);
        results.get(key).push(r);
      }
    }
  }
} finally {
  for (const server of servers) await server.close();
}
console.log(`load at the end ${load()}`);
for (const [width, height, pixelRatio] of kSizes) {
  console.log(`\nidle lobby with its snow, ${width} x ${height} DPR ${pixelRatio}, median of ${kRuns} ` +
              `(% of a core over ${kSeconds} s; each run's figure in brackets; a loaded machine drops ` +
              'frames, so the GPU process\'s CPU a frame drawn compares builds best):');
  for (const build of builds) {
    const runs = results.get(`${build.name} ${[width, height, pixelRatio].join('x')}`);
    const column = (k, digits) => `${median(runs.map((r) => r[k])).toFixed(digits)} ` +
                                  `[${runs.map((r) => r[k].toFixed(digits)).join(' ')}]`;
    console.log(`  ${build.name.padEnd(28)} GPU ${column('gpu', 1).padEnd(24)} renderer ${column('renderer', 1).padEnd(22)} ` +
                `fps ${column('fps', 1).padEnd(22)} GPU ms a frame ${column('msPerFrame', 1).padEnd(22)} ` +
                `kept drawing buffer: ${runs[0].preserve}`);
    // Where the GPU process's time goes: its busiest threads, the mean of the runs.
    const names = [...new Set(runs.flatMap((r) => Object.keys(r.threads)))];
    const mean = (name) => runs.reduce((t, r) => t + (r.threads[name] || 0), 0) / runs.length;
    const busiest = names.map((n) => [n, mean(n)]).filter(([, v]) => v >= 0.5).sort((a, b) => b[1] - a[1]).slice(0, 6);
    console.log(`  ${''.padEnd(28)} GPU threads: ${busiest.map(([n, v]) => `${n} ${v.toFixed(1)}`).join(', ')}`);
  }
}
