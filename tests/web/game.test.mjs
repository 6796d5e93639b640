// The browser game end to end: the built site (scripts/build-web.sh) served on localhost and
// played in the system's headless Chromium on a phone-sized touch screen, with real touch
// events. Run: node --test tests/web/   (BR_CHROMIUM picks another Chromium binary;
// BR_WEB_SHOTS=DIR saves the phone screenshots there).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web/site');
const shots = process.env.BR_WEB_SHOTS || '';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.json': 'application/manifest+json', '.png': 'image/png', '.data': 'application/octet-stream',
};

// A static server like any host the site may be put on; `requests` counts what it served.
function serve() {
  let requests = 0;
  const server = http.createServer((req, res) => {
    requests += 1;
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(site, url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      requests: () => requests,
      close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
    }));
  });
}

function findChromium() {
  if (process.env.BR_CHROMIUM) {
    return process.env.BR_CHROMIUM;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not on PATH under this name
    }
  }
  throw new Error('no Chromium on PATH: run scripts/install-web-deps.sh or set BR_CHROMIUM');
}

let server;
let context;
let page;
let userData;
// Requests for anything but the site's own files: the game must make none.
const foreign = [];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'build the site: scripts/build-web.sh');
  server = await serve();
  userData = fs.mkdtempSync(path.join(os.tmpdir(), 'burger-chromium-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium refuses to sandbox itself as root
  }
  context = await chromium.launchPersistentContext(userData, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  page = context.pages()[0] || await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  context.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(server.url) && !url.startsWith('data:')) {
      foreign.push(url);
    }
  });
});

after(async () => {
  await context?.close();
  await server?.close();
  if (userData) {
    fs.rmSync(userData, { recursive: true, force: true });
  }
});

async function probe() {
  return page.evaluate(() => (window.burger ? JSON.parse(
      window.burger.UTF8ToString(window.burger._BrPageProbe())) : null));
}

async function waitFor(what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const state = await probe();
    if (state && check(state)) {
      return state;
    }
    if (Date.now() > end) {
      assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
    }
    await page.waitForTimeout(10);
  }
}

// Canvas pixels (what the game reports) to the page's CSS pixels (where touches land).
async function toPage(x, y) {
  return page.evaluate(([cx, cy]) => {
    const canvas = document.getElementById('game');
    const box = canvas.getBoundingClientRect();
    return { x: box.left + cx * box.width / canvas.width, y: box.top + cy * box.height / canvas.height };
  }, [x, y]);
}

function button(state, name) {
  const found = state.buttons.find((b) => b.name === name || b.operation === name);
  assert.ok(found, `${name} is showing (buttons: ${state.buttons.map((b) => b.name).join(', ')})`);
  return found;
}

async function tapButton(state, name) {
  const b = button(state, name);
  const at = await toPage(b.x, b.y);
  await page.touchscreen.tap(at.x, at.y);
}

// How the screenshot looks at a few points, read back through the page itself.
async function screenshotStats(png, points) {
  return page.evaluate(async ([b64, pts]) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const data = ctx.getImageData(0, 0, image.width, image.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) {
      colours.add((data[i] >> 4) << 8 | (data[i + 1] >> 4) << 4 | data[i + 2] >> 4);
    }
    const at = pts.map(([x, y]) => {
      const i = 4 * (Math.round(y) * image.width + Math.round(x));
      return [data[i], data[i + 1], data[i + 2]];
    });
    return { colours: colours.size, at };
  }, [png.toString('base64'), points]);
}

async function save(name) {
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, name) });
  }
}

test('the title screen is drawn with the start button where the game says', async () => {
  await page.goto(server.url);
  const state = await waitFor('the title screen', (s) => s.frame > 5 && s.buttons.length > 0);
  assert.equal(state.inGame, false);
  const firstFrame = await page.evaluate(
      () => performance.getEntriesByName('burger-first-frame')[0]?.startTime);
  console.log(`first frame drawn ${Math.round(firstFrame)} ms after navigation started`);

  const start = button(state, 'StartButton');
  const at = await toPage(start.x, start.y);
  const png = await page.screenshot();
  // The screenshot is in device pixels: twice the CSS pixels at this pixel ratio.
  const stats = await screenshotStats(png, [[at.x * 2, at.y * 2]]);
  assert.ok(stats.colours > 20, `a drawn picture, not a blank one (${stats.colours} colours)`);
  const [r, g, b] = stats.at[0];
  assert.ok(g > r + 40 && g > b + 40, `the green start button is under its centre (${r} ${g} ${b})`);
  await save('web-title.png');
});

test('a tap on start plays, taps drop slices and the wave advances', async () => {
  await tapButton(await probe(), 'StartButton');
  const playing = await waitFor('play to start', (s) => s.inGame);
  const first = playing.currentIdSlice;
  const tapAt = await toPage(390, 1100);
  let state = playing;
  for (let drops = 0; drops < 3; drops++) {
    const id = state.currentIdSlice;
    // The moment the sweeping slice passes over the burger, as a player would time it.
    await waitFor('the slice over the burger',
                  (s) => s.sliceOffset !== null && s.sliceOffset < 0.3 * s.stopWindow);
    await page.touchscreen.tap(tapAt.x, tapAt.y);
    state = await waitFor('the next wave', (s) => s.currentIdSlice > id, 5000);
  }
  assert.ok(state.currentIdSlice >= first + 3,
            `three waves dropped (slice id ${first} -> ${state.currentIdSlice})`);
  await save('web-stacking.png');
});

test('a held and moved finger steers the car', async () => {
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // Keep dropping until the stack is used up or a drop misses; the ride follows.
  const tapAt = await toPage(390, 1100);
  let state = await probe();
  for (let taps = 0; taps < 600 && state.phase !== 'PickUp'; taps++) {
    await page.touchscreen.tap(tapAt.x, tapAt.y);
    await page.waitForTimeout(50);
    state = await probe();
  }
  await waitFor('the ride', (s) => s.phase === 'PickUp' && s.carX !== null);
  await page.waitForTimeout(1000);
  const left = await toPage(200, 1300);
  const right = await toPage(680, 1300);
  await touch('touchStart', [{ x: left.x, y: left.y, id: 7 }]);
  await page.waitForTimeout(300);
  const before = (await probe()).carX;
  for (let i = 1; i <= 10; i++) {
    const x = left.x + (right.x - left.x) * i / 10;
    await touch('touchMove', [{ x, y: left.y, id: 7 }]);
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(800);
  const steered = (await probe()).carX;
  await save('web-ride.png');
  await touch('touchEnd', []);
  assert.ok(Math.abs(steered - before) > 0.5, `the car moved sideways (x ${before} -> ${steered})`);
  assert.ok(steered > before, `towards the finger (x ${before} -> ${steered})`);
});

test('the coins of a taken daily reward are still there after a reload', async () => {
  await page.reload();
  let state = await waitFor('the title screen', (s) => s.frame > 5 && !s.inGame);
  const coinsBefore = state.coins;
  await tapButton(state, 'DailyRewardButton');
  state = await waitFor('the calendar', (s) => s.buttons.some((b) => b.operation === 'OpenDayReward'));
  await tapButton(state, 'OpenDayReward');
  state = await waitFor('the reward paid', (s) => s.coins > coinsBefore);
  const coins = state.coins;
  await page.reload();
  state = await waitFor('the title screen again', (s) => s.frame > 5);
  assert.equal(state.coins, coins, 'the coins survived the reload');
});

test('the game starts with the network cut after the first visit', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  // Reloaded once under the worker's control, so every file came through its cache.
  await page.reload();
  await waitFor('the game under the worker', (s) => s.frame > 5);
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the worker controls the page');
  await server.close();
  await context.setOffline(true);
  const served = server.requests();
  await page.reload();
  const state = await waitFor('the game offline', (s) => s.frame > 5 && s.buttons.length > 0);
  assert.equal(server.requests(), served, 'nothing asked the network');
  assert.ok(state.buttons.length > 0);
  await context.setOffline(false);
  assert.deepEqual(foreign, [], 'the game asked nothing of the network beyond its own site');
});
