// The loading screen: downloads the game's two large files (lanecutter.data,
// the packed resources, and lanecutter.wasm) side by side, once the service
// worker is ready to keep them (web/offline.js), showing the bytes that have
// come of both, and then starts the game's script with them in hand: the
// packed resources through Module.getPreloadedPackage and the code, compiled
// while it downloads, through Module.instantiateWasm, so nothing is fetched
// twice. The sizes are the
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
  // For the browser test: the share of the bytes each time it was shown,
  // and when (performance.now()) both files were in.
  var shown = Module.lanecutterLoading = { steps: [], inAtMs: null, failed: null };

  function show() {
    var sum = 0;
    for (var name in received) sum += received[name];
    var share = Math.min(1, sum / total);
    bar.style.width = (share * 100).toFixed(1) + '%';
    figure.textContent = Math.floor(share * 100) + ' %';
    shown.steps.push(share);
  }

  // The answer for a file, its body counted as it passes.
  function counted(name) {
    received[name] = 0;
    return fetch(name).then(function (answer) {
      if (!answer.ok) throw new Error(name + ': ' + answer.status + ' ' + answer.statusText);
      if (!answer.body || !window.TransformStream) return answer;
      var counter = new TransformStream({
        transform: function (piece, out) {
          received[name] += piece.length;
          show();
          out.enqueue(piece);
        },
      });
      return new Response(answer.body.pipeThrough(counter), { headers: answer.headers });
    });
  }

  // The code compiles as it comes where the browser can (it needs the
  // server to name its type), or once it is all there.
  function compiled(answer) {
    if (WebAssembly.compileStreaming && answer.headers.get('Content-Type') === 'application/wasm')
      return WebAssembly.compileStreaming(answer);
    return answer.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
  }

  function fail(error) {
    shown.failed = String(error);
    document.getElementById('loading-text').textContent = 'The game could not be loaded: ' +
      (navigator.onLine ? 'please try again.' : 'you are offline.');
    console.error('Loading failed:', String(error));
  }

  show();
  window.lanecutterOffline.ready.then(function () {
    return Promise.all([counted(names[0]).then(function (answer) { return answer.arrayBuffer(); }),
                        counted(names[1]).then(compiled)]);
  }).then(function (files) {
    var data = files[0], code = files[1];
    shown.inAtMs = performance.now();
    Module.getPreloadedPackage = function () {
      var handed = data;
      data = null;  // handed over once: the packed resources are large
      return handed;
    };
    Module.instantiateWasm = function (imports, ready) {
      WebAssembly.instantiate(code, imports).then(function (instance) {
        ready(instance, code);
      }, fail);
      return {};
    };
    var onRuntime = Module.onRuntimeInitialized;
    Module.onRuntimeInitialized = function () {
      if (onRuntime) onRuntime();
      if (window.lanecutterOffline.keepSite) window.lanecutterOffline.keepSite();
    };
    // The game's script tag, as the build wrote it, kept inert until now.
    var written = document.getElementById('game-script').content.querySelector('script');
    var script = document.createElement('script');
    script.src = written.getAttribute('src');
    script.onerror = function () { fail('lanecutter.js could not be loaded'); };
    document.body.appendChild(script);
  }).catch(fail);
})();
