// The page around the game: the progress bar while the program and its assets arrive, the
// first drawn frame, and the service worker that keeps the game for offline play.
(function () {
  'use strict';
  var fill = document.getElementById('fill');
  var loading = document.getElementById('loading');
  var params = new URLSearchParams(location.search);
  var args = [];
  if (params.has('no-ads')) args.push('--no-ads');
  if (params.has('mute')) args.push('--mute');
  if (params.get('scene')) args.push('--scene', params.get('scene'));

  // What arrives: the assets' download reports its bytes; the program is a fixed share.
  var shown = 0.03;
  window.playtownProgress = [shown];
  function progress(f) {
    if (f <= shown) return;
    shown = Math.min(1, f);
    window.playtownProgress.push(shown);
    fill.style.width = (shown * 100).toFixed(1) + '%';
  }
  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m && +m[2] > 0) progress(0.1 + 0.8 * (+m[1] / +m[2]));
    },
    monitorRunDependencies: function (left) {
      if (left === 0) progress(0.95);
    },
    ptFirstFrame: function () {
      progress(1);
      loading.className = 'done';
      performance.mark('playtown-first-frame');
      window.playtownFirstFrame = performance.now();
      registerWorker();
    },
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); }
  };
  window.playtown = window.Module;

  function registerWorker() {
    // After the first frame, when every file is in the browser's cache: the worker's own
    // copies are then checked, not downloaded again.
    if (!('serviceWorker' in navigator) || params.has('no-offline')) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('playtown: no offline play (' + e + ')');
    });
  }
})();
