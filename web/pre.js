// The page's side of the game, run before it starts: the command line from the URL query, the
// saves from IndexedDB, a script fetched from the server, and the page's notices for the game.
(function () {
  var query = new URLSearchParams(location.search);
  var args = ['--content', '/content', '--data', '/data'];
  var scriptPath = null;
  query.forEach(function (value, name) {
    if (name === 'script') {
      scriptPath = value;
      args.push('--script', '/script.txt');
    } else if (name === 'data' || name === 'content' || name === 'window' || name === 'store') {
      // The page's IndexedDB is the data folder and the content comes with the page; a script
      // always plays headless here (a watched run would block the browser's only thread).
      console.warn('spellframe: the option ' + name + ' does not apply in a browser; ignored');
    } else {
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
  });
  Module.arguments = args;

  // What a headless run prints on standard error goes to the console as errors.
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); };

  var savesInMemory = false;
  var flushing = false;
  var flushAgain = [];

  // Writes /data to IndexedDB; `done` runs once what was written before the call is stored.
  Module.spellframeFlushSaves = function (done) {
    if (savesInMemory) {
      if (done) done();
      return;
    }
    if (flushing) {
      flushAgain.push(done || null);
      return;
    }
    flushOnce(done, false);
  };

  var flushOnce = function (done, retried) {
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      // A file SQLite had open for a moment (its journal) may be gone by the time it is read:
      // the next pass stores what is there now.
      if (err && err.errno === 44 && !retried) return flushOnce(done, true);
      if (err) console.error('spellframe: the saves could not be written to IndexedDB: ' + err);
      if (done) done();
      if (flushAgain.length) {
        var waiting = flushAgain;
        flushAgain = [];
        Module.spellframeFlushSaves(function () {
          waiting.forEach(function (d) { if (d) d(); });
        });
      }
    });
  };

  Module.spellframeSafeAreaInsets = function () {
    var probe = document.getElementById('safe-area');
    if (!probe) return [0, 0, 0, 0];
    var style = getComputedStyle(probe);
    return [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
  };

  // Called by the web platform once it exists: the page's notices go to it from here on.
  Module.spellframeAttachPage = function () {
    // The back button or gesture walks back through one history entry of ours, which is put back.
    history.replaceState({ spellframe: 'base' }, '');
    history.pushState({ spellframe: 'game' }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ spellframe: 'game' }, '');
      Module._spellframe_web_back();
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.spellframeFlushSaves();
      Module._spellframe_web_visibility(document.visibilityState === 'visible' ? 1 : 0);
    });
    window.addEventListener('pagehide', function () {
      Module.spellframeFlushSaves();
      Module._spellframe_web_visibility(0);
    });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted) Module._spellframe_web_visibility(1);
    });
    window.addEventListener('resize', function () { Module._spellframe_web_layout(); });
    // A still screen lets the browser stop calling the game each frame; input wakes it (SDL's
    // own listeners then hand the event over).
    var wake = function () { Module._spellframe_web_wake(); };
    ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
     'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'focus', 'blur'
    ].forEach(function (type) { window.addEventListener(type, wake, { capture: true, passive: true }); });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    addRunDependency('spellframe-saves');
    var loaded = function () { removeRunDependency('spellframe-saves'); };
    var inMemory = function (why) {
      savesInMemory = true;
      console.warn('spellframe: IndexedDB is not available (' + why + '): this game is played in memory and ' +
                   'its progress ends with the page');
      loaded();
    };
    if (typeof indexedDB === 'undefined' || !indexedDB) return inMemory('no indexedDB');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      return inMemory(e);
    }
    FS.syncfs(true, function (err) {
      if (err) return inMemory(err);
      loaded();
    });
  });

  // The pictures and sounds come in packs (web/pack-content.mjs): fetched one after another once
  // the first frame is drawn, a pack the game asks for first (a picture on screen) ahead of the
  // rest. A scripted run plays at once from start to end, so it waits for all of them.
  var packs = [];
  var packOf = {};
  var fetchingPack = false;
  // A pack that failed (a phone losing its network) is tried again later, sooner once the
  // browser says it is back online; its failure is logged once.
  var retryDelay = 2000;
  var retryTimer = 0;
  var retryFailed = function () {
    clearTimeout(retryTimer);
    retryTimer = 0;
    packs.forEach(function (p) { p.failed = false; });
    nextPack();
  };
  window.addEventListener('online', function () { if (retryTimer) retryFailed(); });

  var writePack = function (pack, bytes) {
    var at = 0;
    pack.files.forEach(function (entry) {
      var file = entry[0], size = entry[1];
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file, bytes.subarray(at, at + size));
      at += size;
    });
    pack.done = true;
  };

  var fetchPack = function (pack) {
    return fetch(pack.file)
      .then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (buffer) { writePack(pack, new Uint8Array(buffer)); });
  };

  var nextPack = function () {
    if (fetchingPack) return;
    var pack = packs.find(function (p) { return !p.done && !p.failed; });
    if (!pack) return;
    fetchingPack = true;
    fetchPack(pack)
      .then(function () {
        retryDelay = 2000;
        if (Module._spellframe_web_content_arrived) Module._spellframe_web_content_arrived();
      })
      .catch(function (e) {
        pack.failed = true;
        if (!pack.logged) console.error('spellframe: the content pack ' + pack.file + ' could not be loaded: ' + e + '; trying again later');
        pack.logged = true;
        if (!retryTimer) {
          retryTimer = setTimeout(retryFailed, retryDelay);
          retryDelay = Math.min(retryDelay * 2, 60000);
        }
      })
      .finally(function () {
        fetchingPack = false;
        nextPack();
      });
  };

  // The files still to come, for the game to expect (one per line).
  Module.spellframeArrivingFiles = function () {
    var out = [];
    packs.forEach(function (p) {
      if (!p.done) p.files.forEach(function (entry) { out.push(entry[0]); });
    });
    return out.join('\n');
  };

  // The game needs `file` now: its pack goes first.
  Module.spellframeWantFile = function (file) {
    var pack = packOf[file];
    if (!pack || pack.done || pack.wanted) return;
    pack.wanted = true;
    packs.splice(packs.indexOf(pack), 1);
    packs.unshift(pack);
    Module.spellframeFetchPacks();
  };

  Module.spellframeFetchPacks = nextPack;

  // Called once the game has drawn its first frame: what it does not need to start comes now.
  Module.spellframeFirstFrame = function () {
    nextPack();
    if (Module.onFirstFrame) Module.onFirstFrame();
  };

  // Asked for at once, beside the game's own download (preRun comes only after that).
  var packList = fetch('content-packs.json').then(function (response) {
    if (!response.ok) throw new Error('HTTP ' + response.status);
    return response.json();
  });

  Module.preRun.push(function () {
    addRunDependency('spellframe-packs');
    packList
      .then(function (manifest) {
        packs = manifest.packs;
        packs.forEach(function (p) { p.files.forEach(function (entry) { packOf[entry[0]] = p; }); });
        if (scriptPath === null) return;
        return Promise.all(packs.map(function (p) {
          return fetchPack(p).catch(function (e) {
            p.failed = true;
            console.error('spellframe: the content pack ' + p.file + ' could not be loaded: ' + e);
          });
        }));
      })
      .catch(function (e) {
        console.error('spellframe: the list of content packs could not be loaded: ' + e);
      })
      .finally(function () { removeRunDependency('spellframe-packs'); });
  });

  if (scriptPath !== null) {
    Module.preRun.push(function () {
      addRunDependency('spellframe-script');
      var url;
      try {
        url = new URL(scriptPath, location.href);
      } catch (e) {
        url = null;
      }
      // Only the page's own server: a query must not make the page fetch from elsewhere.
      if (!url || url.origin !== location.origin) {
        console.error('spellframe: cannot read script ' + scriptPath + ': not on this server');
        removeRunDependency('spellframe-script');
        return;
      }
      fetch(url, { cache: 'no-store' })
        .then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then(function (bytes) { FS.writeFile('/script.txt', new Uint8Array(bytes)); })
        .catch(function (e) { console.error('spellframe: cannot read script ' + scriptPath + ': ' + e); })
        .finally(function () { removeRunDependency('spellframe-script'); });
    });
  }
})();
