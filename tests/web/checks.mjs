// What every browser test shares: counted checks, waits on the page, and the one closing line ctest
// looks for ("NAME: N checks passed", or "NAME: FAILED after N checks: WHY" with exit code 1).
let checks = 0;

// Counts a check that holds; throws what for one that does not, which ends the test.
export function check(ok, what) {
  if (!ok) throw new Error(what);
  ++checks;
}

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls body (run in the page) until it returns a truthy value; that value, or an error after
// timeoutMs.
export async function until(browser, body, what, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await browser.run(body);
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await pause(100);
  }
}

// True once a tap on Spin has shown: a spin counted past spinsBefore, or reels turning; false when
// five seconds pass without either (the tap was ignored, as while the board is still entering).
// readState gives the state line's object. A slow machine's frames can take a while to take a tap.
export async function spinStarted(readState, spinsBefore) {
  for (const end = Date.now() + 5000; Date.now() < end;) {
    await pause(100);
    const s = await readState();
    if (s && (s.record.totalSpinTimes.Total > spinsBefore || (s.board && s.board.spinning))) return true;
  }
  return false;
}

// Runs test (async) and prints its closing line under name.
export function report(name, test) {
  test().then(
    () => console.log(`${name}: ${checks} checks passed`),
    (error) => {
      console.log(`${name}: FAILED after ${checks} checks: ${error.message}`);
      process.exitCode = 1;
    });
}
