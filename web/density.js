// The density the canvas is drawn at: at most twice the page's CSS pixels
// by default, since a ×3 phone's full 1170×2532 canvas costs a software-drawn
// frame more than twice the time of one at ×2, and the difference is hard to
// see at a phone's size. `?density=N` in the address sets another cap
// (`?density=3` draws a ×3 phone at its full density, `?density=1` at one
// pixel a point). SDL sizes the canvas from the page's devicePixelRatio, so
// the page reads that through the cap; the browser's own is still there.
(function () {
  var asked = /[?&]density=(\d+(?:\.\d+)?)/.exec(location.search);
  var cap = asked ? Math.max(1, Number(asked[1])) : 2;
  var deviceRatio = function () { return 1; };
  for (var o = window; o; o = Object.getPrototypeOf(o)) {
    var own = Object.getOwnPropertyDescriptor(o, 'devicePixelRatio');
    if (!own) continue;
    deviceRatio = own.get ? own.get.bind(window) : function () { return own.value; };
    break;
  }
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(deviceRatio() || 1, cap); },
  });
  Module.lanecutterDensity = { cap: cap, device: deviceRatio };
})();
