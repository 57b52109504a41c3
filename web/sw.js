// The service worker: keeps the build in the browser's cache so the game starts
// without a network after the first visit. Names that carry their content's hash
// never change and come from the cache; the rest are asked of the network first
// (a new build arrives when online) and come from the cache when offline.
// scripts/web.sh writes the file list and the build's version.
const version = /*VERSION*/ 'dev' /*END*/;
const files = /*FILES*/ ['./'] /*END*/;
const cacheName = `yolka-${version}`;
const hashed = /\.[0-9a-f]{10,}\.[a-z0-9]+$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((c) => c.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith('yolka-') && k !== cacheName).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  const url = new URL(req.url);
  // The page with any query (?scene=, ?lang=) is the one page.
  const key = req.mode === 'navigate' ? new Request(new URL('./', self.location).href) : new Request(url.origin + url.pathname);
  if (hashed.test(url.pathname)) {
    event.respondWith(caches.match(key).then((hit) => hit || fetch(req)));
    return;
  }
  event.respondWith(
    fetch(req)
      .then((res) => {
        if (res.ok) {
          const copy = res.clone();
          caches.open(cacheName).then((c) => c.put(key, copy));
        }
        return res;
      })
      .catch(() => caches.match(key).then((hit) => hit || Response.error())),
  );
});
