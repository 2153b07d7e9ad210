// The browser's frames drawn by parts, in Debian's Chromium, headless, at a phone's screen (844 x 390,
// device pixel ratio 3):
//   node frames_test.mjs SITE_DIR WORK_DIR
// The canvas's WebGL context keeps its drawing buffer, the lobby's falling snow is drawn in frames
// that draw only the areas that changed, and after such frames (the snow alone, a carousel drag, a
// resize that keeps the size, a scroll of the carousel under the snow) the canvas holds exactly the
// picture a whole frame of the same moment draws: frames that copy the screen under the snow from the
// still layer too, and after the scroll, those drawn through the layer drawn again.
// Ends with "frames test: N checks passed" or "frames test: FAILED ...".
import fs from 'node:fs';
import path from 'node:path';
import { serveSite, startBrowser } from './webdriver.mjs';
import { check, pause, report, until } from './checks.mjs';

const [siteDir, workDir] = process.argv.slice(2);
const kWidth = 844, kHeight = 390, kPixelRatio = 3;
const kInLobby = `if (!window.Module || !Module.calledRun) return null;
  const r = Module.slotsScript('state');
  return r.code === 0 && JSON.parse(r.out).scene === 'SceneMenu';`;

// In the page, at once (no frame runs meanwhile): the areas the last frame drew, the canvas as those
// frames left it against the same moment drawn whole, the pixels that differ and the first of them.
const kPartsAgainstWhole = `const gl = Module.ctx;
  const w = gl.drawingBufferWidth, h = gl.drawingBufferHeight;
  const read = () => {
    const pixels = new Uint8Array(w * h * 4);
    gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    return pixels;
  };
  const areas = Module.slotsDrawnAreas();
  const still = Module.slotsStillLayer();
  const parts = read();
  Module.slotsDrawWhole();
  const whole = read();
  let differ = 0, first = null;
  for (let i = 0; i < parts.length; i += 4) {
    if (parts[i] !== whole[i] || parts[i + 1] !== whole[i + 1] || parts[i + 2] !== whole[i + 2]) {
      if (first === null) first = [(i / 4) % w, h - 1 - Math.floor(i / 4 / w)];
      ++differ;
    }
  }
  let lit = 0;
  for (let i = 0; i < whole.length; i += 4) if (whole[i] + whole[i + 1] + whole[i + 2] > 60) ++lit;
  return { w, h, areas, still, differ, first, lit };`;

async function main() {
  fs.mkdirSync(workDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(workDir, 'profile-'));
  const site = await serveSite(siteDir);
  const browser = await startBrowser({ width: kWidth, height: kHeight, pixelRatio: kPixelRatio, userDataDir: profile });
  try {
    await browser.go(site.url);
    await until(browser, kInLobby, 'the lobby', 60000);
    const context = await browser.run(`const a = Module.ctx.getContextAttributes();
      return { preserve: a.preserveDrawingBuffer, antialias: a.antialias, page: Module.ctx === Module.preinitializedWebGLContext }`);
    check(context.page && context.preserve && !context.antialias,
          `the game draws into the page's WebGL context, which keeps its drawing buffer (${JSON.stringify(context)})`);
    await pause(2000);  // the lobby's entry over: only the snow moves

    // Each round: the frames of the last fraction of a second, drawn by parts, against a whole frame.
    // A resize event that leaves the page's size as it was still sets the canvas's size, which
    // clears its drawing buffer (as a phone's address bar coming and going does).
    const drag = () => browser.touch([[kWidth / 2, kHeight / 2], [kWidth / 2 - 150, kHeight / 2, 250]]);
    const sameSize = () => browser.run("window.dispatchEvent(new Event('resize'))");
    // The row scrolled under the snow by the game's own touches, as the driver's guide scrolls it.
    const scroll = () => browser.run(`return Module.slotsScript(
      'press SceneBoardCanyon\\nmove SceneBoardCanyon 6 0\\nmove SceneBoardCanyon 120 0\\nrelease SceneBoardCanyon').code`);
    const rounds = [['the snow', null], ['the snow', null], ['the snow', null], ['a carousel drag', drag],
                    ['the carousel settling', null], ['a resize to the same size', sameSize], ['the snow', null],
                    ['a carousel scroll', scroll], ['the carousel settling', null], ['the snow', null],
                    ['the snow', null]];
    let partial = 0, throughLayer = 0, layersBeforeScroll = null, layersAtEnd = 0;
    for (const [what, act] of rounds) {
      if (act === scroll) layersBeforeScroll = (await browser.run('return Module.slotsStillLayer()')).drawn;
      const drawnBefore = await browser.run('return Module.slotsFrames.drawn');
      if (act) await act();
      await pause(400);
      const drawn = (await browser.run('return Module.slotsFrames.drawn')) - drawnBefore;
      const r = await browser.run(kPartsAgainstWhole);
      const drawnPixels = r.areas.reduce((s, [, , w, h]) => s + w * h, 0);
      const share = drawnPixels / (r.w * r.h);
      console.log(`${what}: ${drawn} frames drawn; the last drew ${r.areas.length} areas, ` +
                  `${(100 * share).toFixed(1)} % of the canvas, ${r.still.calls} calls from the still layer ` +
                  `(${r.still.drawn} layers drawn); ${r.differ} pixels differ from a whole frame`);
      check(r.w === kWidth * kPixelRatio && r.h === kHeight * kPixelRatio, `the canvas has the screen's pixels (${r.w} x ${r.h})`);
      check(drawn > 0, `frames are drawn while ${what} moves`);
      check(r.lit > r.w * r.h / 4, 'the whole frame shows the lobby');
      check(r.differ === 0, `after ${what}, the canvas is the whole frame's picture ` +
                            `(${r.differ} pixels differ, the first at ${r.first})`);
      if (share < 0.5) ++partial;
      if (r.still.calls > 0) ++throughLayer;
      layersAtEnd = r.still.drawn;
    }
    // The screen under the snow drawn once into the still layer and copied into the areas; the scroll
    // changes what lies under the snow, so the layer is drawn again once the carousel settles.
    // The scroll and its settling move much of the screen at once: drawn whole or without a layer.
    check(throughLayer >= rounds.length - 4, `frames copy the still layer (${throughLayer} of ${rounds.length} rounds)`);
    check(layersBeforeScroll > 0 && layersAtEnd > layersBeforeScroll,
          `the still layer is drawn again after a change under the snow (${layersBeforeScroll}, then ${layersAtEnd} layers)`);
    // A round may catch a frame drawn whole (much moved at once), not most of them.
    check(partial >= rounds.length - 4, `frames are drawn by parts (${partial} of ${rounds.length} rounds)`);
    const errors = await browser.run('return window.slotsErrors');
    check(errors.length === 0, `no page errors: ${errors.join('; ')}`);
  } finally {
    await browser.close();
    await site.close();
  }
}

report('frames test', main);
