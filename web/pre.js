// The page's side of the web build, run before the game starts: the player's
// state on IndexedDB, the loading screen's end, the storage note, frame statistics and
// the hooks the page (and the browser test) reads the game through.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var persistentRoot = '/persistent';
  var note = document.getElementById('note');
  function showNote(text) {
    note.textContent = text;
    note.style.display = 'block';
  }

  Module.canvas = document.getElementById('canvas');
  // The preference file lives in the IndexedDB-backed folder.
  Module.arguments = ['--data-dir', persistentRoot + '/lanecutter'];

  // The loading screen (web/loading.js) goes once the game runs.
  Module.setStatus = function (text) {
    document.getElementById('loading').style.display = text ? 'flex' : 'none';
  };
  // The game's error lines are the page's errors; the rest are warnings.
  Module.printErr = function (text) { (/^\[error\]/.test(text) ? console.error : console.warn)(text); };

  // Before the game starts: mount IndexedDB and load what it holds. A
  // browser that refuses it (private mode, storage switched off) leaves the
  // store in memory, and the player is told.
  Module.lanecutterStorage = 'pending';
  Module.preRun = Module.preRun || [];
  function inMemory(why) {
    Module.lanecutterStorage = 'memory';
    console.warn('IndexedDB refused:', why);
    showNote('This browser keeps no storage for this page: coins and scores last until the tab closes.');
  }
  Module.preRun.push(function () {
    FS.mkdir(persistentRoot);
    if (!window.indexedDB) return inMemory('no IndexedDB');
    FS.mount(IDBFS, {}, persistentRoot);
    addRunDependency('lanecutter-storage');
    FS.syncfs(true, function (error) {
      if (error) inMemory(error);
      else Module.lanecutterStorage = 'persistent';
      removeRunDependency('lanecutter-storage');
    });
    // Ask the browser not to evict the saved state under storage pressure.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  });

  // The engine asks whether its files are kept (engine/runtime/web_platform.cpp).
  Module.storageIsPersistent = function () { return Module.lanecutterStorage === 'persistent'; };
  // Each change of the preference file is copied to IndexedDB at once; one
  // copy runs at a time, and changes made meanwhile get one more.
  var syncing = false, again = false;
  // True when IndexedDB holds every change made so far.
  Module.lanecutterSaved = function () { return !syncing; };
  Module.persistStorage = function () {
    if (Module.lanecutterStorage !== 'persistent') return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function done(error) {
      if (error) showNote('Your progress could not be saved in this browser.');
      if (again) { again = false; FS.syncfs(false, done); } else { syncing = false; }
    });
  };

  // Leaving or hiding the page copies once more whatever else the game
  // wrote into the folder (the embedded backend's file, say).
  addEventListener('pagehide', function () { Module.persistStorage(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.persistStorage();
  });

  // Frame statistics: the time between frames and the game's own work in
  // each, over the last 600 frames; the time from opening the page to the
  // first frame on the home screen. `?stats` shows them on the page.
  var stats = Module.lanecutterStats = { frames: 0, intervalMs: [], workMs: [], homeAtMs: null };
  var workStart = 0, lastFrame = 0;
  function keep(list, value) { list.push(value); if (list.length > 600) list.shift(); }
  Module.preMainLoop = function () {
    workStart = performance.now();
    if (lastFrame) keep(stats.intervalMs, workStart - lastFrame);
    lastFrame = workStart;
  };
  Module.postMainLoop = function () {
    keep(stats.workMs, performance.now() - workStart);
    stats.frames++;
    if (stats.homeAtMs === null && Module.lanecutter.report().screen === 'home') stats.homeAtMs = performance.now();
  };
  function summary(list) {
    if (!list.length) return null;
    var sorted = list.slice().sort(function (a, b) { return a - b; });
    var sum = list.reduce(function (a, b) { return a + b; }, 0);
    return { mean: sum / list.length, p95: sorted[Math.floor(sorted.length * 0.95)], max: sorted[sorted.length - 1] };
  }
  stats.summary = function () {
    return { frames: stats.frames, interval: summary(stats.intervalMs), work: summary(stats.workMs), homeAtMs: stats.homeAtMs };
  };
  if (/[?&]stats\b/.test(location.search)) {
    var box = document.getElementById('stats');
    box.style.display = 'block';
    setInterval(function () {
      var s = stats.summary();
      if (s.interval) box.textContent = (1000 / s.interval.mean).toFixed(0) + ' fps · frame ' + s.interval.mean.toFixed(1) +
        ' ms · work ' + s.work.mean.toFixed(1) + ' ms (p95 ' + s.work.p95.toFixed(1) + ')';
    }, 500);
  }

  // The game as the page sees it (app/page_hooks.h).
  Module.lanecutter = {
    report: function () { return JSON.parse(UTF8ToString(Module._lanecutter_report())); },
    // The centre of the named active UI object in CSS pixels of the page, or null.
    centre: function (name) {
      var size = lengthBytesUTF8(name) + 1, text = Module._malloc(size), xy = Module._malloc(8);
      stringToUTF8(name, text, size);
      var found = Module._lanecutter_centre(text, xy);
      var rect = Module.canvas.getBoundingClientRect();
      var at = found ? { x: rect.left + HEAPF32[xy >> 2] * rect.width / Module.canvas.width,
                         y: rect.top + HEAPF32[(xy >> 2) + 1] * rect.height / Module.canvas.height } : null;
      Module._free(text);
      Module._free(xy);
      return at;
    },
    // Whether an active object of that name is up; unlike centre, a missing one is no error.
    shown: function (name) {
      var size = lengthBytesUTF8(name) + 1, text = Module._malloc(size);
      stringToUTF8(name, text, size);
      var found = Module._lanecutter_shown(text) === 1;
      Module._free(text);
      return found;
    },
    // Runs the game's time forward at once; with `bot` the automatic player
    // plays, up to the next game over.
    advance: function (seconds, bot) { Module._lanecutter_advance(seconds, bot ? 1 : 0); },
  };
})();
