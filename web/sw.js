// The service worker: keeps every file of the page, so the game starts offline after
// the first visit. The cache is named after the build; a new build replaces it.
const CACHE = 'wordsearch-@BUILD_ID@';
const FILES = [@FILES@];

self.addEventListener('install', function (e) {
  // Past the HTTP cache: a host that sends Last-Modified without Cache-Control would
  // otherwise hand the old build's files to the new cache.
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return c.addAll(FILES.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.startsWith('wordsearch-') && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// Cache first: the files of one build never change under their names.
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(e.request, { ignoreSearch: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(e.request).then(function (r) {
        // The player's language (its texts and lists, its voices), fetched when first needed,
        // stays for offline play.
        const own = /\/content\/(sounds\/[^/]+\.ogg|language-[A-Za-z_]+\.json)$/;
        if (r.ok && own.test(new URL(e.request.url).pathname)) c.put(e.request, r.clone());
        return r;
      });
    });
  }));
});
