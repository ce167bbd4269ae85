// The service worker of the calcscreen pages in its folder: every file a page loads is kept, so that a page
// opened once (or added to a home screen) opens again without a network. The network comes first, so that
// a newer build is seen as soon as it is served; the kept copy answers when the network does not.
'use strict';
const kept = 'calcscreen-pages';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// A page loaded before this worker controlled it names its files: they are fetched and kept now.
self.addEventListener('message', (event) => {
  const files = event.data && event.data.keep;
  if (!Array.isArray(files)) return;
  const reply = (text) => event.ports[0] && event.ports[0].postMessage(text);
  event.waitUntil(caches.open(kept).then((cache) => cache.addAll(files))
    .then(() => reply('kept'), (error) => reply('not kept: ' + error.message)));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kept).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, () => caches.match(request, { ignoreSearch: request.mode === 'navigate' })
    .then((copy) => copy || Response.error())));
});
