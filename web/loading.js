// The loading screen: downloads the game's two large files (lanecutter.data,
// the packed resources, and lanecutter.wasm) side by side, once the service
// worker is ready to keep them (web/offline.js), showing the bytes that have
// come of both, and then starts the game's script with them in hand: the
// packed resources through Module.getPreloadedPackage and the code through
// Module.instantiateWasm, so nothing is fetched twice. The sizes are the
// files' own, written into the page when the site is made, so that progress
// is right whether the server compresses or not.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  var site = JSON.parse(document.querySelector('meta[name="lanecutter-site"]').content);
  var names = ['lanecutter.data', 'lanecutter.wasm'];
  var total = names.reduce(function (sum, name) { return sum + site.bytes[name]; }, 0);
  var received = {};
  var bar = document.getElementById('loading-progress');
  var figure = document.getElementById('loading-figure');
  // For the browser test: the share of the bytes each time it was shown.
  var shown = Module.lanecutterLoading = { steps: [], failed: null };

  function show() {
    var sum = 0;
    for (var name in received) sum += received[name];
    var share = Math.min(1, sum / total);
    bar.style.width = (share * 100).toFixed(1) + '%';
    figure.textContent = Math.floor(share * 100) + ' %';
    shown.steps.push(share);
  }

  // The whole body, read piece by piece to count what has come.
  function download(name) {
    received[name] = 0;
    return fetch(name).then(function (answer) {
      if (!answer.ok) throw new Error(name + ': ' + answer.status + ' ' + answer.statusText);
      if (!answer.body || !answer.body.getReader) return answer.arrayBuffer();
      var reader = answer.body.getReader(), parts = [];
      function next() {
        return reader.read().then(function (piece) {
          if (piece.done) return new Blob(parts).arrayBuffer();
          parts.push(piece.value);
          received[name] += piece.value.length;
          show();
          return next();
        });
      }
      return next();
    });
  }

  function fail(error) {
    shown.failed = String(error);
    document.getElementById('loading-text').textContent = 'The game could not be loaded: ' +
      (navigator.onLine ? 'please try again.' : 'you are offline.');
    console.error('Loading failed:', String(error));
  }

  show();
  window.lanecutterOffline.ready.then(function () {
    return Promise.all(names.map(download));
  }).then(function (bodies) {
    var data = bodies[0], code = bodies[1];
    Module.getPreloadedPackage = function () {
      var handed = data;
      data = null;  // handed over once: the packed resources are large
      return handed;
    };
    Module.instantiateWasm = function (imports, ready) {
      WebAssembly.instantiate(code, imports).then(function (made) {
        code = null;
        ready(made.instance, made.module);
      }, fail);
      return {};
    };
    var onRuntime = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      if (onRuntime) onRuntime();
      window.lanecutterOffline.keepSite && window.lanecutterOffline.keepSite();
    };
    // The game's script tag, as the build wrote it, kept inert until now.
    var written = document.getElementById('game-script').content.querySelector('script');
    var script = document.createElement('script');
    script.src = written.getAttribute('src');
    script.onerror = function () { fail('lanecutter.js could not be loaded'); };
    document.body.appendChild(script);
  }).catch(fail);
})();
