// Lighthouse (npm lighthouse, pinned in package-lock.json) on the served build, mobile preset, in
// Debian's Chromium, headless: the scores, LCP and total bytes, and every audit that cost points.
//   node lighthouse.mjs SITE_DIR   (after npm ci here; bench/web/web-bench.sh does both)
import fs from 'node:fs';
import path from 'node:path';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { serveSite } from '../../tests/web/webdriver.mjs';

const [siteDir] = process.argv.slice(2).map((p) => path.resolve(p));
const site = await serveSite(siteDir);
const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const userDataDir = fs.mkdtempSync(path.join(path.dirname(siteDir), 'lighthouse-profile-'));
const chrome = await chromeLauncher.launch({ chromePath: '/usr/bin/chromium', chromeFlags: flags, userDataDir });
try {
  const result = await lighthouse(site.url, {
    port: chrome.port, output: 'json', logLevel: 'error',
    onlyCategories: ['performance', 'accessibility', 'best-practices'] });
  const lhr = result.lhr;
  fs.writeFileSync(path.join(path.dirname(siteDir), 'lighthouse.json'), JSON.stringify(lhr));
  const score = (id) => Math.round(100 * lhr.categories[id].score);
  const audit = (id) => lhr.audits[id];
  console.log(`lighthouse ${lhr.lighthouseVersion}, mobile: performance ${score('performance')}, ` +
              `accessibility ${score('accessibility')}, best practices ${score('best-practices')}`);
  console.log(`  LCP ${audit('largest-contentful-paint').displayValue}, FCP ${audit('first-contentful-paint').displayValue}, ` +
              `TBT ${audit('total-blocking-time').displayValue}, total bytes ${audit('total-byte-weight').displayValue}`);
  for (const id of ['performance', 'accessibility', 'best-practices']) {
    for (const ref of lhr.categories[id].auditRefs) {
      const a = lhr.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 0.9) {
        console.log(`  ${id}: ${a.id} (${a.score.toFixed(2)}) ${a.displayValue || ''} - ${a.title}`);
      }
    }
  }
} finally {
  await chrome.kill();
  await site.close();
}
