// Runs before the game starts: the data folder is mounted on IndexedDB and read back,
// so main finds the save file and preferences of the last visit. Where the browser
// refuses storage (some private windows) the folder stays in memory and the game says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  Module.storagePersistent = false;
  let mounted = false;
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
    mounted = true;
  } catch (e) {
    console.warn('Browser storage is not available: ' + e);
  }
  if (!mounted) return;
  Module.addRunDependency('storage');
  const done = function (err) {
    if (err) {
      console.warn('Browser storage refused: ' + err);
      try {
        FS.unmount('/data');
        FS.mkdir('/data');
      } catch (e) {}
    } else {
      Module.storagePersistent = true;
    }
    Module.removeRunDependency('storage');
  };
  try {
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
});

// The player's language, when it is not English, comes in a file of its own
// (content/language-<code>.json: its texts and word lists), written into the content
// folder before the game starts. The game's last choice is remembered by the page; a
// first visit follows the browser's languages as the game does. A guess the game does not
// share is put right once it runs (wordsearch-web.cpp fetches the one it chose).
Module.preRun.push(function () {
  const shipped = ['en', 'es', 'fr', 'de', 'pt_BR', 'it'];
  const fromSystem = function () {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    for (const name of list) {
      const primary = String(name).toLowerCase().split(/[-_.@]/)[0];
      const code = primary === 'pt' ? 'pt_BR' : primary;
      if (shipped.indexOf(code) >= 0) return code;
    }
    return 'en';
  };
  let code = null;
  try { code = localStorage.getItem('wordsearch-language'); } catch (e) {}
  if (shipped.indexOf(code) < 0) code = fromSystem();
  if (code === 'en') return;
  Module.addRunDependency('language');
  Module.loadLanguage(code, function () { Module.removeRunDependency('language'); });
});

// Fetches a language's file and writes what it holds into the content folder; then done().
Module.loadLanguage = function (code, done) {
  fetch('content/language-' + code + '.json').then(function (r) {
    if (!r.ok) throw new Error('HTTP ' + r.status);
    return r.json();
  }).then(function (files) {
    for (const rel of Object.keys(files)) {
      const file = '/content/' + rel;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, files[rel]);
    }
  }).catch(function (e) {
    console.warn('The texts of ' + code + ' cannot be loaded: ' + e);
  }).then(done);
};
