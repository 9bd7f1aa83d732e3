// The page's side of the installable web app: it registers the service
// worker (web/service_worker.js) and tells the player about updates. On a
// first visit the downloads wait (a few seconds at most) until the worker is
// in charge, so that it keeps the files as they come; once the game runs,
// the worker is asked to fetch whatever it could not keep. A build that
// differs from the one played last says "Updated" as it starts; a newer
// build found while playing says that it is ready for the next start.
//
// For the page and the browser test: lanecutterOffline.ready (a promise, to
// await before downloading), lanecutterOffline.build,
// lanecutterOffline.kept ('pending', 'yes', 'no' or 'unsupported') and
// lanecutterOffline.told (the notes shown).
(function () {
  var site = JSON.parse(document.querySelector('meta[name="lanecutter-site"]').content);
  var offline = window.lanecutterOffline = { build: site.build, kept: 'pending', told: [] };
  var longestWait = 5000;

  function tell(text) {
    offline.told.push(text);
    var note = document.getElementById('update-note');
    note.textContent = text;
    note.style.display = 'block';
    setTimeout(function () { note.style.display = 'none'; }, 6000);
  }

  // The build played last is remembered in the page's local storage.
  try {
    var last = localStorage.getItem('lanecutter-build');
    if (last && last !== site.build) tell('Updated: this is the newest Lanecutter.');
    localStorage.setItem('lanecutter-build', site.build);
  } catch (e) {
    // No local storage (a private mode): nothing to compare with.
  }

  if (!('serviceWorker' in navigator)) {
    offline.kept = 'unsupported';
    offline.ready = Promise.resolve();
    return;
  }
  var workers = navigator.serviceWorker;
  workers.startMessages();
  workers.addEventListener('message', function (event) {
    if (!event.data || event.data.build !== site.build) return;
    if (event.data.type === 'site-kept') offline.kept = 'yes';
    if (event.data.type === 'site-not-kept') {
      offline.kept = 'no';
      console.warn('The site is not kept for offline play:', event.data.why);
    }
  });
  var registered = Promise.resolve().then(function () {
    return workers.register('service_worker.js', { updateViaCache: 'none' });
  }).then(function (registration) {
    registration.addEventListener('updatefound', function () {
      var next = registration.installing;
      if (!workers.controller || !next) return;
      next.addEventListener('statechange', function () {
        if (next.state === 'installed') tell('An update is ready: it plays the next time Lanecutter starts.');
      });
    });
    return registration;
  });
  registered.catch(function (error) {
    offline.kept = 'no';
    console.warn('No service worker, so no offline play:', String(error));
  });

  offline.ready = workers.controller ? Promise.resolve() : new Promise(function (done) {
    workers.addEventListener('controllerchange', done);
    registered.catch(done);
    setTimeout(done, longestWait);
  });

  // Called once the game runs (web/loading.js).
  offline.keepSite = function () {
    workers.ready.then(function (registration) {
      registration.active.postMessage({ type: 'keep-site' });
    });
  };
})();
