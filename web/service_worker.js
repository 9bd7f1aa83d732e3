// The installable web app's service worker: it keeps the site of one build
// in a cache of its own, serves the page from it (so the game starts and
// plays without the network) and, when the server has a newer build, fetches
// that one whole into a new cache, which replaces the old one once no page of
// the old build is open. The build's id is written in when the site is made.
const build = '@LANECUTTER_BUILD@';
const prefix = 'lanecutter-';
const cacheName = prefix + build;
// The small files; the page itself and its script first.
const shell = ['./', 'loading.js', 'offline.js', 'audio_output.js', 'lanecutter.js', 'manifest.webmanifest', 'icon.png', 'icon_192.png',
               'icon_512.png', 'icon_maskable_512.png'];
const large = ['lanecutter.wasm', 'lanecutter.data'];
const site = shell.concat(large);

// The cache's key of a request for one of the site's files: the page under
// './' whatever its query (`?stats`), the rest by path.
function siteKey(request) {
  const url = new URL(request.url);
  if (url.origin !== location.origin || request.method !== 'GET') return null;
  const name = url.pathname.slice(new URL('./', location.href).pathname.length);
  if (request.mode === 'navigate' || name === '' || name === 'index.html') return './';
  return site.includes(name) ? name : null;
}

// On the first visit the page waits for this worker and then downloads the
// large files through it, which keeps them as they pass: they are not
// fetched twice. A newer build fetches them all beforehand, so that it too
// plays offline from its first start.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const older = (await caches.keys()).some((key) => key.startsWith(prefix) && key !== cacheName);
    const cache = await caches.open(cacheName);
    await cache.addAll(older ? site : shell);
  })());
});

// Once in charge, the other builds' caches go, and a first visit's page is
// taken over at once.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith(prefix) && key !== cacheName) await caches.delete(key);
    await self.clients.claim();
  })());
});

// The site's files come from the cache; one that is not there yet comes
// from the network and is kept. Everything else (the game backend, links)
// goes to the network untouched.
self.addEventListener('fetch', (event) => {
  const key = siteKey(event.request);
  if (!key) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(key);
    if (kept) return kept;
    const answer = await fetch(event.request);
    // Kept beside the page's own reading, so that its progress runs on.
    if (answer.status === 200) event.waitUntil(cache.put(key, answer.clone()));
    return answer;
  })());
});

// The page asks, once the game runs, that whatever its first visit could not
// keep (the worker took charge late) be fetched; it is told when the whole
// site is kept, or why not.
self.addEventListener('message', (event) => {
  if (!event.data || event.data.type !== 'keep-site') return;
  event.waitUntil((async () => {
    let answer = { type: 'site-kept', build };
    try {
      const cache = await caches.open(cacheName);
      for (const name of site)
        if (!(await cache.match(name))) await cache.add(name);
    } catch (error) {
      answer = { type: 'site-not-kept', build, why: String(error) };
    }
    event.source.postMessage(answer);
  })());
});
