// The browser build's game is the native one: the same seed and script give the same state lines
// from the native headless driver and from the web build run under Node.
//   node same_game_test.mjs NATIVE_SLOTS SLOTS_NODE_JS ASSET_ROOT WORK_DIR
// The wall clock is the real time at start on both sides, so record keys holding wall-clock seconds
// are compared after the difference of the two starts is taken off.
// Where the two truly differ: a FIFO given as the script is refused natively, but under Node opening
// it blocks until a writer comes, so that case is not run here.
// Ends with "same game: N scripts agree" or "same game: FAILED ...".
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [nativeSlots, nodeSlots, assetRoot, workDir] = process.argv.slice(2);

const kScripts = {
  // Start-up, the lobby, a drag of the carousel, Canyon and two spins (the first shows the sweep).
  canyon: `wait 3100
state
press SceneBoardCanyon
move SceneBoardCanyon 6 0
move SceneBoardCanyon 120 0
release SceneBoardCanyon
wait 300
state
tap SceneBoardCanyon
wait 1500
state
tap Spin
wait 2000
state
wait 12000
state
tap Spin
wait 14000
state
`,
  // A Deer super spin, the boost panel and a bet change.
  deer: `scene SceneBoardDeer
wait 500
tap Spin
wait 7000
state
wait 8000
state
tap Boost
wait 600
state
tap PlusBet
wait 300
tap Spin
wait 9000
state
`,
  // Jungle with auto spin for a while: free spins, the mini game when it comes.
  jungle: `scene SceneBoardJungle
wait 500
press Spin
wait 1100
release Spin
wait 40000
state
tap spinAuto
wait 20000
state
`,
  // A script error stops both the same way.
  error: `wait 100
tap Nothing
state
`,
};

function run(command, args, script, name, side) {
  const data = path.join(workDir, `${name}-${side}`);
  fs.rmSync(data, { recursive: true, force: true });
  fs.mkdirSync(data, { recursive: true });
  const file = path.join(workDir, `${name}.txt`);
  fs.writeFileSync(file, script);
  const r = spawnSync(command, [...args, '--headless', '--seed', '11', '--data-dir', data, '--assets', assetRoot,
                                '--script', file],
                      { encoding: 'utf8', env: { ...process.env, NODE_PATH: '/usr/share/nodejs' },
                        maxBuffer: 64 * 1024 * 1024 });
  return { code: r.status, lines: r.stdout.split('\n').filter((l) => l !== '').map((l) => JSON.parse(l)),
           err: r.stderr };
}

// Wall-clock seconds (this century) in the record, moved by shift.
function unshift(value, shift) {
  if (typeof value === 'number' && value > 1.5e9 && value < 4.1e9) return value - shift;
  if (Array.isArray(value)) return value.map((v) => unshift(v, shift));
  if (value && typeof value === 'object') {
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [k, unshift(v, shift)]));
  }
  return value;
}

// A text's box comes from its font's measures, and the browser's build of the font library kerns a
// few letter pairs a fraction of a pixel apart from the system's: boxes agree within a pixel.
const kBoxPath = /box\.[a-z0-9]+$/i;
const kBoxSlack = 1;

function firstDifference(a, b, where = '') {
  if (JSON.stringify(a) === JSON.stringify(b)) return null;
  if (typeof a === 'number' && typeof b === 'number' && kBoxPath.test(where) && Math.abs(a - b) <= kBoxSlack) {
    return null;
  }
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    for (const key of new Set([...Object.keys(a), ...Object.keys(b)])) {
      const d = firstDifference(a[key], b[key], `${where}.${key}`);
      if (d) return d;
    }
    if (Array.isArray(a) === Array.isArray(b)) return null;  // the same but for boxes' slack
  }
  return `${where}: native ${JSON.stringify(a)}, web ${JSON.stringify(b)}`;
}

let agreed = 0;
try {
  fs.mkdirSync(workDir, { recursive: true });
  for (const [name, script] of Object.entries(kScripts)) {
    const native = run(nativeSlots, [], script, name, 'native');
    const web = run(process.execPath, ['--no-experimental-fetch', nodeSlots], script, name, 'web');
    if (native.code !== web.code) {
      throw new Error(`${name}: exit code native ${native.code}, web ${web.code} (${web.err.trim()})`);
    }
    if (native.err !== web.err) throw new Error(`${name}: stderr native '${native.err}', web '${web.err}'`);
    if (native.lines.length !== web.lines.length || (native.code === 0 && native.lines.length === 0)) {
      throw new Error(`${name}: ${native.lines.length} state lines native, ${web.lines.length} web`);
    }
    if (native.lines.length === 0) {
      ++agreed;
      continue;
    }
    const shift = web.lines[0].record.startTime - native.lines[0].record.startTime;
    if (Math.abs(shift) > 60) throw new Error(`${name}: the two runs started ${shift} s apart`);
    native.lines.forEach((line, i) => {
      const d = firstDifference(line, { ...web.lines[i], record: unshift(web.lines[i].record, shift) });
      if (d) throw new Error(`${name}, state line ${i + 1}: ${d}`);
    });
    ++agreed;
  }
  console.log(`same game: ${agreed} scripts agree`);
} catch (error) {
  console.log(`same game: FAILED after ${agreed} scripts: ${error.message}`);
  process.exitCode = 1;
}
