// Keeps the whole site in the browser's cache, so the game starts and plays with no network
// after the first visit. The version changes with the site's content: a new build replaces
// the old cache once the page is next opened online.
const CACHE = 'burger-rush-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((keys) => Promise.all(keys.filter((key) => key !== CACHE)
                                                      .map((key) => caches.delete(key))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') {
    return;
  }
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, {ignoreSearch: true}))
                        .then((hit) => hit || fetch(event.request)));
});
