// The web build played in Debian's headless chromium, by touch, in a phone's landscape page:
// each step checks the game through its test hook (the simulator's `dump` and `state`
// questions, answered by the running page) and saves a screenshot (build/web/shots/).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import * as h from './harness.mjs';

let server, browser, page;

before(async () => {
  server = await h.startServer();
  browser = await h.launch();
  page = await h.phonePage(browser);
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

/// Waits for a scene, closing the demo network's test ads on the way as a parent would.
async function untilScene(p, name, ms = 30000) {
  await h.until(`the scene ${name}`, async () => {
    const close = await h.probe(p, 'where Close');
    if (!close.error) await h.tap(p, close);
    return (await h.scene(p)) === name;
  }, ms, 250);
}

async function shown(p, target) {
  return !(await h.probe(p, `where ${target}`)).error;
}

/// The game's preferences written now (they are written at most once a second) and stored
/// in the browser.
async function prefsStored(p, save = true) {
  if (save) assert.equal((await h.probe(p, 'save')).saved, true);
  await p.evaluate(() => new Promise((resolve) => {
    const prev = window.Module.ptPrefsStored;
    window.Module.ptPrefsStored = (ok) => { window.Module.ptPrefsStored = prev; resolve(ok); };
    window.Module.ptSyncPrefs();
  }));
}

test('the page shows its progress, then draws the main menu; the console shows no error', async () => {
  await h.openGame(page, server.url, false);
  const bar = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
  assert.notEqual(bar, 'none', 'the progress bar shows while the game loads');
  await h.shot(page, 'loading');
  await h.firstFrame(page);
  const progress = await page.evaluate(() => window.playtownProgress);
  assert.ok(progress.length >= 3, `the bar moved: ${progress}`);
  assert.equal(progress.at(-1), 1);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display), 'none');
  assert.equal(await h.scene(page), 'MainMenu');
  await h.sleep(1500);
  const frames = await h.probe(page, 'frames');
  assert.deepEqual(frames.pixels, [1600, 800], 'the canvas follows the pixel ratio');
  assert.ok(frames.presented > 0);
  await h.shot(page, 'main_menu');
  assert.deepEqual(await h.canvasShowsFrame(page), [], 'the canvas shows what the game drew');
  assert.deepEqual(page.errors, []);
  for (const url of page.requests) assert.ok(url.startsWith(server.url), `a request left the page: ${url}`);
});

test('by touch: consent for a parent, Play, the street, the Kitchen; a cup onto the shelf, a fruit on the floor', async () => {
  await h.until('the consent dialog', () => shown(page, 'Allow'));
  // A browser allows no sound before a gesture (this headless one allows it at once, so the
  // sound is stopped here as a phone's browser would hold it).
  await page.evaluate(() => window.Module.SDL2.audioContext.suspend());
  assert.equal(await page.evaluate(() => window.Module.SDL2.audioContext.state), 'suspended');
  await h.tap(page, 'Allow');
  await h.until('the dialog to close', async () => !(await shown(page, 'Allow')));
  assert.equal(await page.evaluate(() => window.Module.SDL2.audioContext.state), 'running',
    'the first touch starts the sound');
  await h.shot(page, 'consent_given');
  await h.until('the privacy overlay', () => shown(page, 'Accept'));
  await h.tap(page, 'Accept');
  await h.sleep(700);
  await h.shot(page, 'menu_ready');
  await h.tap(page, 'Play');
  await untilScene(page, 'Loading');
  await h.shot(page, 'loading_screen');
  await untilScene(page, 'Selection');
  await h.sleep(7000);  // the places slide across before they take a tap
  await h.shot(page, 'street');
  await h.tap(page, 'Kitchen');
  await untilScene(page, 'Kitchen');
  await h.sleep(2000);  // the splash lifts
  const close = await h.probe(page, 'where Close');
  if (!close.error) await h.tap(page, close);
  await h.shot(page, 'kitchen');
  // The room's music, decoded by the browser rather than in a frame, is heard.
  await h.until('the Kitchen\'s music', async () =>
    (await h.probe(page, 'sound sounds/music_kitchen.ogg')).playing, 5000);

  const cupFrom = await h.where(page, '-11.1 0.4');
  const shelf = await h.where(page, '-5.68 1.78');
  await h.drag(page, cupFrom, shelf);
  await h.sleep(800);
  const cup = await h.probe(page, 'dump Room/Shelf/Board/B1/CupCoral');
  assert.equal(cup.error, undefined, 'the cup rests on the shelf');
  await h.shot(page, 'cup_on_shelf');

  // The orange lies on the floor; it is carried along it and let go there.
  const orange = await h.probe(page, 'dump Orange');
  assert.equal(orange.parent, '/Room/Floor');
  const [ox, oy] = orange.world.position;
  await h.drag(page, await h.where(page, `${ox} ${oy + 0.25}`), await h.where(page, `${ox - 2.5} ${oy + 0.25}`));
  await h.sleep(900);
  const fruit = await h.probe(page, 'dump Orange');
  assert.equal(fruit.parent, '/Room/Floor', 'the orange is on the floor');
  const [x, y] = fruit.world.position;
  assert.ok(Math.abs(x - (ox - 2.5)) < 0.3 && Math.abs(y - oy) < 0.3,
    `it stays where it was let go: ${fruit.world.position}`);
  assert.equal((await h.probe(page, 'state ItemMover.stop')).value, 'false', 'the drag lock is free');
  await h.shot(page, 'fruit_on_floor');
  assert.deepEqual(await h.canvasShowsFrame(page), [], 'the canvas shows what the game drew');

  // Left alone, the room's only motion is the teapot's steam: it goes on at the still
  // beat (a timer, some ten frames a second), and a finger brings the animation frames back.
  await h.until('the still beat', async () => (await h.probe(page, 'frames')).still, 10000);
  const still = await h.probe(page, 'frames');
  await h.sleep(1000);
  const later = await h.probe(page, 'frames');
  assert.ok(later.still && later.frames > still.frames && later.frames - still.frames < 30,
    `the still room runs at the slow beat: ${later.frames - still.frames} frames in a second`);
  assert.ok(later.presented > still.presented, 'the steam is still drawn');
  await page.touchscreen.touchStart(250, 20);  // the wall above the window
  await h.sleep(100);
  assert.equal((await h.probe(page, 'frames')).still, false, 'a finger ends the still beat');
  await page.touchscreen.touchEnd();
  assert.deepEqual(await h.canvasShowsFrame(page), [], 'the canvas shows what the game drew');
  assert.deepEqual(page.errors, []);
});

test('the back gesture is the back key: room, places, menu, the exit prompt; quitting goes to the menu', async () => {
  assert.equal(await h.scene(page), 'Kitchen');
  await page.goBack();
  await untilScene(page, 'Selection');
  await h.shot(page, 'back_to_street');
  await h.sleep(1500);
  await page.goBack();
  await untilScene(page, 'MainMenu');
  await h.sleep(1500);
  await page.goBack();
  await h.until('the exit prompt', () => shown(page, 'Yes'));
  assert.equal(await h.scene(page), 'MainMenu', 'the page is still the game');
  await h.shot(page, 'exit_prompt');
  const before = (await h.probe(page, 'scene')).presented;
  await h.tap(page, 'Yes');
  await h.until('the menu again', async () => !(await shown(page, 'Yes')) && (await h.scene(page)) === 'MainMenu');
  assert.ok((await h.probe(page, 'scene')).presented > before);
  assert.ok(page.url().startsWith(server.url));
  await h.sleep(1000);
  await h.shot(page, 'quit_to_menu');
  assert.deepEqual(await h.canvasShowsFrame(page), [], 'the canvas shows what the game drew');
  assert.deepEqual(page.errors, []);
});

test('the sound toggle in the settings survives a reload', async () => {
  await h.tap(page, 'OpenButton');
  await h.until('the settings', () => shown(page, 'Sound'));
  const was = (await h.probe(page, 'pref Music')).value;
  await h.tap(page, 'Sound');
  await h.sleep(300);
  const now = (await h.probe(page, 'pref Music')).value;
  assert.equal(now, was === 0 ? 1 : 0, `the toggle switched (${was} -> ${now})`);
  await prefsStored(page);
  await h.shot(page, 'sound_toggled');
  await page.reload({ waitUntil: 'domcontentloaded' });
  await h.firstFrame(page);
  assert.equal((await h.probe(page, 'pref Music')).value, now);
  await h.sleep(1500);
  await h.tap(page, 'OpenButton');
  await h.until('the settings', () => shown(page, 'Sound'));
  const image = (await h.probe(page, 'dump Sound')).components.find((c) => c.type === 'Image');
  assert.match(JSON.stringify(image), now === 0 ? /off/ : /on/);
  await h.shot(page, 'sound_after_reload');
  assert.deepEqual(page.errors, []);
});

test('a damaged stored value is moved aside with one error line and play starts from defaults', async () => {
  // The stored file is damaged behind the game's back, and the game stopped as if it had
  // crashed (it would otherwise store its good values again as the page goes away).
  await page.evaluate(() => {
    window.Module._pt_web_hidden = () => {};
    window.Module.pauseMainLoop();
    window.Module.FS.writeFile('/prefs/preferences.json', '{"Music": "loud"');
  });
  await prefsStored(page, false);
  await page.reload({ waitUntil: 'domcontentloaded' });
  await h.firstFrame(page);
  const aside = page.errors.filter((e) => /kept aside/.test(e));
  assert.equal(aside.length, 1, page.errors.join('\n'));
  assert.equal(page.errors.length, 1, page.errors.join('\n'));
  assert.equal(await page.evaluate(() => window.Module.FS.readFile('/prefs/preferences.json.corrupt', { encoding: 'utf8' })),
    '{"Music": "loud"', 'the damaged file is kept aside as it was');
  await h.until('the first run again: the consent dialog', () => shown(page, 'Allow'), 10000);
  await h.shot(page, 'defaults_after_damage');
  page.errors.length = 0;
});

test('held upright, the page shows the turn-your-device picture and pauses the game', async () => {
  await page.setViewport({ ...h.PHONE, width: 400, height: 800, isLandscape: false });
  await h.until('the pause', async () => (await h.probe(page, 'frames')).paused === 2);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'flex');
  const frames = (await h.probe(page, 'frames')).frames;
  await h.sleep(500);
  assert.equal((await h.probe(page, 'frames')).frames, frames, 'no frame runs while upright');
  await h.shot(page, 'portrait');
  await page.setViewport(h.PHONE);
  await h.until('the game again', async () => (await h.probe(page, 'frames')).paused === 0);
  assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none');
  await h.sleep(500);
  assert.ok((await h.probe(page, 'frames')).frames > frames);
  await h.shot(page, 'landscape_again');
});

test('a hidden page pauses the game and stores the preferences; shown again it plays on', async () => {
  const setHidden = (on) => page.evaluate((v) => {
    Object.defineProperty(document, 'hidden', { value: v, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, on);
  await page.evaluate(() => {
    const sync = window.Module.ptSyncPrefs;
    window.playtownStores = 0;
    window.Module.ptSyncPrefs = () => { ++window.playtownStores; sync(); };
  });
  await setHidden(true);
  const hidden = await h.probe(page, 'frames');
  assert.equal(hidden.paused, 1);
  assert.equal(await page.evaluate(() => window.playtownStores), 1, 'the preferences were stored');
  await h.sleep(300);
  assert.equal((await h.probe(page, 'frames')).frames, hidden.frames, 'no frame runs while hidden');
  await setHidden(false);
  assert.equal((await h.probe(page, 'frames')).paused, 0);
  await h.sleep(300);
  assert.ok((await h.probe(page, 'frames')).frames > hidden.frames);
});

test('?no-ads plays without the consent dialog or test ads', async () => {
  const p = await h.phonePage(browser);
  await h.openGame(p, server.url + '?no-ads');
  await h.sleep(2000);
  assert.equal(await shown(p, 'Allow'), false);
  await h.shot(p, 'no_ads');
  // The game's own lines for each ad that does not come.
  assert.deepEqual(p.errors.filter((e) => !/ads are off on this run/.test(e)), []);
  await p.close();
});

test('offline: after one visit, with the server stopped, a reload starts and plays', async () => {
  const own = await h.startServer();
  const b = await h.launch();
  try {
    const p = await h.phonePage(b);
    await h.openGame(p, own.url);
    await p.evaluate(() => navigator.serviceWorker.ready);
    await h.until('the worker to control the page', () => p.evaluate(() => !!navigator.serviceWorker.controller));
    await h.until('the consent dialog', () => shown(p, 'Allow'));
    await h.tap(p, 'Allow');
    await h.until('the privacy overlay', () => shown(p, 'Accept'));
    await h.tap(p, 'Accept');
    await h.sleep(500);
    await prefsStored(p);
    await own.stop();
    await p.reload({ waitUntil: 'domcontentloaded' });
    await h.firstFrame(p);
    assert.equal(await h.scene(p), 'MainMenu');
    await h.sleep(1500);
    await h.shot(p, 'offline_menu');
    await h.tap(p, 'Play');
    await untilScene(p, 'Loading');
    await h.sleep(1000);
    await h.shot(p, 'offline_playing');
    assert.deepEqual(p.errors, []);
  } finally {
    await b.close();
    await own.stop();
  }
});
