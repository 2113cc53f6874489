// The page's side of the browser front end, run before the game starts:
// the save directory from IndexedDB, the save's lock, the fonts, sound,
// the back button and the page's visibility. C++ reaches these through
// Module.swish* (see src/platform/web).
(function () {
  var inPage = typeof window !== 'undefined' && typeof document !== 'undefined';
  var saveDir = '/home/web_user/.local/share/swish';
  Module.preRun = Module.preRun || [];

  // Printed output: stdout to console.log, stderr to console.error (its
  // "warning: " lines to console.warn), as a terminal shows them; the
  // save's refusal is a warning, also shown in the page.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    var refused = /is in use by another game/.exec(text);
    if (refused && inPage) {
      var message = text.replace(/^.*?(The save file )/, '$1');
      console.warn(message);
      // The page says it in a browser's words: the file's path means
      // nothing to a player here (the console keeps the whole text).
      if (Module.swishShowMessage)
        Module.swishShowMessage('Swish is already open in another tab of this browser. Its save was left ' +
                                'untouched. Close the other tab, then reload this one.', true);
      return;
    }
    if (/^warning: /.test(text)) console.warn(text);
    else console.error(text);
  };
  if (!inPage) return;

  window.swishState = window.swishState || { scene: '', frames: 0 };

  // The save directory lives in IndexedDB: loaded before the game starts,
  // written back after each durable write (IdbSaveSync).
  Module.swishSave = {
    busy: false, again: false, pending: [],
    flush: function () {
      this.pending.push(performance.now());
      if (this.busy) { this.again = true; return; }
      this.run();
    },
    run: function () {
      var self = this, asked = this.pending;
      this.pending = [];
      this.busy = true;
      FS.syncfs(false, function (err) {
        self.busy = false;
        var now = performance.now();
        if (err) console.error('WebSave.Flush failed: ' + err);
        else if (asked.length) window.swishState.lastFlushMs = now - asked[0];
        window.swishState.flushes = (window.swishState.flushes | 0) + 1;
        if (self.again) { self.again = false; self.run(); }
      });
    }
  };
  Module.preRun.push(function () {
    FS.mkdirTree(saveDir);
    FS.mount(IDBFS, {}, saveDir);
    Module.addRunDependency('swish-save');
    FS.syncfs(true, function (err) {
      if (err) console.error('WebSave.Load failed: ' + err);
      Module.removeRunDependency('swish-save');
    });
  });

  // One tab on the save: the first one holds the browser's lock as long as
  // it lives; a second is refused its save (WebLockGate). Web Locks exist
  // in secure contexts only (https, or this machine); a page opened over
  // the local network by address asks the other tabs instead, on a
  // BroadcastChannel: a tab that holds the save answers.
  Module.preRun.push(function () {
    Module.addRunDependency('swish-lock');
    function decided(held) {
      Module.swishSaveLock = held ? 'held' : 'refused';
      Module.removeRunDependency('swish-lock');
    }
    if (navigator.locks) {
      navigator.locks.request('swish-save', { ifAvailable: true }, function (lock) {
        decided(!!lock);
        if (lock) return new Promise(function () {});  // held until the tab closes
      });
      return;
    }
    if (typeof BroadcastChannel === 'undefined') { decided(true); return; }
    var channel = Module.swishSaveChannel = new BroadcastChannel('swish-save'), answered = false;
    channel.onmessage = function (e) {
      if (e.data === 'taken') answered = true;
      else if (e.data === 'who' && Module.swishSaveLock === 'held') channel.postMessage('taken');
    };
    channel.postMessage('who');
    setTimeout(function () { decided(!answered); }, 250);
  });

  // The game's font, DejaVu Sans, drawn by the canvas (CanvasTextRenderer);
  // the bold face comes after the start.
  Module.swishFontFaces = 0;
  function addFace(url, weight) {
    var face = new FontFace('SwishSans', 'url(' + url + ')', { weight: weight });
    return face.load().then(function (f) { document.fonts.add(f); Module.swishFontFaces++; });
  }
  Module.preRun.push(function () {
    Module.addRunDependency('swish-font');
    addFace('fonts/DejaVuSans.ttf', 'normal').catch(function (e) {
      console.error('WebText: no font: ' + e);
    }).then(function () { Module.removeRunDependency('swish-font'); });
  });
  Module.postRun = Module.postRun || [];
  Module.postRun.push(function () {
    addFace('fonts/DejaVuSans-Bold.ttf', 'bold').catch(function (e) { console.error('WebText: no bold font: ' + e); });
  });

  // Text as SDL_ttf lays it out: the font's line skip, words wrapped at the
  // wrap width, each line aligned within the widest. Returns malloc'd RGBA.
  var textCanvas = null;
  Module.swishText = {
    render: function (text, px, bold, wrap, align, sizeOut) {
      if (!textCanvas) textCanvas = document.createElement('canvas');
      var ctx = textCanvas.getContext('2d', { willReadFrequently: true });
      var font = (bold ? 'bold ' : '') + px + 'px SwishSans';
      ctx.font = font;
      var m = ctx.measureText('Ag');
      var ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.93);
      var descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.24);
      var skip = ascent + descent;
      // FreeType's hinting (SDL_ttf) rounds each glyph's advance to whole
      // pixels; measured the same way, lines wrap where the desktop's do.
      var advance = {};
      function width(l) {
        var sum = 0;
        for (var ch of l) {
          if (advance[ch] === undefined) advance[ch] = Math.round(ctx.measureText(ch).width);
          sum += advance[ch];
        }
        return sum;
      }
      var lines = [];
      text.split('\n').forEach(function (para) {
        if (wrap <= 0) { lines.push(para); return; }
        var words = para.split(' '), line = '';
        words.forEach(function (w) {
          var next = line ? line + ' ' + w : w;
          if (line && width(next) > wrap) { lines.push(line); line = w; } else line = next;
        });
        lines.push(line);
      });
      var widths = lines.map(function (l) { return Math.max(width(l), Math.ceil(ctx.measureText(l).width)); });
      var w = Math.max(1, Math.max.apply(null, widths)), h = Math.max(1, lines.length * skip);
      textCanvas.width = w;
      textCanvas.height = h;
      ctx.font = font;
      ctx.fillStyle = '#fff';
      ctx.textBaseline = 'alphabetic';
      ctx.clearRect(0, 0, w, h);
      lines.forEach(function (l, i) {
        var x = align === 1 ? (w - widths[i]) / 2 : align === 2 ? w - widths[i] : 0;
        ctx.fillText(l, x, i * skip + ascent);
      });
      var data = ctx.getImageData(0, 0, w, h).data;
      // The canvas gives colour scaled by coverage at the edges: the texture
      // is white with alpha, as SDL_ttf's.
      for (var p = 0; p < data.length; p += 4) { data[p] = data[p + 1] = data[p + 2] = 255; }
      var ptr = _malloc(data.length);
      HEAPU8.set(data, ptr);
      HEAP32[sizeOut >> 2] = w;
      HEAP32[(sizeOut >> 2) + 1] = h;
      return ptr;
    }
  };

  // Sound through Web Audio (WebAudioBackend). The context starts on the
  // first touch, click or key, as browsers require.
  var audio = {
    ctx: null, buffers: {}, voices: {},
    context: function () {
      if (!this.ctx) {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) return null;
        this.ctx = new C();
      }
      return this.ctx;
    },
    unlock: function () {
      var c = audio.context();
      if (c && c.state === 'suspended' && !document.hidden) c.resume();
    },
    buffer: function (path) {
      var self = this;
      if (!this.buffers[path]) {
        var c = this.context();
        var bytes;
        try { bytes = FS.readFile(path); } catch (e) { bytes = null; }
        // The music is kept out of the first download: its file in the
        // package is the WAV header alone, the sound is beside the page.
        var load = bytes && bytes.length > 64 ? Promise.resolve(bytes.slice().buffer)
          : fetch('music/' + path.replace(/^.*\//, '')).then(function (r) {
              if (!r.ok) throw new Error(r.status + ' ' + path);
              return r.arrayBuffer();
            });
        this.buffers[path] = load.then(function (b) {
          return new Promise(function (ok, fail) { c.decodeAudioData(b, ok, fail); });
        }).then(function (decoded) { self.buffers[path] = decoded; return decoded; }, function (e) {
          console.error('WebAudio: cannot decode ' + path + ': ' + e);
        });
      }
      return this.buffers[path];
    },
    start: function (id, path, volume, pitch, loop) {
      var c = this.context();
      if (!c) return;
      var v = { path: path, volume: volume, pitch: pitch, loop: loop, asked: performance.now(), playing: true,
                paused: false, node: null, gain: null };
      this.voices[id] = v;
      var b = this.buffer(path), self = this;
      if (b instanceof AudioBuffer) this.play(id, v, b);
      else if (b) b.then(function (d) { if (d) self.play(id, v, d); });
    },
    play: function (id, v, buffer) {
      if (this.voices[id] !== v || !v.playing) return;
      // A one-shot asked for long before it could sound is dropped.
      if (!v.loop && performance.now() - v.asked > 400) { v.playing = false; return; }
      var c = this.ctx;
      v.gain = c.createGain();
      v.gain.gain.value = v.volume;
      v.gain.connect(c.destination);
      v.node = c.createBufferSource();
      v.node.buffer = buffer;
      v.node.loop = v.loop;
      v.node.playbackRate.value = v.pitch;
      v.node.connect(v.gain);
      var self = this;
      v.node.onended = function () { if (!v.loop) { v.playing = false; delete self.voices[id]; } };
      v.node.start();
      if (v.paused) { v.gain.gain.value = 0; v.node.playbackRate.value = 0; }
    },
    stop: function (id) {
      var v = this.voices[id];
      if (!v) return;
      v.playing = false;
      if (v.node) { try { v.node.stop(); } catch (e) {} }
      delete this.voices[id];
    },
    pause: function (id) {
      var v = this.voices[id];
      if (!v) return;
      v.paused = true;
      if (v.gain) v.gain.gain.value = 0;
      if (v.node) v.node.playbackRate.value = 0;
    },
    resume: function (id) {
      var v = this.voices[id];
      if (!v) return;
      v.paused = false;
      if (v.gain) v.gain.gain.value = v.volume;
      if (v.node) v.node.playbackRate.value = v.pitch;
    },
    volume: function (id, volume) {
      var v = this.voices[id];
      if (!v) return;
      v.volume = volume;
      if (v.gain && !v.paused) v.gain.gain.value = volume;
    },
    pitch: function (id, pitch) {
      var v = this.voices[id];
      if (!v) return;
      v.pitch = pitch;
      if (v.node && !v.paused) v.node.playbackRate.value = pitch;
    },
    playing: function (id) { var v = this.voices[id]; return !!(v && v.playing); }
  };
  Module.swishAudio = audio;
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, audio.unlock, { capture: true, passive: true });
  });

  // A hidden page runs no frames (WebPage) and plays no sound; both come
  // back with the page.
  Module.swishShown = 0;
  document.addEventListener('visibilitychange', function () {
    window.swishState.hidden = document.hidden;
    if (!document.hidden) Module.swishShown++;
    if (!audio.ctx) return;
    if (document.hidden) audio.ctx.suspend();
    else audio.ctx.resume();
  });

  // The browser's back button is the game's back action: the page keeps
  // one entry of its own in the history and counts the presses (WebInput).
  Module.swishBackPresses = 0;
  history.pushState({ swish: true }, '');
  window.addEventListener('popstate', function () {
    Module.swishBackPresses++;
    history.pushState({ swish: true }, '');
  });
})();
