// Keeps the game's files so a second visit plays without a network. The
// version changes with every build (tools/web.sh), which replaces the cache.
const CACHE = "pretendplay-@VERSION@";
const FILES = ["./", "index.html", "pretendplay.js", "pretendplay.wasm", "pretendplay.data",
               "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("pretendplay-") && k !== CACHE)
                                    .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache first; everything else (the services,
// scenario files of tests) straight from the network.
self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== self.location.origin || url.search) return;
  e.respondWith(caches.match(e.request, {ignoreSearch: false}).then((hit) => hit || fetch(e.request)));
});
