// VL_WEBPAGE.js - the page's side of the browser port (joined to each
// program's script): paints the surface on the canvas, queues keystrokes and
// pointer states for the program, and says when the program has ended.
//
// A page opened with ?step replays step by step: the program, waiting for
// input with none queued, waits until some comes (no idle work meanwhile),
// so that each input gives the same screens as the PC port's scripted run.
// Module.vlkit.settled() then says the program has taken everything and the
// canvas shows its screen.
Module.vlkit = (function () {
  'use strict';
  var W = 320, H = 240;
  var params = new URLSearchParams(location.search);
  var st = {
    step: params.has('step'),
    queue: [],             // {key: value} or {x, y, b}, in arrival order
    pointer: {x: 0, y: 0, b: 0},
    pushed: null,          // the last pointer state queued
    buttons: 0,
    screen: 0, dirty: 0, rgba: 0,
    ctx: null, image: null, pixels: null,
    frameRequested: false, frames: 0,
    firstPaintAt: 0, lastPaintAt: 0, lastInputAt: 0,  // performance.now(), for the benchmark
    waiting: false, wake: null, timer: 0, idleDelay: 50, framesAtWait: 0,
    received: 0, taken: 0, lastKey: -1,
    ended: false, status: null,
    keys: null,
  };
  var canvas = document.getElementById('screen');
  var stateText = document.getElementById('state');

  function say(text) { if (stateText) stateText.textContent = text; }

  function paint() {
    st.frameRequested = false;
    if (!st.screen || !HEAPU8[st.dirty]) return;
    var pal = HEAPU32.subarray(st.rgba >> 2, (st.rgba >> 2) + 16);
    var src = HEAPU8.subarray(st.screen, st.screen + W * H);
    var out = st.pixels;
    for (var i = 0; i < W * H; i++) out[i] = pal[src[i]];
    st.ctx.putImageData(st.image, 0, 0);
    HEAPU8[st.dirty] = 0;
    st.frames++;
    st.lastPaintAt = performance.now();
    if (!st.firstPaintAt) st.firstPaintAt = st.lastPaintAt;
  }

  // At most one paint per animation frame, and none for an unchanged screen.
  function frame() {
    if (st.frameRequested || !st.screen || !HEAPU8[st.dirty]) return;
    st.frameRequested = true;
    requestAnimationFrame(paint);
  }

  function push(item) {
    st.queue.push(item);
    st.received++;
    st.lastInputAt = performance.now();
    st.idleDelay = 25;  // someone is using the page: idle work is looked at often again
    if (st.wake) st.wake();
  }

  function pushPointer(x, y, b) {
    var p = st.pushed;
    if (p && p.x === x && p.y === y && p.b === b) return;
    st.pushed = {x: x, y: y, b: b};
    push(st.pushed);
  }

  // The named keys come from the program (the PC port's table).
  function keyTable() {
    var t = {};
    var n = Module._VL_WebNamedKeyCount();
    for (var i = 0; i < n; i++) t[UTF8ToString(Module._VL_WebNamedKeyName(i))] = Module._VL_WebNamedKeyValue(i);
    return t;
  }

  var domNames = {
    Enter: 'enter', Escape: 'esc', Backspace: 'backspace', Tab: 'tab', ArrowUp: 'up', ArrowDown: 'down',
    ArrowLeft: 'left', ArrowRight: 'right', PageUp: 'pgup', PageDown: 'pgdn', Home: 'home', End: 'end',
    Insert: 'insert', Delete: 'delete',
    F1: 'f1', F2: 'f2', F3: 'f3', F4: 'f4', F5: 'f5', F6: 'f6', F7: 'f7', F8: 'f8', F9: 'f9', F10: 'f10',
  };

  function keyValue(e) {
    if (e.ctrlKey || e.metaKey) return -1;
    var name = domNames[e.key];
    if (name === 'tab' && e.shiftKey) name = 'shift-tab';
    if (name === 'f4' && e.altKey) name = 'alt-f4';
    if (name) return name in st.keys ? st.keys[name] : -1;
    if (e.altKey || e.key.length !== 1) return -1;
    var c = e.key.charCodeAt(0);
    return c >= 0x20 && c <= 0x7e ? Module._VL_WebTypedValue(c) : -1;
  }

  function onKey(e) {
    if (!st.keys || st.ended) return;
    var v = keyValue(e);
    if (v < 0) return;
    e.preventDefault();
    st.lastKey = v;
    push({key: v});
  }

  // CSS pixels to the surface's pixels, whatever size the canvas is shown at.
  function logical(e) {
    var r = canvas.getBoundingClientRect();
    return {x: Math.floor((e.clientX - r.left) * W / r.width), y: Math.floor((e.clientY - r.top) * H / r.height)};
  }

  function onPointer(e) {
    if (!e.isPrimary || st.ended) return;
    if (e.type === 'pointerdown') {
      if (e.button !== 0) return;
      canvas.setPointerCapture(e.pointerId);
      canvas.focus();
      st.buttons = 1;
    } else if (e.type === 'pointerup' || e.type === 'pointercancel') {
      if (e.type === 'pointerup' && e.button !== 0) return;
      st.buttons = 0;
    }
    e.preventDefault();
    var p = logical(e);
    pushPointer(p.x, p.y, st.buttons);
  }

  function setScale(s) {
    canvas.style.width = (W * s) + 'px';
    canvas.style.height = (H * s) + 'px';
  }

  function fitScale() {
    var s = Math.floor(Math.min((window.innerWidth - 24) / W, (window.innerHeight - 120) / H));
    return Math.max(1, Math.min(3, s));
  }

  var wanted = parseInt(params.get('scale'), 10);
  setScale(wanted >= 1 && wanted <= 8 ? wanted : fitScale());
  document.querySelectorAll('button[data-scale]').forEach(function (b) {
    b.addEventListener('click', function () { setScale(parseInt(b.dataset.scale, 10)); canvas.focus(); });
  });
  var restart = document.getElementById('restart');
  if (restart) restart.addEventListener('click', function () { location.reload(); });
  window.addEventListener('keydown', onKey);
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function (t) {
    canvas.addEventListener(t, onPointer);
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  return {
    attach: function (screen, dirty, rgba) {
      st.screen = screen;
      st.dirty = dirty;
      st.rgba = rgba;
      st.ctx = canvas.getContext('2d');
      st.image = st.ctx.createImageData(W, H);
      st.pixels = new Uint32Array(st.image.data.buffer);
      st.keys = keyTable();
      say('running');
      canvas.focus();
    },
    frame: frame,
    // 1: a keystroke is next, 0: a pointer state, -1: nothing queued.
    head: function (dropPointerStates) {
      if (dropPointerStates) {
        while (st.queue.length && !('key' in st.queue[0])) { st.queue.shift(); st.taken++; }
      }
      if (!st.queue.length) return -1;
      return 'key' in st.queue[0] ? 1 : 0;
    },
    takeKey: function () {
      st.taken++;
      return st.queue.shift().key;
    },
    sample: function (px, py, pb, take) {
      if (take && st.queue.length && !('key' in st.queue[0])) {
        st.pointer = st.queue.shift();
        st.taken++;
      }
      HEAP16[px >> 1] = st.pointer.x;
      HEAP16[py >> 1] = st.pointer.y;
      HEAPU8[pb] = st.pointer.b;
    },
    // The program has nothing to do until input comes: the browser paints
    // and the page stays idle. Outside ?step the program looks again after
    // 50 ms while its idle work draws (an animation goes on), backing off to
    // once a second while nothing changes; input ends the wait at once.
    awaitInput: function () {
      var drew = st.screen && (HEAPU8[st.dirty] || st.frames !== st.framesAtWait);
      st.idleDelay = drew ? 50 : Math.min(st.idleDelay * 2, 1000);
      frame();
      return new Promise(function (resolve) {
        st.waiting = true;
        st.wake = function () {
          clearTimeout(st.timer);
          st.wake = null;
          st.waiting = false;
          st.framesAtWait = st.frames;
          resolve();
        };
        if (!st.step) st.timer = setTimeout(st.wake, st.idleDelay);
      });
    },
    settled: function () {
      var painted = !st.frameRequested && (!st.screen || !HEAPU8[st.dirty]);
      return painted && (st.ended || (st.waiting && st.queue.length === 0));
    },
    // For the tests and the benchmark; pointer is the last pointer state
    // queued (null before the first).
    state: function () {
      return {received: st.received, taken: st.taken, queued: st.queue.length, waiting: st.waiting, pointer: st.pushed,
              ended: st.ended, status: st.status, frames: st.frames,
              lastKey: st.lastKey, firstPaintAt: st.firstPaintAt, lastPaintAt: st.lastPaintAt, lastInputAt: st.lastInputAt};
    },
    ended: function (status) {
      st.ended = true;
      st.status = status;
      if (st.screen) { HEAPU8[st.dirty] = 1; paint(); }
      say('the program has ended (exit status ' + status + ')');
      if (restart) restart.hidden = false;
    },
  };
})();
// main runs through Asyncify's promise, so the page learns its status even
// though main returns long after its first wait.
Module.onRuntimeInitialized = function () {
  Module.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true}).then(function (status) {
    Module.vlkit.ended(status);
  });
};
Module.onExit = function (status) { Module.vlkit.ended(status); };
Module.onAbort = function (what) {
  var s = document.getElementById('state');
  if (s) s.textContent = 'the program stopped: ' + what;
};
