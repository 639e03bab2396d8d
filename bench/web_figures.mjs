// The web build's figures, measured in Debian's headless chromium on this machine:
//   - the first visit's download as served (compressed), and its parts;
//   - navigation to the menu's first drawn frame, on a first visit and on a second one
//     (from the service worker's cache);
//   - the processor time of all the browser's processes in the still Kitchen and while a
//     cup is carried across it for 10 s (the page at 1280 x 720, as the desktop's run);
//   - the longest frame over the whole journey (consent, menu, loading, places, Kitchen),
//     measured inside the page.
// Run by bench/web_vs_desktop.sh, which puts the desktop build's figures beside them.
//   node bench/web_figures.mjs            (needs build/web/site: cmake --build --preset web)
import fs from 'node:fs';
import * as h from '../tests/web/harness.mjs';

const TICK = 100;  // clock ticks per second in /proc/*/stat

/// Seconds of processor time of the process `rootPid` and all below it, in all and by
/// chromium's process type (browser, renderer, gpu-process, utility, ...).
function cpuOfTree(rootPid) {
  const stats = new Map();
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const s = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const rest = s.slice(s.lastIndexOf(')') + 2).split(' ');
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, 'utf8');
      const type = (/--type=([a-z-]+)/.exec(cmd) || [null, 'browser'])[1];
      stats.set(+d, { ppid: +rest[1], ticks: +rest[11] + +rest[12], type });
    } catch { /* gone */ }
  }
  const out = { total: 0 };
  for (const [pid, st] of stats) {
    for (let p = pid, hops = 0; p > 1 && hops < 20; p = stats.get(p)?.ppid ?? 0, ++hops) {
      if (p === rootPid) {
        out.total += st.ticks / TICK;
        out[st.type] = (out[st.type] || 0) + st.ticks / TICK;
        break;
      }
    }
  }
  return out;
}

/// % of one core for each process type over the run of `during` (or `seconds` of waiting).
async function cpuShare(browser, seconds, during) {
  const pid = browser.process().pid;
  const c0 = cpuOfTree(pid), t0 = Date.now();
  const work = during ? during() : h.sleep(seconds * 1000);
  await work;
  const c1 = cpuOfTree(pid), t1 = Date.now();
  const share = {};
  for (const k of Object.keys(c1)) share[k] = (100 * (c1[k] - (c0[k] || 0))) / ((t1 - t0) / 1000);
  return share;
}

async function downloadOf(page, action) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const byUrl = new Map();
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => {
    const u = urls.get(e.requestId) || '?';
    byUrl.set(u, (byUrl.get(u) || 0) + e.encodedDataLength);
  });
  await action();
  await h.sleep(500);
  await cdp.detach();
  return byUrl;
}

const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

const server = await h.startServer();
const out = {};
try {
  // First visit, then a second one from the cache, in one fresh profile.
  const b1 = await h.launch();
  const p1 = await h.phonePage(b1);
  const bytes = await downloadOf(p1, async () => {
    await h.openGame(p1, server.url);
    await p1.evaluate(() => navigator.serviceWorker.ready);
    await h.until('the worker', () => p1.evaluate(() => !!navigator.serviceWorker.controller));
  });
  const first = await p1.evaluate(() => window.playtownFirstFrame);
  let total = 0;
  const parts = {};
  for (const [u, n] of bytes) {
    total += n;
    const name = new URL(u).pathname.split('/').pop() || 'index.html';
    parts[name] = (parts[name] || 0) + n;
  }
  out.firstVisitBytes = total;
  out.firstVisitParts = parts;
  out.firstFrameMs = first;
  const again = await downloadOf(p1, async () => {
    await p1.reload({ waitUntil: 'domcontentloaded' });
    await h.firstFrame(p1);
  });
  out.secondFrameMs = await p1.evaluate(() => window.playtownFirstFrame);
  out.secondVisitNetworkBytes = [...again.values()].reduce((a, b) => a + b, 0);

  // The journey by touch, with the frame times kept by the page.
  const untilScene = (p, name) => h.until(name, async () => {
    const close = await h.probe(p, 'where Close');
    if (!close.error) await h.tap(p, close);
    return (await h.scene(p)) === name;
  }, 30000, 250);
  await h.until('consent', async () => !(await h.probe(p1, 'where Allow')).error);
  await h.tap(p1, 'Allow');
  await h.until('overlay', async () => !(await h.probe(p1, 'where Accept')).error);
  await h.tap(p1, 'Accept');
  await h.sleep(700);
  await h.tap(p1, 'Play');
  await untilScene(p1, 'Selection');
  await h.sleep(7000);
  await h.tap(p1, 'Kitchen');
  await untilScene(p1, 'Kitchen');
  await h.sleep(2500);
  const cup = await h.where(p1, '-11.1 0.4');
  await h.drag(p1, cup, await h.where(p1, '-5.68 1.78'));
  await h.sleep(1000);
  out.journey = await h.probe(p1, 'frames');
  out.slowFrames = p1.consoleLines.filter((l) => /A frame of/.test(l));
  await b1.close();

  // Processor time at the desktop run's size: 1280 x 720 pixels, in the Kitchen.
  const b2 = await h.launch();
  const p2 = await b2.newPage();
  await p2.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  await h.openGame(p2, server.url + '?no-ads&mute&scene=Kitchen');
  await h.sleep(5000);  // the splash lifts and the room settles
  const before = await h.probe(p2, 'frames');
  out.stillKitchenCpu = await cpuShare(b2, 10);
  const after = await h.probe(p2, 'frames');
  out.stillFrames = { frames: after.frames - before.frames, presented: after.presented - before.presented,
    slowBeat: after.still };
  // A cup carried across the room and back, 2.5 s a leg, for 10 s, fed to the page every
  // animation frame as one finger; the desktop run is given the same window points.
  const cupAt = (await h.probe(p2, 'dump CupCoral')).world.position;
  const from = await h.where(p2, `${cupAt[0]} ${cupAt[1] + 0.3}`);
  const to = { x: Math.min(from.x + 700, 1200), y: Math.min(from.y + 250, 650) };
  out.drag = [from.x, from.y, to.x, to.y].map((v) => Math.round(v));
  out.dragBefore = await h.probe(p2, 'frames');
  out.dragKitchenCpu = await cpuShare(b2, 10, () => p2.evaluate((from, to) => new Promise((done) => {
    const leg = 2500, total = 10000;
    const M = window.Module;
    M._pt_web_pointer(0, 1, from[0], from[1]);
    const t0 = performance.now();
    function step(now) {
      const t = now - t0;
      const k = (t / leg) % 2, f = k <= 1 ? k : 2 - k;
      const x = from[0] + (to[0] - from[0]) * f, y = from[1] + (to[1] - from[1]) * f;
      if (t >= total) { M._pt_web_pointer(2, 1, x, y); done(); return; }
      M._pt_web_pointer(1, 1, x, y);
      requestAnimationFrame(step);
    }
    requestAnimationFrame(step);
  }), [from.x, from.y], [to.x, to.y]));
  out.dragFrames = await h.probe(p2, 'frames');
  await b2.close();

  // What the browser itself costs for a page of the same size that changes a small
  // rectangle of its canvas every animation frame, with no game at all: the floor under
  // any figure of a page that moves at the display's pace.
  const b3 = await h.launch();
  const p3 = await b3.newPage();
  await p3.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  await p3.setContent(`<body style="margin:0"><canvas width=1280 height=720></canvas><script>
    const ctx = document.querySelector('canvas').getContext('2d');
    let n = 0;
    (function frame() { ctx.fillStyle = n++ % 2 ? '#ddd' : '#bbb'; ctx.fillRect(400, 300, 60, 80);
      requestAnimationFrame(frame); })();
  </script></body>`);
  await h.sleep(2000);
  out.floorCpu = await cpuShare(b3, 10);
  await b3.close();
} finally {
  await server.stop();
}

console.log(`first visit download (compressed, as served): ${mb(out.firstVisitBytes)}`);
for (const [k, v] of Object.entries(out.firstVisitParts).sort((a, b) => b[1] - a[1]))
  console.log(`  ${k}: ${mb(v)}`);
console.log(`navigation to the menu's first frame: ${out.firstFrameMs.toFixed(0)} ms (first visit), ` +
  `${out.secondFrameMs.toFixed(0)} ms (second visit, ${out.secondVisitNetworkBytes} bytes from the network)`);
console.log(`journey: ${out.journey.frames} frames, longest ${out.journey.longestMs.toFixed(1)} ms ` +
  `(in ${out.journey.longestIn}), ${out.journey.over50} over 50 ms`);
for (const l of out.slowFrames) console.log('  ' + l);
console.log(`untouched Kitchen over 10 s: ${out.stillFrames.frames} frames run, ${out.stillFrames.presented} presented` +
  (out.stillFrames.slowBeat ? ' (the still beat)' : ''));
const parts = (c) => Object.entries(c).filter(([k]) => k !== 'total').map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ');
console.log(`browser processes, % of one core: untouched Kitchen ${out.stillKitchenCpu.total.toFixed(1)} ` +
  `(${parts(out.stillKitchenCpu)}), dragging a cup ${out.dragKitchenCpu.total.toFixed(1)} (${parts(out.dragKitchenCpu)})`);
console.log(`a page changing a 60 x 80 rectangle every animation frame, no game: ${out.floorCpu.total.toFixed(1)} ` +
  `(${parts(out.floorCpu)})`);
const d = out.dragFrames, d0 = out.dragBefore, inPage = (k) => (d[k] - d0[k]).toFixed(0);
if (d.stepMs !== undefined) console.log(`inside the page while the cup is carried: ${d.frames - d0.frames} frames, ${inPage('frameMs')} ms in them ` +
  `(step ${inPage('stepMs')}, build ${inPage('buildMs')}, draw and present ${inPage('drawMs')})`);
console.log('WEB_FIGURES ' + JSON.stringify(out));
console.log('DRAG ' + out.drag.join(','));
