// Keeps the page's files so the game starts with no network after the first
// visit. The cache is named after the build (web-build.sh fills it in), and
// older ones are dropped once a new build is installed.
const CACHE = 'spa-@BUILD@';
const FILES = ['./', './index.html', './spa.js', './spa.wasm', './spa.data', './manifest.webmanifest',
               './icon-192.png', './icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('spa-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The cached copy first (the files change only with a new build, which
// brings a new worker); the network for anything else.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
