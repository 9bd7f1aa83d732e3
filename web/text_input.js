// The page's text box for the game's text fields (engine/platform/
// page_text_services.h). A canvas brings up no phone keyboard and takes no
// input method's compositions, so while a field is edited a hidden <input>
// has the focus: it holds a copy of the field's text and caret, and each
// change made in it (typing, corrections, accents, CJK compositions,
// Backspace) goes to the field as a whole, which answers with what it kept.
// Enter and Escape pass on to the game (confirm, cancel), unless they end a
// composition. Phones show their keyboard only for a focus taken in a tap,
// so a tap on a text field takes it at once. While the keyboard covers the
// lower part of the screen (the visual viewport is shorter than the page),
// the canvas moves up just enough to show the field above it.
(function () {
  var box = document.createElement('input');
  box.id = 'text-input';
  box.type = 'text';
  box.autocomplete = 'off';
  box.spellcheck = false;
  box.setAttribute('autocapitalize', 'words');
  box.setAttribute('autocorrect', 'off');
  box.setAttribute('enterkeyhint', 'done');
  box.setAttribute('aria-label', 'Text field');
  // Invisible but focusable; 16 px so that no phone zooms in on it.
  box.style.cssText = 'position: fixed; left: 0; top: 0; width: 1px; height: 1px; opacity: 0; border: 0; padding: 0;' +
                      'font-size: 16px; pointer-events: none; caret-color: transparent;';
  document.body.appendChild(box);

  var open = false, composing = false, sent = null;
  var field = null;  // the edited field on screen, in the canvas's pixels

  function canvasScale() {
    var rect = Module.canvas.getBoundingClientRect();
    return { rect: rect, x: rect.width / Module.canvas.width, y: rect.height / Module.canvas.height };
  }

  function focusBox() {
    if (document.activeElement !== box) box.focus({ preventScroll: true });
  }

  // The box's text and caret to the field, when they changed.
  function send() {
    var value = box.value, at = box.selectionStart === null ? value.length : box.selectionStart;
    var before = value.slice(0, at), after = value.slice(at);
    if (!open || sent === before + '\u0000' + after) return;
    sent = before + '\u0000' + after;
    var texts = [before, after].map(function (text) {
      var size = lengthBytesUTF8(text) + 1, at = Module._malloc(size);
      stringToUTF8(text, at, size);
      return at;
    });
    Module._lanecutter_text_edited(texts[0], texts[1]);
    texts.forEach(function (at) { Module._free(at); });
  }

  // Moves the canvas up until the field's lower edge clears the keyboard,
  // never so far that its upper edge leaves the screen.
  function lift() {
    var canvas = Module.canvas, view = window.visualViewport;
    canvas.style.transform = '';
    if (!open || !field || !view) return;
    var at = canvasScale(), margin = 12;
    var top = at.rect.top + field.y * at.y, bottom = at.rect.top + (field.y + field.height) * at.y;
    var shift = Math.min(bottom + margin - (view.offsetTop + view.height), top - view.offsetTop);
    if (shift > 0) canvas.style.transform = 'translateY(' + -shift + 'px)';
    box.style.left = at.rect.left + field.x * at.x + 'px';
    box.style.top = top - Math.max(shift, 0) + 'px';
  }

  box.addEventListener('input', send);
  box.addEventListener('compositionstart', function () { composing = true; });
  box.addEventListener('compositionend', function () { composing = false; send(); });
  box.addEventListener('keyup', send);  // the caret moved by arrow keys
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    box.addEventListener(type, function (e) {
      var toGame = (e.key === 'Enter' || e.key === 'Escape') && !e.isComposing && e.keyCode !== 229;
      if (toGame) send();  // the field has the latest text before it is confirmed
      else e.stopPropagation();  // the box's own: the game must not type it a second time
      if (e.key === 'Tab') e.preventDefault();  // the focus stays
    });
  });

  // A tap on a text field, or anywhere while one is edited, keeps the
  // keyboard up: the focus is taken within the tap.
  function tapped(x, y) {
    var at = canvasScale();
    if (open || Module._lanecutter_text_field_at((x - at.rect.left) / at.x, (y - at.rect.top) / at.y)) focusBox();
  }
  Module.canvas.addEventListener('touchend', function (e) {
    var touch = e.changedTouches[0];
    if (touch) tapped(touch.clientX, touch.clientY);
  });
  Module.canvas.addEventListener('mouseup', function (e) { tapped(e.clientX, e.clientY); });
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', lift);
    window.visualViewport.addEventListener('scroll', lift);
  }

  // The game's side (engine/platform/page_text_services.cpp).
  Module.lanecutterTextInput = {
    open: function () {
      open = true;
      sent = null;
      focusBox();
    },
    close: function () {
      open = false;
      composing = false;
      field = null;
      box.value = '';
      if (document.activeElement === box) box.blur();
      lift();
    },
    // What the field holds; a composition under way is left alone, and the
    // field hears of it when it ends.
    show: function (before, after) {
      if (composing) return;
      var value = before + after;
      if (box.value !== value) box.value = value;
      if (box.selectionStart !== before.length || box.selectionEnd !== before.length)
        box.setSelectionRange(before.length, before.length);
      sent = before + '\u0000' + after;
    },
    place: function (x, y, width, height) {
      field = { x: x, y: y, width: width, height: height };
      lift();
    },
    // For the browser test: whether the box has the focus, and what it holds.
    state: function () { return { focused: document.activeElement === box, value: box.value, open: open }; },
  };
})();
