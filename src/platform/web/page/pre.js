// The page's side of the browser backend, run inside the game's module before it starts:
// the preferences' storage, the pointer and keys, the back gesture, visibility and
// orientation, all forwarded to the functions of playtown_web.cpp.
(function () {
  'use strict';
  var PREFS = '/prefs';

  // Preferences live in IndexedDB: read into the file system before the game starts, and
  // written back after each save. IndexedDB writes the whole change in one transaction, so
  // the stored file is the old one or the new one.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(PREFS);
    FS.mount(IDBFS, {}, PREFS);
    addRunDependency('playtown-prefs');
    FS.syncfs(true, function (err) {
      if (err) console.error('playtown: the stored preferences cannot be read (' + err + '), playing with the defaults');
      removeRunDependency('playtown-prefs');
    });
  });
  var syncing = false, again = false;
  Module.ptSyncPrefs = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('playtown: the preferences cannot be stored (' + err + ')');
      if (Module.ptPrefsStored) Module.ptPrefsStored(!err);
      if (again) { again = false; Module.ptSyncPrefs(); }
    });
  };

  // The test hook: the simulator's questions about the running game (see WebApp::Probe).
  Module.ptProbe = function (question) {
    return JSON.parse(Module.ccall('pt_web_probe', 'string', ['string'], [question]));
  };

  // One history entry per scene, over a guard entry of the game's own: the browser's back
  // gesture is the back key and never leaves the game by surprise.
  var current = '', backPending = false, backTimer = 0;
  history.replaceState({ playtown: 'guard' }, '');
  Module.ptScene = function (name) {
    current = name;
    if (backPending) {
      // The back key's own scene change: it takes the entry the browser went back to.
      backPending = false;
      clearTimeout(backTimer);
      history.replaceState({ playtown: 'scene', name: name }, '');
    } else {
      history.pushState({ playtown: 'scene', name: name }, '');
    }
  };
  window.addEventListener('popstate', function (e) {
    var state = e.state;
    if (Module._pt_web_back) Module._pt_web_back();
    if (!state || state.playtown !== 'scene') {
      history.pushState({ playtown: 'scene', name: current }, '');
      return;
    }
    // When the back key changes nothing (a popup closed), the entry is put back.
    backPending = true;
    clearTimeout(backTimer);
    backTimer = setTimeout(function () {
      if (!backPending) return;
      backPending = false;
      history.pushState({ playtown: 'scene', name: current }, '');
    }, 1500);
  });

  var firstGesture = true;
  function gesture(touch) {
    // Sound may start only after a gesture; SDL's context is woken here, in the event
    // that counts as one.
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume().catch(function () {});
    if (!touch || !firstGesture) return;
    firstGesture = false;
    var root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    }
  }

  Module.ptStarted = function () {
    var canvas = Module.canvas;
    var active = { passive: false };
    function at(p) {
      var r = canvas.getBoundingClientRect();
      return [p.clientX - r.left, p.clientY - r.top];
    }
    function touches(phase) {
      return function (e) {
        e.preventDefault();  // no scrolling, zooming, pull to refresh, long-press menu
        for (var i = 0; i < e.changedTouches.length; ++i) {
          var t = e.changedTouches[i], p = at(t);
          Module._pt_web_pointer(phase, t.identifier, p[0], p[1]);
        }
        if (phase === 2) gesture(true);
      };
    }
    canvas.addEventListener('touchstart', touches(0), active);
    canvas.addEventListener('touchmove', touches(1), active);
    canvas.addEventListener('touchend', touches(2), active);
    canvas.addEventListener('touchcancel', touches(3), active);
    var MOUSE = -1;
    canvas.addEventListener('mousedown', function (e) {
      e.preventDefault();
      var p = at(e);
      if (e.button === 0) Module._pt_web_pointer(0, MOUSE, p[0], p[1]);
      else Module._pt_web_button(e.button === 2 ? 1 : 2, 1);
      gesture(false);
    });
    window.addEventListener('mousemove', function (e) {
      var p = at(e);
      Module._pt_web_pointer(e.buttons & 1 ? 1 : 4, MOUSE, p[0], p[1]);
    });
    window.addEventListener('mouseup', function (e) {
      var p = at(e);
      if (e.button === 0) Module._pt_web_pointer(2, MOUSE, p[0], p[1]);
      else Module._pt_web_button(e.button === 2 ? 1 : 2, 0);
    });
    window.addEventListener('blur', function () {
      // A press held when the window lost the pointer never sees its release.
      Module._pt_web_pointer(3, MOUSE, 0, 0);
    });
    ['contextmenu', 'selectstart', 'gesturestart', 'dblclick'].forEach(function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); }, active);
    });
    window.addEventListener('keydown', function (e) {
      if (e.key !== 'Escape' && e.key !== 'GoBack' && e.key !== 'BrowserBack') return;
      e.preventDefault();
      // The same path as the back gesture, so that the history stays in step.
      if (!e.repeat) history.back();
      gesture(false);
    });
    document.addEventListener('visibilitychange', function () {
      Module._pt_web_hidden(document.hidden ? 1 : 0);
    });
    window.addEventListener('pagehide', function () { Module._pt_web_hidden(1); });
    window.addEventListener('pageshow', function () { Module._pt_web_hidden(document.hidden ? 1 : 0); });
    var portrait = window.matchMedia('(orientation: portrait)');
    function turned() { Module._pt_web_portrait(portrait.matches ? 1 : 0); }
    if (portrait.addEventListener) portrait.addEventListener('change', turned);
    else portrait.addListener(turned);
    turned();
    if (document.hidden) Module._pt_web_hidden(1);
  };
})();
