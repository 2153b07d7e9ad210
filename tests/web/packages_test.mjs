// What a visit fetches, in headless Chromium at a phone's screen, the site served through nginx:
//   node packages_test.mjs SITE_DIR NATIVE_ROOT WORK_DIR
// a cold visit fetches no board's package before the lobby and at most 3 MiB on the wire; entering a
// board fetches its package once; after a new build is put in place, a reload runs the new build's
// files only, and the service worker keeps no cache of the old build and none but its own goes.
// Ends with "packages test: N checks passed" or "packages test: FAILED ...".
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serveSite, startBrowser } from './webdriver.mjs';
import { check, pause, report, until } from './checks.mjs';

const [siteDir, nativeRoot, workDir] = process.argv.slice(2).map((p) => path.resolve(p));
const kWidth = 844, kHeight = 390;
const kBudget = 3 * 1024 * 1024;
const repo = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const kScene = `if (!window.Module || !Module.calledRun) return null;
  const r = Module.slotsScript('state'); return r.code === 0 ? JSON.parse(r.out).scene : null;`;
const sceneIs = (name) => `const scene = (function () { ${kScene} })(); return scene === '${name}';`;
// The page's fetches so far: [file name, bytes on the wire, start ms].
const kFetched = `return performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
  .map((e) => [new URL(e.name).pathname.slice(1) || 'index.html', e.transferSize, e.startTime]);`;
// The boards' own packages (the loading page's and the lobby's come first, the boards' shared one with
// the boards').
const boardKeys = (build) => Object.keys(build.packages).filter((k) => !['start', 'lobby', 'lobbysounds', 'boards'].includes(k));

// The same game as a new build: another page script, so new names for it and a new index.html.
function nextBuild(into) {
  const page = path.join(workDir, 'next-page');
  fs.rmSync(page, { recursive: true, force: true });
  fs.cpSync(path.join(repo, 'web'), page, { recursive: true });
  fs.appendFileSync(path.join(page, 'page.js'), "window.slotsBuildMark = 'next';\n");
  const work = path.join(workDir, 'next-pack');
  fs.mkdirSync(work, { recursive: true });
  if (!fs.existsSync(path.join(work, 'cache'))) {
    fs.symlinkSync(path.resolve(siteDir, '..', 'pack', 'cache'), path.join(work, 'cache'));
  }
  execFileSync('python3', [path.join(page, 'pack_site.py'), '--game', path.resolve(siteDir, '..', 'game'),
                           '--node-game', path.resolve(siteDir, '..', 'bin', 'slots-node.js'),
                           '--assets', nativeRoot, '--page', page, '--out', into, '--work', work]);
}

async function main() {
  fs.rmSync(workDir, { recursive: true, force: true });
  fs.mkdirSync(workDir, { recursive: true });
  const first = path.join(workDir, 'build-1');
  const second = path.join(workDir, 'build-2');
  fs.cpSync(siteDir, first, { recursive: true });
  nextBuild(second);
  const live = path.join(workDir, 'live');
  fs.symlinkSync(first, live);

  const site = await serveSite(live);
  const browser = await startBrowser({ width: kWidth, height: kHeight, userDataDir: path.join(workDir, 'profile') });
  try {
    await browser.go(site.url);
    const build = JSON.parse(await browser.run("return document.getElementById('build').textContent"));
    const boards = boardKeys(build);
    check(boards.length >= 3, `a package per board (${boards})`);
    check(!!build.packages.start && !!build.packages.lobby && !!build.packages.boards,
          'a package for the loading page, one for the lobby and one the boards share');
    // Fetched after the lobby shows: each board's package, the one they share and the lobby's sounds.
    const late = [...boards, 'lobbysounds'];
    const boardFiles = [...late, 'boards'].map((k) => build.packages[k].file);

    // Up to the lobby: the game's loading page runs, and no board's package is asked for while it
    // shows, to its last frame.
    await until(browser, sceneIs('SceneLoadingPage'), 'the game\'s loading page');
    let looks = 0;
    const asked = [];
    for (const end = Date.now() + 30000; ; await pause(20)) {
      const look = await browser.run(`const scene = (function () { ${kScene} })();
        return { scene, states: ${JSON.stringify(late)}.map((k) => Module.slotsPackages.state(k)) };`);
      if (look.scene === 'SceneMenu') break;
      if (Date.now() > end) throw new Error('timed out waiting for the lobby');
      if (look.scene !== 'SceneLoadingPage') continue;
      if (!look.states.every((state) => state === 0)) asked.push(look.states);
      ++looks;
    }
    check(looks > 10, `the loading page was watched to its end (${looks} looks)`);
    check(asked.length === 0, `no board package nor the lobby's sounds asked for before the lobby (${asked[0]})`);
    const beforeLobby = (await browser.run(kFetched)).filter(([file]) => !boardFiles.includes(file));
    const wire = beforeLobby.reduce((sum, [, bytes]) => sum + bytes, 0);
    console.log(`before the lobby: ${(wire / 1048576).toFixed(2)} MiB on the wire in ${beforeLobby.length} files`);
    check(wire <= kBudget, `at most 3 MiB before the lobby (${wire} bytes)`);

    // The lobby fetches the boards in the background; entering one waits for it if need be.
    await browser.run("Module.slotsScript('tap SceneBoardCanyon')");
    await until(browser, sceneIs('SceneBoardCanyon'), 'the Canyon board', 60000);
    await until(browser, `return ${JSON.stringify(boards)}.every((k) => Module.slotsPackages.state(k) === 2)`,
                'every board package', 60000);
    const fetched = await browser.run(kFetched);
    for (const file of boardFiles) {
      const times = fetched.filter(([name]) => name === file).length;
      check(times === 1, `${file} is fetched once (${times})`);
    }
    const errors = await browser.run('return window.slotsErrors');
    check(errors.length === 0, `no page errors: ${errors.join('; ')}`);

    // A cache of another app of the same origin, which the game's worker must leave alone.
    await until(browser, 'return navigator.serviceWorker.controller !== null', 'the service worker');
    await browser.runAsync(`const done = arguments[arguments.length - 1];
      caches.open('another-app').then((c) => c.put('/other', new Response('x'))).then(() => done(true));`);

    // A new build put in place: the next visit runs its files, not a mix with the old ones.
    const swap = path.join(workDir, 'live-next');
    fs.symlinkSync(second, swap);
    fs.renameSync(swap, live);
    const nextIndex = fs.readFileSync(path.join(second, 'index.html'), 'utf8');
    const named = [...nextIndex.matchAll(/(?:src|href)="([^"]+\.[0-9a-f]{16}\.[a-z]+)"/g)].map((m) => m[1]);
    named.push(JSON.parse(/<script id="build" type="application\/json">([^<]*)<\/script>/.exec(nextIndex)[1]).js);
    for (let visit = 1; visit <= 2; ++visit) {
      await browser.reload();
      await until(browser, 'return !!(window.Module && Module.calledRun)', 'the new build');
      const page = await browser.run(`return { mark: window.slotsBuildMark || null,
        names: [...document.querySelectorAll('script[src], link[href]')].map((e) => e.getAttribute('src') || e.getAttribute('href')) }`);
      check(page.mark === 'next', `visit ${visit} after the new build runs its page script (${page.mark})`);
      check(named.every((n) => page.names.includes(n)), `visit ${visit} names the new build's files`);
    }
    await until(browser, sceneIs('SceneMenu'), 'the lobby of the new build');
    const oldNames = fs.readdirSync(first).filter((f) => /\.[0-9a-f]{16}\.[a-z]+$/.test(f) && !fs.existsSync(path.join(second, f)));
    const fetchedNow = await browser.run(kFetched);
    check(!fetchedNow.some(([file]) => oldNames.includes(file)), 'none of the old build\'s own files is fetched');
    // The new build's worker takes over in the background; then only its cache is the game's.
    const cacheNames = `const done = arguments[arguments.length - 1]; caches.keys().then(done);`;
    let keys = [];
    for (const end = Date.now() + 30000; Date.now() < end; await pause(200)) {
      keys = await browser.runAsync(cacheNames);
      if (keys.filter((k) => k.startsWith('slots-canyon-casino-')).length === 1) break;
    }
    const ours = keys.filter((k) => k.startsWith('slots-canyon-casino-'));
    check(ours.length === 1, `one cache of the game's, the new build's (${ours})`);
    check(keys.includes('another-app'), `another app's cache stays (${keys})`);
    const worker = await browser.run('return navigator.serviceWorker.controller && navigator.serviceWorker.controller.scriptURL');
    check(!!worker, 'the page is under the game\'s worker');
  } catch (error) {
    try {
      fs.writeFileSync(path.join(workDir, 'last-screen.png'), await browser.screenshot());
    } catch (ignored) { /* the browser is gone */ }
    throw error;
  } finally {
    await browser.close();
    await site.close();
  }
}

report('packages test', main);
