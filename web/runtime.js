// The game's own page-side runtime, run before main (link it with --pre-js web/runtime.js; it needs -lidbfs.js and
// FS among the exported runtime methods).
//
// - The data folder (where the preferences store, the saved priority document and the device id live) is an
//   IndexedDB folder (IDBFS) mounted at the program's default data path and read back before main starts, so a
//   reload continues where the player was. The program copies it back after every store commit
//   (engine/platform/DataFolderSyncBrowser.cpp); this file adds the copy when the page is hidden or closed.
// - Sound needs nothing here: the program opens its sound device only after the player's first touch, click or key
//   (engine/platform/PageScreenBrowser.cpp), so no audio context is made, or blocked, before it.
// - The program ends with exit(code), which reaches the page's Module.quit.
(function () {
  // DataFolder::DefaultPath() under emscripten's environment (HOME=/home/web_user, no XDG_DATA_HOME).
  var DATA_FOLDER = "/home/web_user/.local/share/hollowhouse";

  Module.preRun = [].concat(Module.preRun || [], [function () {
    FS.mkdirTree(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    addRunDependency("hh-data-folder");
    FS.syncfs(true, function (error) {
      // An unreadable IndexedDB (private windows of some browsers) leaves an empty folder: the game starts anew.
      if (error) console.warn("data folder: " + (error.message || error.name || error));
      removeRunDependency("hh-data-folder");
    });
  }]);

  // Hidden or closed: what the store holds is committed and copied at once.
  function pageHidden() {
    if (Module.calledRun && Module._hh_page_hidden) Module._hh_page_hidden();
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") pageHidden();
  });
  addEventListener("pagehide", pageHidden);
})();
