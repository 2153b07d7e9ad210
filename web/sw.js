// Keeps the game for offline play. Files with a content hash in their name (name.0123456789abcdef.ext)
// never change: they are answered from the cache first and stored once. The page itself (index.html,
// which names this build's files) comes from the network first, from the cache when the network has
// not answered within a few seconds, so a new build is taken at the next visit with none of the old
// files mixed in, and a dead network does not leave a blank page.
const PREFIX = 'slots-canyon-casino-';
const CACHE = PREFIX + '@BUILD@';
const NETWORK_WAIT_MS = 4000;
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;
const PAGE_FILES = ['manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

// What index.html names: the page's script and style, and in its catalogue the game and the packages
// of its loading page and lobby.
function namedBy(page) {
  const names = [];
  for (const m of page.matchAll(/(?:src|href)="([^"]+\.[0-9a-f]{16}\.[a-z]+)"/g)) names.push(m[1]);
  const catalogue = /<script id="build" type="application\/json">([^<]*)<\/script>/.exec(page);
  if (catalogue) {
    const build = JSON.parse(catalogue[1]);
    names.push(build.js, build.wasm, build.packages.start.file, build.packages.lobby.file);
  }
  return names;
}

// On install: this build's page and the files it names. The page has just fetched them, so they come
// from the browser's HTTP cache rather than a second download (their names change with their
// content, so what is there is never stale); index.html itself is asked of the server.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const page = await fetch('index.html', { cache: 'no-cache' });
    if (!page.ok) throw new Error('index.html: ' + page.status);
    const text = await page.clone().text();
    await cache.put('index.html', page);
    await Promise.all([...namedBy(text), ...PAGE_FILES].map(async (name) => {
      if (await cache.match(name)) return;
      const response = await fetch(name);
      if (response.ok) await cache.put(name, response);
    }));
    await self.skipWaiting();
  })());
});

// Only this game's older caches go; other caches of the origin are not ours.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

async function fromCacheFirst(request) {
  const kept = await caches.match(request);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) {
    const copy = response.clone();
    caches.open(CACHE).then((cache) => cache.put(request, copy));
  }
  return response;
}

// The copy for the cache is stored beside the answer, not before it: a slow disk must not push the
// network's answer past the wait and hand back the cached page.
async function fromNetworkFirst(event, request, key) {
  const network = fetch(request, { cache: 'no-cache' }).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key, copy)));
    }
    return response;
  });
  const late = new Promise((resolve) => setTimeout(resolve, NETWORK_WAIT_MS));
  const first = await Promise.race([network.catch(() => null), late]);
  if (first) return first;
  const kept = await caches.match(key, { ignoreSearch: true });
  if (kept) return kept;
  return network;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  if (HASHED.test(url.pathname)) {
    event.respondWith(fromCacheFirst(request));
  } else if (request.mode === 'navigate' || url.pathname.endsWith('/index.html')) {
    event.respondWith(fromNetworkFirst(event, request, 'index.html'));
  } else {
    event.respondWith(fromNetworkFirst(event, request, request));
  }
});
