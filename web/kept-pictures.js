// The pictures the game painted on an earlier visit, kept in IndexedDB under the build
// that painted them: a later start shows them at once instead of painting them again.
// Those the first frame showed are read back before main runs; the others after the
// first frame, while the player looks at the title. A new build, or a record that does
// not add up, starts the store over. Without IndexedDB every picture is painted, as
// on a first visit.
Module.keptPictures = (function () {
  const DB = 'wordsearch-pictures';
  const STORE = 'pictures';
  // The page names the build (index.html, from the wasm's and the package's digests).
  const build = typeof Module.picturesBuild === 'string' && !/^@/.test(Module.picturesBuild) ? Module.picturesBuild : '';
  // A start never waits longer than this for the store.
  const kMaxWaitMs = 2000;
  const ready = new Map();  // name -> { image, width, height, borders }
  const waiting = [];  // records read back after the first frame
  const unsaved = [];
  let db = null;
  let flushing = false;

  const open = function () {
    return new Promise(function (resolve) {
      let req;
      try {
        req = indexedDB.open(DB, 1);
      } catch (e) {
        resolve(null);
        return;
      }
      req.onupgradeneeded = function () { req.result.createObjectStore(STORE); };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function () { resolve(null); };
      req.onblocked = function () { resolve(null); };
    });
  };

  const sound = function (r) {
    return r && r.build === build && typeof r.name === 'string' && r.pixels instanceof Blob &&
      r.width > 0 && r.height > 0 && r.pixels.size === r.width * r.height * 4 &&
      Array.isArray(r.borders) && r.borders.length === 4;
  };

  const decode = function (r) {
    return r.pixels.arrayBuffer()
      .then(function (buf) { return createImageBitmap(new ImageData(new Uint8ClampedArray(buf), r.width, r.height)); })
      .then(function (image) {
        if (!ready.has(r.name)) ready.set(r.name, { image: image, width: r.width, height: r.height, borders: r.borders });
      }, function () {});
  };

  // Reads the store; resolves once the first frame's pictures are ready (or given up on).
  const load = function () {
    try {
      // A browser that refuses storage may throw at the mere mention of indexedDB.
      if (!build || typeof indexedDB === 'undefined' || !indexedDB || !window.createImageBitmap) return Promise.resolve();
    } catch (e) {
      return Promise.resolve();
    }
    const work = open().then(function (opened) {
      db = opened;
      if (!db) return null;
      return new Promise(function (resolve) {
        const tx = db.transaction(STORE, 'readonly');
        const req = tx.objectStore(STORE).getAll();
        req.onsuccess = function () { resolve(req.result || []); };
        req.onerror = function () { resolve([]); };
      });
    }).then(function (records) {
      if (!records || !records.length) return null;
      if (!records.every(sound)) {
        // Another build's pictures, or a damaged record: none of them is used.
        db.transaction(STORE, 'readwrite').objectStore(STORE).clear();
        return null;
      }
      for (const r of records) if (!r.start) waiting.push(r);
      return Promise.all(records.filter(function (r) { return r.start; }).map(decode));
    }).catch(function () {});
    return Promise.race([work, new Promise(function (resolve) { setTimeout(resolve, kMaxWaitMs); })]);
  };

  const flush = function () {
    flushing = false;
    if (!db || !unsaved.length) return;
    const batch = unsaved.splice(0);
    try {
      const tx = db.transaction(STORE, 'readwrite');
      const store = tx.objectStore(STORE);
      for (const p of batch) {
        store.put({ name: p.name, build: build, width: p.pixels.width, height: p.pixels.height, borders: p.borders,
                    start: p.start, pixels: new Blob([p.pixels.data]) }, p.name);
      }
    } catch (e) {
      console.warn('Keeping the painted pictures failed: ' + e);
    }
  };

  return {
    load: load,
    // The kept picture of that name, once; null when it has to be painted.
    take: function (name) {
      const k = ready.get(name);
      if (k) ready.delete(name);
      return k || null;
    },
    // A picture just painted (its ImageData and nine-slice borders), to keep for the next
    // visit; stored a moment later, away from the frame that painted it.
    keep: function (name, pixels, borders, start) {
      if (!db) return;
      unsaved.push({ name: name, pixels: pixels, borders: borders, start: start });
      if (!flushing) {
        flushing = true;
        setTimeout(flush, 1000);
      }
    },
    // After the first frame: the rest of the kept pictures, one after another.
    readRest: function () {
      const next = function () {
        const r = waiting.shift();
        if (r) decode(r).then(next);
      };
      next();
    },
  };
})();
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Module.addRunDependency('pictures');
  const go = function () { Module.removeRunDependency('pictures'); };
  Module.keptPictures.load().then(go, go);
});
