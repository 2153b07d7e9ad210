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

// Runs test (async) and prints its closing line under name.
export function report(name, test) {
  test().then(
    () => console.log(`${name}: ${checks} checks passed`),
    (error) => {
      console.log(`${name}: FAILED after ${checks} checks: ${error.message}`);
      process.exitCode = 1;
    });
}
