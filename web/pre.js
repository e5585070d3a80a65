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
