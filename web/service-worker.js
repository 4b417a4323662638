// The offline copy of the game: on the first visit every file of the build goes into a cache
// named after the build's version; later visits are served from it, network or none. A new build
// has a new version, so its worker fills a new cache and, once no page of the old build is open
// (it does not skip the wait: a page already running must not get the new build's files), drops
// the old one. tools/web.sh writes the version and the file list in place of the two markers.
const kVersion = "@VERSION@";
const kFiles = @FILES@;
const kCache = "tovarin-" + kVersion;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("tovarin-") && name !== kCache)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // "?test" and other settings in the address still mean the same page.
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
