// What the browser tests share: the project's own server on a free port of 127.0.0.1,
// Debian's chromium driven by puppeteer-core (no browser of its own is downloaded), a
// phone-sized landscape page with touch, the game's test hook, and screenshots of each step.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '..', '..');
export const site = process.env.PLAYTOWN_SITE || path.join(root, 'build', 'web', 'site');
export const shots = process.env.PLAYTOWN_SHOTS || path.join(root, 'build', 'web', 'shots');

/// A phone held sideways: 800 x 400 CSS pixels at twice the pixels, with touch.
export const PHONE = { width: 800, height: 400, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/bootstrap installs it), or set CHROMIUM');
}

/// Starts scripts/serve_web.py on a free port; resolves to { url, stop() }.
export function startServer(port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'scripts', 'serve_web.py'), '--root', site,
      '--port', String(port), '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/[^ ]+\//.exec(out);
      if (m) resolve({ url: m[0], port: +new URL(m[0]).port, stop: () => stopChild(child) });
    });
    child.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${out}`)));
  });
}

function stopChild(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.removeAllListeners('exit');
    child.on('exit', () => resolve());
    child.kill('SIGTERM');
  });
}

export async function launch(profile) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required',
    '--window-size=800,400'];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args,
    userDataDir: profile || fs.mkdtempSync(path.join(os.tmpdir(), 'playtown-chromium-')) });
}

/// A page in the phone's shape that keeps what the console said and every address asked for.
export async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.consoleLines = [];
  page.errors = [];
  page.requests = [];
  page.on('console', (m) => {
    page.consoleLines.push(`${m.type()}: ${m.text()}`);
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('request', (r) => page.requests.push(r.url()));
  return page;
}

export async function openGame(page, url, waitFrame = true) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  if (waitFrame) await firstFrame(page);
}

export async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.playtownFirstFrame !== undefined, { timeout });
}

export async function probe(page, question) {
  return page.evaluate((q) => window.Module.ptProbe(q), question);
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

/// Polls `check` (an async function) until it gives a true value, or fails after `ms`.
export async function until(what, check, ms = 20000, step = 100) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await check();
    if (v) return v;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await sleep(step);
  }
}

/// Where an object (a path, or a bare name: the first active one) shows on the page.
export async function where(page, target) {
  const p = await probe(page, `where ${target}`);
  if (p.error) throw new Error(p.error);
  return p;
}

export async function tap(page, target) {
  const p = typeof target === 'string' ? await where(page, target) : target;
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

/// A finger pressed at `from`, moved along to `to` in `steps`, held there a moment and lifted.
export async function drag(page, from, to, steps = 20, stepMs = 16) {
  await page.touchscreen.touchStart(from.x, from.y);
  await sleep(80);
  for (let i = 1; i <= steps; ++i) {
    const k = i / steps;
    await page.touchscreen.touchMove(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k);
    await sleep(stepMs);
  }
  await sleep(80);
  await page.touchscreen.touchEnd();
}

// Each run starts with an empty folder of screenshots.
fs.rmSync(shots, { recursive: true, force: true });
let shotCount = 0;
export async function shot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, `${String(++shotCount).padStart(2, '0')}_${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

/// Whether the canvas shows the frame the game drew last, at a grid of points.
export async function canvasShowsFrame(page) {
  const [w, h] = (await probe(page, 'frames')).pixels;
  const bad = [];
  for (let gy = 1; gy <= 3; ++gy) {
    for (let gx = 1; gx <= 5; ++gx) {
      const x = Math.floor((w * gx) / 6), y = Math.floor((h * gy) / 4);
      const game = await probe(page, `pixel ${x} ${y}`);
      const shown = await page.evaluate((px, py) =>
        Array.from(window.Module.canvas.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)), x, y);
      if (game.join() !== shown.join()) bad.push(`(${x}, ${y}): drawn ${game}, shown ${shown}`);
    }
  }
  return bad;
}

export async function scene(page) {
  return (await probe(page, 'scene')).scene;
}
