// Runs before the game's main(): the save folder is IndexedDB-backed and is
// read back from the browser's storage before the game looks for its save.
Module['arguments'] = Module['arguments'] || [];
Module['arguments'].push('--data-dir', '/data');
(function () {
  // A page address like index.html?seed=7 gives a reproducible run (tests);
  // only a plain number is passed on.
  var seed = new URLSearchParams(location.search).get('seed');
  if (seed !== null && /^[0-9]{1,18}$/.test(seed)) Module['arguments'].push('--seed', seed);
})();
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('spa-save-folder');
  FS.syncfs(true, function (err) {
    if (err) console.warn('spa: the saved game could not be read from the browser storage: ' + err);
    removeRunDependency('spa-save-folder');
  });
});
// Writes the save folder to IndexedDB; the game calls it after each save.
// A request while one is running is kept and run after it.
Module['spaSyncSave'] = (function () {
  var running = false, again = false;
  function run() {
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('spa: the game could not be saved to the browser storage: ' + err);
      else Module['spaSavesStored'] = (Module['spaSavesStored'] || 0) + 1;
      if (again) { again = false; run(); }
    });
  }
  return function () { if (running) again = true; else run(); };
})();
