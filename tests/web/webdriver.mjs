// A small WebDriver client for chromium-driver, the site served on 127.0.0.1 (through nginx, as
// scripts/web.sh serves it, or a plain file server), and a PNG reader: what the browser tests and the
// browser benchmark need, with nothing from npm.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream',
};

// Serves the folder on 127.0.0.1 at a free port; only files under it, GET and HEAD only.
export async function serveFolder(folder) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    const inside = file === root || file.startsWith(root + path.sep);
    if (!inside || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(403).end();
      return;
    }
    if (file === root || file === root + path.sep) file = path.join(root, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                                'Cache-Control': 'no-cache' });
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const close = () => {
    server.close();
    server.closeAllConnections();
  };
  return { url: `http://127.0.0.1:${server.address().port}/`, close };
}

// Serves the site folder through nginx as scripts/web.sh --serve-only does, on a free port of
// 127.0.0.1; close() stops the server. A symbolic link as the folder is followed at each request.
export async function serveSite(folder) {
  const port = await freePort();
  const script = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'scripts', 'web.sh');
  const server = spawn('bash', [script, '--serve-only', '--site', folder, '--port', String(port)],
                       { stdio: ['ignore', 'ignore', 'inherit'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; ; ++i) {
    try {
      if ((await fetch(url)).ok) break;
    } catch (e) {
      if (i > 200 || server.exitCode !== null) throw new Error(`nginx did not start on ${url}`);
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  let closed = null;
  const close = () => {
    if (!closed) {
      closed = server.exitCode !== null ? Promise.resolve() : once(server, 'exit');
      server.kill('SIGTERM');
    }
    return closed;
  };
  return { url, close };
}

async function freePort() {
  const probe = net.createServer();
  probe.listen(0, '127.0.0.1');
  await once(probe, 'listening');
  const port = probe.address().port;
  probe.close();
  return port;
}

// Starts chromium-driver and one headless Chromium session at width x height CSS pixels with touch
// (a phone's screen when mobile is set). Returns the session's commands.
export async function startBrowser({ width, height, pixelRatio = 1, mobile = true, userDataDir }) {
  const port = await freePort();
  const driver = spawn('chromedriver', [`--port=${port}`, '--allowed-ips=127.0.0.1'], { stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; ; ++i) {
    try {
      const r = await fetch(`${base}/status`);
      if ((await r.json()).value.ready) break;
    } catch (e) {
      if (i > 100) throw new Error('chromedriver did not start');
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--disable-gpu-sandbox', '--mute-audio',
                `--window-size=${width},${height}`];
  // The browser's sandbox needs user namespaces a root process is refused; elsewhere it stays on.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  if (userDataDir) args.push(`--user-data-dir=${userDataDir}`);
  const options = { binary: '/usr/bin/chromium', args };
  if (mobile) {
    options.mobileEmulation = { deviceMetrics: { width, height, pixelRatio, touch: true, mobile: true } };
  }
  const call = async (method, url, body) => {
    const r = await fetch(`${base}${url}`, { method, headers: { 'Content-Type': 'application/json' },
                                             body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await r.json();
    if (!r.ok) throw new Error(`${method} ${url}: ${JSON.stringify(answer.value).slice(0, 400)}`);
    return answer.value;
  };
  const session = await call('POST', '/session', {
    capabilities: { alwaysMatch: { browserName: 'chrome', 'goog:chromeOptions': options } } });
  const s = `/session/${session.sessionId}`;
  return {
    // chromedriver's process: the browser's processes are its descendants.
    driverPid: driver.pid,
    go: (url) => call('POST', `${s}/url`, { url }),
    reload: () => call('POST', `${s}/refresh`, {}),
    // Runs body (a function's text returning a value) in the page.
    run: (body, args = []) => call('POST', `${s}/execute/sync`, { script: body, args }),
    runAsync: (body, args = []) => call('POST', `${s}/execute/async`, { script: body, args }),
    // Sends one DevTools command to the page (media emulation, for one).
    devtools: (cmd, params = {}) => call('POST', `${s}/goog/cdp/execute`, { cmd, params }),
    screenshot: async () => Buffer.from(await call('GET', `${s}/screenshot`), 'base64'),
    // One finger: [x, y, ms] points in CSS pixels, down at the first, up at the last.
    touch: (points) => {
      const [x0, y0] = points[0];
      const actions = [{ type: 'pointerMove', duration: 0, x: Math.round(x0), y: Math.round(y0) },
                       { type: 'pointerDown', button: 0 }];
      for (const [x, y, ms] of points.slice(1)) {
        actions.push({ type: 'pointerMove', duration: ms || 50, x: Math.round(x), y: Math.round(y) });
      }
      actions.push({ type: 'pointerUp', button: 0 });
      return call('POST', `${s}/actions`, {
        actions: [{ type: 'pointer', id: 'finger1', parameters: { pointerType: 'touch' }, actions }] });
    },
    close: async () => {
      try { await call('DELETE', s); } finally { driver.kill(); }
    },
  };
}

// Decodes an 8-bit RGB or RGBA PNG (what Chromium and the game write) to { width, height, rgba }.
export function readPng(buffer) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('latin1', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNGs');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('only RGB or RGBA PNGs');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) out[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    previous = line;
  }
  return { width, height, rgba: out };
}
