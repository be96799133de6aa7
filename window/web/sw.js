// SPDX-License-Identifier: GPL-3.0-or-later
// The service worker: keeps every file of the site, so that the game starts and plays
// offline once it has been loaded; a new build (another list below) replaces the kept
// copy. The build writes the list of files into site-files.js.
"use strict";

importScripts("site-files.js"); // self.XQ_SITE_FILES, self.XQ_SITE_VERSION

const CACHE = "xqboard-" + self.XQ_SITE_VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(self.XQ_SITE_FILES))
      .then(() => self.skipWaiting())
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim())
  );
});

// The kept copy first, the network for what is not kept.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request)));
});
