// The service worker of the calcscreen pages in its folder: it keeps every file of the folder as it is
// installed, and every file a page loads, so that a page opens again without a network (or added to a home
// screen), also one never visited. The network comes first, so that a newer build is seen as soon as it is
// served; the kept copy answers when the network fails, or has not answered within a few seconds (a link
// that connects but never answers).
'use strict';
const kept = 'calcscreen-pages';
const folderFiles = [@WORKER_FILES@];
const patience = 3000; // milliseconds the network has before the kept copy answers

// Each file on its own, so that one the server lacks keeps none of the others out.
function keep(files) {
  return caches.open(kept).then((cache) => Promise.all(files.map((file) => cache.add(file).catch(() => null))));
}

self.addEventListener('install', (event) => {
  self.skipWaiting();
  event.waitUntil(keep(folderFiles));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

// A page loaded before this worker controlled it names its files: they are fetched and kept now.
self.addEventListener('message', (event) => {
  const files = event.data && event.data.keep;
  if (!Array.isArray(files)) return;
  const reply = (text) => event.ports[0] && event.ports[0].postMessage(text);
  event.waitUntil(caches.open(kept).then((cache) => cache.addAll(files))
    .then(() => reply('kept'), (error) => reply('not kept: ' + error.message)));
});

function keptCopy(request) {
  return caches.match(request, { ignoreSearch: request.mode === 'navigate' });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const fromNetwork = fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kept).then((cache) => cache.put(request, copy)));
    }
    return response;
  });
  // The network's answer, or after the wait the kept copy; without a copy, whatever the network gives.
  const slow = new Promise((resolve) => setTimeout(resolve, patience)).then(() => keptCopy(request));
  event.respondWith(new Promise((resolve, reject) => {
    let settled = false;
    const answer = (response) => {
      if (!settled && response) {
        settled = true;
        resolve(response);
      }
    };
    fromNetwork.then(answer, () => keptCopy(request).then((copy) => {
      if (copy) answer(copy);
      else if (!settled) reject(new TypeError('no network and no kept copy'));
    }));
    slow.then(answer);
  }));
  event.waitUntil(fromNetwork.catch(() => null));
});
