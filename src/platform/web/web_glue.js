// The browser side of the page's glue: canvas drawing from the game's display list,
// text measuring, emoji pixels, Web Audio, IndexedDB sync, share, links, notifications.
mergeInto(LibraryManager.library, {
  $WS__postset: 'WS.init();',
  $WS: {
    canvas: null,
    ctx: null,
    measure: null,
    pictures: [],
    tinted: null,
    lastMetrics: '',
    measureFont: '',
    // The canvas size the last whole frame was drawn at, and whether its pixels may have
    // gone since (a lost context): a partial frame is drawn only over a whole one.
    drawnWidth: 0,
    drawnHeight: 0,
    lost: true,
    firstDrawn: false,
    // The canvas box and safe-area insets, measured again only after the page's layout
    // may have changed (asking every frame costs a style pass).
    metrics: null,
    metricsDirty: true,
    metricsChanged: false,
    // Device pixels per CSS pixel of the backing store, at most; lowered while frames
    // come too slowly (see noteFrame).
    pixelRatioCap: 2,
    lastDrawAt: 0,
    run: 0,
    runMs: 0,
    audio: null,
    buffers: null,
    fetched: null,
    prefetch: [],
    voices: null,
    pending: [],
    paused: false,
    font: function (size, bold) {
      return (bold ? 'bold ' : '') + size + 'px sans-serif';
    },
    init: function () {
      // The library's objects are copied into the page as text: maps are made here.
      WS.tinted = new Map();
      WS.buffers = new Map();
      WS.fetched = new Map();
      WS.voices = new Map();
      if (typeof document === 'undefined') return;
      WS.canvas = document.getElementById('game');
      if (WS.canvas) {
        WS.ctx = WS.canvas.getContext('2d', { alpha: false });
        const lost = function () {
          WS.lost = true;
        };
        WS.canvas.addEventListener('contextlost', lost);
        WS.canvas.addEventListener('contextrestored', lost);
        const dirty = function () {
          WS.metricsDirty = true;
        };
        window.addEventListener('resize', dirty);
        window.addEventListener('orientationchange', dirty);
        if (window.visualViewport) window.visualViewport.addEventListener('resize', dirty);
        if (window.ResizeObserver) new ResizeObserver(dirty).observe(WS.canvas);
      }
      const m = document.createElement('canvas');
      m.width = m.height = 4;
      WS.measure = m.getContext('2d');
      // Sound may start only after a gesture; the first one opens the audio context.
      const unlock = function () {
        WS.openAudio();
        if (WS.audio && WS.audio.state === 'running') {
          window.removeEventListener('pointerdown', unlock, true);
          window.removeEventListener('keydown', unlock, true);
        }
      };
      window.addEventListener('pointerdown', unlock, true);
      window.addEventListener('keydown', unlock, true);
    },
    openAudio: function () {
      const AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) return;
      if (!WS.audio) {
        try {
          WS.audio = new AC();
        } catch (e) {
          return;
        }
      }
      if (WS.audio.state === 'suspended' && !WS.paused) WS.audio.resume();
      // Loops asked for before the first gesture start now.
      const waiting = WS.pending;
      WS.pending = [];
      for (const p of waiting) WS.start(p.voice, p.path, p.loop, p.volume);
    },
    // The bytes of a sound: from the page's files when packaged there, else fetched from
    // the site beside the page (the sounds are not in the start-up package), once.
    soundBytes: function (path) {
      let entry = WS.fetched.get(path);
      if (entry) return entry;
      try {
        entry = Promise.resolve(FS.readFile(path).slice().buffer);
      } catch (e) {
        entry = fetch(path.replace(/^\/+/, '')).then(function (r) {
          if (!r.ok) throw new Error('HTTP ' + r.status);
          return r.arrayBuffer();
        }).catch(function (err) {
          console.warn('Cannot load ' + path + ': ' + err);
          WS.fetched.delete(path);
          return null;
        });
      }
      WS.fetched.set(path, entry);
      return entry;
    },
    buffer: function (path) {
      let entry = WS.buffers.get(path);
      if (entry) return entry;
      entry = WS.soundBytes(path).then(function (bytes) {
        if (!bytes) {
          WS.buffers.delete(path);
          return null;
        }
        return new Promise(function (resolve) {
          // decodeAudioData takes the buffer over: the fetched copy stays for another try.
          WS.audio.decodeAudioData(bytes.slice(0), resolve, function () {
            console.warn('Cannot decode ' + path);
            resolve(null);
          });
        });
      });
      WS.buffers.set(path, entry);
      return entry;
    },
    start: function (voice, path, loop, volume) {
      WS.stop(voice);
      const v = { source: null, gain: WS.audio.createGain(), loop: loop, ended: false };
      v.gain.gain.value = volume;
      v.gain.connect(WS.audio.destination);
      WS.voices.set(voice, v);
      WS.buffer(path).then(function (buf) {
        if (WS.voices.get(voice) !== v || v.ended) return;
        if (!buf) {
          v.ended = true;
          return;
        }
        const s = WS.audio.createBufferSource();
        s.buffer = buf;
        s.loop = !!loop;
        s.connect(v.gain);
        s.onended = function () {
          v.ended = true;
        };
        v.source = s;
        s.start();
      });
    },
    stop: function (voice) {
      const v = WS.voices.get(voice);
      if (!v) return;
      v.ended = true;
      if (v.source) {
        try {
          v.source.stop();
        } catch (e) {}
      }
      v.gain.disconnect();
      WS.voices.delete(voice);
    },
    roundedPath: function (x, l, t, w, h, r) {
      if (r <= 0.5) {
        x.rect(l, t, w, h);
        return;
      }
      // Arcs by hand: roundRect is missing from older browsers.
      x.moveTo(l + r, t);
      x.arcTo(l + w, t, l + w, t + h, r);
      x.arcTo(l + w, t + h, l, t + h, r);
      x.arcTo(l, t + h, l, t, r);
      x.arcTo(l, t, l + w, t, r);
      x.closePath();
    },
    // Called for each drawn frame. In a run of frames drawn one after another (a drag, a
    // slide), when 30 of them come slower than 50 a second the browser cannot commit this
    // many pixels in time: the backing store steps down by half a device pixel per CSS
    // pixel, to one at the least, for the rest of the visit. The page can hold it still
    // (window.wordsearchFixedPixelRatio, for pixel comparisons in the tests).
    noteFrame: function () {
      const now = performance.now();
      const gap = now - WS.lastDrawAt;
      WS.lastDrawAt = now;
      if (gap > 100) {
        WS.run = 0;
        WS.runMs = 0;
        return;
      }
      WS.run++;
      WS.runMs += gap;
      if (WS.run < 30) return;
      if (WS.runMs > 30 * 20 && WS.pixelRatioCap > 1 && !window.wordsearchFixedPixelRatio) {
        WS.pixelRatioCap = Math.max(1, WS.pixelRatioCap - 0.5);
        WS.metricsDirty = true;
      }
      WS.run = 0;
      WS.runMs = 0;
    },
    tint: function (id, r, g, b) {
      const key = id + ':' + r + ',' + g + ',' + b;
      let c = WS.tinted.get(key);
      if (c) return c;
      const src = WS.pictures[id];
      c = document.createElement('canvas');
      c.width = src.width;
      c.height = src.height;
      const x = c.getContext('2d');
      x.drawImage(src, 0, 0);
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      x.fillRect(0, 0, c.width, c.height);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(src, 0, 0);
      if (WS.tinted.size > 512) WS.tinted.clear();
      WS.tinted.set(key, c);
      return c;
    },
  },

  ws_canvas_metrics__deps: ['$WS'],
  ws_canvas_metrics: function (out) {
    const c = WS.canvas;
    if (WS.metricsDirty || !WS.metrics) {
      WS.metricsDirty = false;
      // At most two device pixels per CSS pixel: a 3x backing store has 2.25 times the
      // pixels of a 2x one, which a browser drawing the canvas without a GPU cannot
      // commit at a smooth frame rate, for letters that look the same at phone size.
      const dpr = Math.min(window.devicePixelRatio || 1, WS.pixelRatioCap);
      const box = c.getBoundingClientRect();
      const cs = getComputedStyle(document.documentElement);
      const inset = function (name) {
        return parseFloat(cs.getPropertyValue(name)) || 0;
      };
      WS.metrics = [box.width, box.height, dpr, inset('--sat'), inset('--sar'), inset('--sab'), inset('--sal')];
      const key = WS.metrics.join(',');
      if (key !== WS.lastMetrics) WS.metricsChanged = true;
      WS.lastMetrics = key;
      const w = Math.max(1, Math.round(box.width * dpr));
      const h = Math.max(1, Math.round(box.height * dpr));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
      }
    }
    const v = WS.metrics;
    for (let i = 0; i < 7; i++) HEAPF32[(out >> 2) + i] = v[i];
    // A lost context counts as a change: the frame is drawn again whole, even unchanged.
    const changed = WS.metricsChanged || WS.lost;
    WS.metricsChanged = false;
    return changed ? 1 : 0;
  },

  ws_canvas_draw__deps: ['$WS'],
  ws_canvas_draw: function (ops, count, strings, cr, cg, cb, ax, ay, aw, ah) {
    const x = WS.ctx;
    const c = WS.canvas;
    const partial = aw > 0;
    if (partial && (WS.lost || c.width !== WS.drawnWidth || c.height !== WS.drawnHeight)) return 0;
    WS.noteFrame();
    const f = HEAPF32.subarray(ops >> 2, (ops >> 2) + count);
    // Canvas state is set only when it changes: parsing a font or a colour text costs
    // more than drawing a letter.
    let alpha = -1;
    let fill = '';
    const rgba = [-1, -1, -1, -1];
    let font = '';
    let fontSize = -1;
    let fontBold = -1;
    let align = -1;
    const setAlpha = function (a) {
      if (a !== alpha) x.globalAlpha = alpha = a;
    };
    const setFill = function (i) {
      // The colour's text is made only for a new colour.
      if (f[i] === rgba[0] && f[i + 1] === rgba[1] && f[i + 2] === rgba[2] && f[i + 3] === rgba[3]) return;
      rgba[0] = f[i];
      rgba[1] = f[i + 1];
      rgba[2] = f[i + 2];
      rgba[3] = f[i + 3];
      const c = 'rgba(' + f[i] + ',' + f[i + 1] + ',' + f[i + 2] + ',' + f[i + 3] + ')';
      if (c !== fill) x.fillStyle = fill = c;
    };
    x.setTransform(1, 0, 0, 1, 0, 0);
    x.globalAlpha = 1;
    x.fillStyle = 'rgb(' + cr + ',' + cg + ',' + cb + ')';
    if (partial) {
      x.save();
      x.beginPath();
      x.rect(ax, ay, aw, ah);
      x.clip();
      x.fillRect(ax, ay, aw, ah);
    } else {
      x.fillRect(0, 0, c.width, c.height);
      WS.drawnWidth = c.width;
      WS.drawnHeight = c.height;
      WS.lost = false;
      if (!WS.firstDrawn) {
        WS.firstDrawn = true;
        if (Module.keptPictures) setTimeout(Module.keptPictures.readRest, 0);
      }
      if (WS.prefetch.length) {
        const paths = WS.prefetch;
        WS.prefetch = [];
        setTimeout(function () {
          for (const p of paths) WS.soundBytes(p);
        }, 0);
      }
    }
    x.imageSmoothingEnabled = true;
    x.imageSmoothingQuality = 'high';
    x.textBaseline = 'middle';
    let i = 0;
    while (i < count) {
      switch (f[i]) {
        case 1: {  // rounded rectangle: x y w h radius r g b a
          setAlpha(1);
          setFill(i + 6);
          x.beginPath();
          WS.roundedPath(x, f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5]);
          x.fill();
          i += 10;
          break;
        }
        case 2: {  // picture piece: id sx sy sw sh dx dy dw dh r g b alpha
          const id = f[i + 1];
          const src = f[i + 10] === 255 && f[i + 11] === 255 && f[i + 12] === 255 ? WS.pictures[id]
                                                                                   : WS.tint(id, f[i + 10], f[i + 11], f[i + 12]);
          if (src) {
            setAlpha(f[i + 13]);
            x.drawImage(src, f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7], f[i + 8], f[i + 9]);
          }
          i += 14;
          break;
        }
        case 3: {  // text line: offset length x y size bold align r g b a
          setAlpha(1);
          if (f[i + 5] !== fontSize || f[i + 6] !== fontBold) {
            fontSize = f[i + 5];
            fontBold = f[i + 6];
            const fo = WS.font(fontSize, fontBold);
            if (fo !== font) x.font = font = fo;
          }
          if (f[i + 7] !== align) {
            align = f[i + 7];
            x.textAlign = align === 0 ? 'left' : align === 1 ? 'center' : 'right';
          }
          setFill(i + 8);
          x.fillText(UTF8ToString(strings + f[i + 1], f[i + 2]), f[i + 3], f[i + 4]);
          i += 12;
          break;
        }
        case 4:  // clip: x y w h
          x.save();
          x.beginPath();
          x.rect(f[i + 1], f[i + 2], f[i + 3], f[i + 4]);
          x.clip();
          i += 5;
          break;
        case 5:  // end of clip or turn: the state saved with it comes back
          x.restore();
          alpha = -1;
          fill = '';
          rgba[0] = -1;
          font = '';
          fontSize = -1;
          fontBold = -1;
          align = -1;
          i += 1;
          break;
        case 6: {  // turn about a point: px py degrees
          x.save();
          x.translate(f[i + 1], f[i + 2]);
          x.rotate((f[i + 3] * Math.PI) / 180);
          x.translate(-f[i + 1], -f[i + 2]);
          i += 4;
          break;
        }
        default:
          console.warn('Unknown drawing operation ' + f[i]);
          i = count;
      }
    }
    if (partial) x.restore();
    x.globalAlpha = 1;
    return 1;
  },

  ws_picture_upload__deps: ['$WS'],
  ws_picture_upload: function (id, rgba, width, height, name, nameLength, borders) {
    const c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    const data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    c.getContext('2d').putImageData(data, 0, 0);
    if (nameLength > 0 && Module.keptPictures) {
      const b = Array.from(HEAPF32.subarray(borders >> 2, (borders >> 2) + 4));
      Module.keptPictures.keep(UTF8ToString(name, nameLength), data, b, !WS.firstDrawn);
    }
    WS.pictures[id] = c;
    // A bitmap draws faster than a canvas on most browsers; the canvas serves until it is ready.
    if (window.createImageBitmap) {
      createImageBitmap(c).then(function (bmp) {
        if (WS.pictures[id] === c) WS.pictures[id] = bmp;
      }, function () {});
    }
  },

  // A picture kept from an earlier visit (kept-pictures.js) becomes picture id: its width,
  // height and nine-slice borders go to out; 0 when it has to be painted.
  ws_picture_kept__deps: ['$WS'],
  ws_picture_kept: function (name, nameLength, id, out) {
    const k = Module.keptPictures && Module.keptPictures.take(UTF8ToString(name, nameLength));
    if (!k) return 0;
    WS.pictures[id] = k.image;
    const f = (out >> 2);
    HEAPF32[f] = k.width;
    HEAPF32[f + 1] = k.height;
    for (let i = 0; i < 4; i++) HEAPF32[f + 2 + i] = k.borders[i];
    return 1;
  },

  // A digest of a picture's pixels as the page holds it (for the tests).
  ws_test_picture_digest__deps: ['$WS'],
  ws_test_picture_digest: function (id) {
    const src = WS.pictures[id];
    if (!src) return 0;
    const c = document.createElement('canvas');
    c.width = src.width;
    c.height = src.height;
    const x = c.getContext('2d', { willReadFrequently: true });
    x.drawImage(src, 0, 0);
    const d = x.getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; i++) h = Math.imul(h ^ d[i], 16777619);
    return h >>> 0;
  },

  ws_text_width__deps: ['$WS'],
  ws_text_width: function (utf8, length, size, bold) {
    // Setting a font parses it, which costs more than measuring: only a new one is set.
    const font = WS.font(size, bold);
    if (font !== WS.measureFont) WS.measure.font = WS.measureFont = font;
    return WS.measure.measureText(UTF8ToString(utf8, length)).width;
  },

  ws_emoji_pixels__deps: ['$WS', 'malloc'],
  ws_emoji_pixels: function (utf8, length, widthPtr, heightPtr) {
    const text = UTF8ToString(utf8, length);
    // Drawn at the size whose glyphs are 128 pixels high, as the desktop's emoji font.
    const size = 109;
    const font = size + 'px "Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", sans-serif';
    WS.measure.font = WS.measureFont = font;
    const m = WS.measure.measureText(text);
    const w = Math.ceil(m.width);
    const h = 128;
    if (w <= 0) return 0;
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const x = c.getContext('2d', { willReadFrequently: true });
    x.font = font;
    x.textBaseline = 'middle';
    x.textAlign = 'left';
    x.fillText(text, 0, h / 2);
    const pixels = x.getImageData(0, 0, w, h).data;
    let visible = false;
    for (let p = 3; p < pixels.length; p += 4) {
      if (pixels[p] !== 0) {
        visible = true;
        break;
      }
    }
    if (!visible) return 0;
    const out = _malloc(pixels.length);
    HEAPU8.set(pixels, out);
    HEAP32[widthPtr >> 2] = w;
    HEAP32[heightPtr >> 2] = h;
    return out;
  },

  ws_sound_play__deps: ['$WS'],
  ws_sound_play: function (voice, path, loop, volume) {
    const p = UTF8ToString(path);
    if (!WS.audio || WS.audio.state !== 'running') {
      // Before the first gesture only loops are kept, to start with it.
      if (loop) WS.pending.push({ voice: voice, path: p, loop: loop, volume: volume });
      return;
    }
    WS.start(voice, p, loop, volume);
  },
  // A sound to fetch once the first frame is drawn, so it is there for the first touch.
  ws_sound_prefetch__deps: ['$WS'],
  ws_sound_prefetch: function (path) {
    WS.prefetch.push(UTF8ToString(path));
  },
  ws_sound_stop__deps: ['$WS'],
  ws_sound_stop: function (voice) {
    WS.pending = WS.pending.filter(function (p) {
      return p.voice !== voice;
    });
    WS.stop(voice);
  },
  ws_sound_volume__deps: ['$WS'],
  ws_sound_volume: function (voice, volume) {
    const v = WS.voices.get(voice);
    if (v) v.gain.gain.value = volume;
    for (const p of WS.pending) if (p.voice === voice) p.volume = volume;
  },
  ws_sound_playing__deps: ['$WS'],
  ws_sound_playing: function (voice) {
    const v = WS.voices.get(voice);
    return v && !v.ended ? 1 : 0;
  },
  ws_sound_pause__deps: ['$WS'],
  ws_sound_pause: function (paused) {
    WS.paused = !!paused;
    if (!WS.audio) return;
    if (paused) WS.audio.suspend();
    else WS.audio.resume();
  },

  // Each change of the data folder goes to IndexedDB at once, file by file, in one
  // transaction started before this returns: a save made as the page closes still lands
  // (a whole-folder sync would first read the database, and the page would be gone).
  // The entries are IDBFS's own, so the next visit's mount reads them back.
  ws_storage_put__deps: ['$WS', '$FS', '$IDBFS'],
  ws_storage_put: function (pathPtr, removed) {
    if (!Module.storagePersistent) return;
    const path = UTF8ToString(pathPtr);
    const db = IDBFS.dbs['/data'];
    const failed = function (e) {
      console.warn('Saving ' + path + ' to the browser storage failed: ' + e);
    };
    if (!db) {
      FS.syncfs(false, function (err) {
        if (err) failed(err);
      });
      return;
    }
    try {
      const tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = tx.objectStore(IDBFS.DB_STORE_NAME);
      tx.onerror = function (e) {
        failed(tx.error);
        e.preventDefault();
      };
      if (removed) {
        store.delete(path);
      } else {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) throw err;
          store.put(entry, path);
        });
      }
      if (tx.commit) tx.commit();
    } catch (e) {
      failed(e);
    }
  },

  // The browser's preferred languages, most preferred first, joined by commas, as a
  // UTF-8 text from malloc (the caller frees it).
  ws_languages__deps: ['malloc'],
  ws_languages: function () {
    const list = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''])
      .join(',');
    const size = lengthBytesUTF8(list) + 1;
    const out = _malloc(size);
    stringToUTF8(list, out, size);
    return out;
  },

  ws_share_text: function (text, subject) {
    const t = UTF8ToString(text);
    const s = UTF8ToString(subject);
    if (navigator.share) {
      navigator.share({ title: s || document.title, text: t }).catch(function () {});
      return 1;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(t).catch(function () {});
      return 2;
    }
    return 0;
  },

  ws_open_url: function (url) {
    let u;
    try {
      u = new URL(UTF8ToString(url));
    } catch (e) {
      return 0;
    }
    if (u.protocol !== 'http:' && u.protocol !== 'https:') return 0;
    const w = window.open(u.href, '_blank', 'noopener,noreferrer');
    return 1;
  },

  ws_notify: function (title, body) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    try {
      new Notification(UTF8ToString(title), { body: UTF8ToString(body), icon: 'icon.svg' });
    } catch (e) {}
  },

  ws_vibrate: function (on, off, again) {
    if (!navigator.vibrate) return;
    try {
      navigator.vibrate(again > 0 ? [on, off, again] : on);
    } catch (e) {}
  },

  ws_leave_page: function () {
    // The page sits on a guard entry of its own (see index.html): two steps back leave it.
    if (history.length <= 2) return 0;
    history.go(-2);
    return 1;
  },

  // ---- letters by their language's rules (platform/TextRules.cpp): the page's own
  // Unicode data, as the desktop has ICU's.
  $WSText: {
    read: function (ptr, length) {
      let s = '';
      for (let i = 0; i < length; i++) s += String.fromCharCode(HEAPU16[(ptr >> 1) + i]);
      return s;
    },
    write: function (s, out, capacity) {
      if (s.length > capacity) return -1;
      for (let i = 0; i < s.length; i++) HEAPU16[(out >> 1) + i] = s.charCodeAt(i);
      return s.length;
    },
  },
  ws_text_case__deps: ['$WSText'],
  ws_text_case: function (text, length, language, upper, out, capacity) {
    const s = WSText.read(text, length);
    // No language is the root rules ("und"), never the browser's own language.
    const tag = UTF8ToString(language).replace(/_/g, '-') || 'und';
    let r;
    try {
      r = upper ? s.toLocaleUpperCase(tag) : s.toLocaleLowerCase(tag);
    } catch (e) {
      r = upper ? s.toUpperCase() : s.toLowerCase();
    }
    return WSText.write(r, out, capacity);
  },
  ws_text_nfc__deps: ['$WSText'],
  ws_text_nfc: function (text, length, out, capacity) {
    return WSText.write(WSText.read(text, length).normalize('NFC'), out, capacity);
  },
  ws_text_is_mark: function (unit) {
    return /^\p{M}$/u.test(String.fromCharCode(unit)) ? 1 : 0;
  },
  ws_text_script: function (unit, out, capacity) {
    const c = String.fromCharCode(unit);
    const names = ['Latin', 'Greek', 'Cyrillic', 'Armenian', 'Hebrew', 'Arabic', 'Syriac', 'Thaana', 'Devanagari',
      'Bengali', 'Gurmukhi', 'Gujarati', 'Oriya', 'Tamil', 'Telugu', 'Kannada', 'Malayalam', 'Sinhala', 'Thai', 'Lao',
      'Tibetan', 'Myanmar', 'Georgian', 'Hangul', 'Ethiopic', 'Cherokee', 'Khmer', 'Mongolian', 'Hiragana', 'Katakana',
      'Bopomofo', 'Han', 'Javanese', 'Balinese', 'Inherited', 'Common'];
    let found = '';
    for (const n of names) {
      if (new RegExp('^\\p{Script=' + n + '}$', 'u').test(c)) {
        found = n;
        break;
      }
    }
    stringToUTF8(found, out, capacity);
  },
});
