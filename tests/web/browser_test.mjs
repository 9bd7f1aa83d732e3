// The web build as its players meet it, in Debian's headless chromium driven
// by playwright-core: on a phone-sized touch screen and on a landscape
// tablet, the page reaches the home screen, a tap on Play starts a game,
// taps for a few seconds play it and the score grows, the frame on screen is
// no blank one, the sound runs after the first tap, a hidden tab pauses
// play, and the coins a finished game banks are still there after a reload;
// a browser that refuses storage still plays, with a note. The leaderboard
// works in the page: with the embedded backend a finished game's score is on
// it and still there after a reload; with a lanecutter-server on loopback
// that allows the page's origin (CORS), login, score post and leaderboard
// read go through fetch. Beforehand the browser's own backends (fetch, new
// tabs) are checked in a page of their own.
//
//   node tests/web/browser_test.mjs [SITE_DIR]     (default build-web/site)
//
// The site is served from 127.0.0.1 on a free port for the test's length;
// the server is $LANECUTTER_SERVER (default build/lanecutter-server).
// Prints one line per check and the page's figures (time to the home
// screen, frame times, download size); exits 1 when a check fails.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { gzipSync } from 'node:zlib';

const site = resolve(process.argv[2] || 'build-web/site');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const serverPath = process.env.LANECUTTER_SERVER || resolve('build/lanecutter-server');
const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };

const devices = [
  { name: 'phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: 'tablet', viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 },
];

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!ok) failures++;
  return ok;
}

// The page of the backends' check and the answers it asks for.
const checkPage = '<!doctype html><meta charset="utf-8"><script src="lanecutter_web_check.js"></script>';
async function answerCheck(name, request, response) {
  if (name === 'check/echo') {  // what a POST sent: its method, X-Check header and body
    let body = '';
    for await (const part of request) body += part;
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    return response.end(`${request.method} ${request.headers['x-check']} ${body}`);
  }
  const fixed = { 'check/': [200, 'text/html', checkPage], 'check/hello.txt': [200, 'text/plain', 'hello from the test'],
                  'check/big': [200, 'text/plain', 'x'.repeat(5000)], 'check/missing': [404, 'text/plain', 'no such thing'] };
  if (fixed[name]) {
    const [status, type, body] = fixed[name];
    response.writeHead(status, { 'Content-Type': type });
    return response.end(body);
  }
  if (name === 'check/stall') {  // answers nothing for 5 s, past the check's 2 s limit
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    response.write('a beginning');
    return setTimeout(() => response.end(), 5000);
  }
  const files = { 'check/picture.png': join(site, 'icon.png'),
                  'check/lanecutter_web_check.js': join(site, '..', 'lanecutter_web_check.js'),
                  'check/lanecutter_web_check.wasm': join(site, '..', 'lanecutter_web_check.wasm') };
  if (!files[name]) throw new Error('no such check file');
  response.writeHead(200, { 'Content-Type': kinds[extname(name)] || 'application/octet-stream' });
  response.end(await readFile(files[name]));
}

// A static server for the site that answers gzip when asked, as a web
// server would, and counts the bytes it sends.
async function serveSite() {
  let sent = 0;
  const server = createServer(async (request, response) => {
    try {
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
      if (name.includes('..')) throw new Error('outside the site');
      if (name.startsWith('check/')) return await answerCheck(name, request, response);
      let body = await readFile(join(site, name));
      const headers = { 'Content-Type': kinds[extname(name)] || 'application/octet-stream', 'Cache-Control': 'no-store' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        body = gzipSync(body, { level: 6 });
        headers['Content-Encoding'] = 'gzip';
      }
      sent += body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, url: `http://127.0.0.1:${server.address().port}/`, sent: () => sent, reset: () => { sent = 0; } };
}

async function until(page, what, predicate, arg, timeout = 60000) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
    return true;
  } catch {
    return check(false, what, 'timed out');
  }
}

// Asks the page every 200 ms, from here, until `predicate` holds or
// `timeout` ms pass; true when it held.
async function poll(page, predicate, arg, timeout) {
  for (const end = Date.now() + timeout; Date.now() < end; await page.waitForTimeout(200))
    if (await page.evaluate(predicate, arg)) return true;
  return false;
}

const report = (page) => page.evaluate(() => Module.lanecutter.report());
const screenIs = (screen) => [(s) => window.Module && Module.lanecutter && Module.calledRun &&
                                    Module.lanecutter.report().screen === s, screen];

async function tapUi(page, name) {
  const at = await page.evaluate((n) => Module.lanecutter.centre(n), name);
  if (!check(at !== null, `${name} is up`)) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// The screenshot is drawn into a 2D canvas in a blank page and its pixels
// counted: a blank or one-colour frame has next to no distinct colours.
async function screenshotIsNotBlank(browser, png) {
  const page = await browser.newPage();
  const figures = await page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const samples = pixels.length / (4 * 7);
    return { colours: counts.size, commonest: Math.max(...counts.values()) / samples };
  }, png.toString('base64'));
  await page.close();
  return figures;
}

// The page's errors, as they come: a normal game logs none.
function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  return errors;
}

async function playOn(browser, server, device) {
  const tag = `[${device.name} ${device.viewport.width}x${device.viewport.height}]`;
  const context = await browser.newContext({ ...device, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = watchErrors(page);

  server.reset();
  const opened = Date.now();
  await page.goto(server.url);
  if (!(await until(page, `${tag} the home screen shows`, ...screenIs('home')))) return;
  const home = await page.evaluate(() => Module.lanecutterStats.homeAtMs);
  check(true, `${tag} the home screen shows`, `${(home / 1000).toFixed(2)} s after opening the page, ` +
        `${(server.sent() / 1e6).toFixed(2)} MB downloaded (gzip), ${((Date.now() - opened) / 1000).toFixed(1)} s here`);
  const storage = await page.evaluate(() => Module.lanecutterStorage);
  check(storage === 'persistent', `${tag} the preference store is on IndexedDB`, storage);
  const coinsBefore = (await report(page)).coinTotal;

  if (!(await tapUi(page, 'PlayButton'))) return;
  if (!(await until(page, `${tag} a tap on Play starts a game`, ...screenIs('play'), 10000))) return;
  check(true, `${tag} a tap on Play starts a game`);
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  check(audio === 'running', `${tag} the sound plays after the first tap`, `audio ${audio}`);

  // A few seconds of play: a jump every 300 ms, now and then a turn, until
  // fruit has been slashed (or 12 seconds have passed).
  const { width, height } = device.viewport;
  await page.evaluate(() => { Module.lanecutterStats.intervalMs.length = 0; Module.lanecutterStats.workMs.length = 0; });
  let jumpTaps = 0, played;
  for (let i = 0; i < 40; i++) {
    if (i % 5 === 4) {
      await page.touchscreen.tap(width * 0.25, height * 0.6);
    } else {
      await page.touchscreen.tap(width * 0.75, height * 0.6);
      jumpTaps++;
    }
    await page.waitForTimeout(300);
    played = await report(page);
    if (i >= 15 && played.score > 0) break;
  }
  check(played.screen === 'play' && played.score > 0, `${tag} the score grows while taps play`,
        `score ${played.score}, ${played.jumps} jumps from ${jumpTaps} jump taps`);
  check(played.jumps > 0 && played.jumps <= jumpTaps, `${tag} each tap counts once`, `${played.jumps} jumps`);
  const frames = await page.evaluate(() => Module.lanecutterStats.summary());
  if (frames.interval)
    console.log(`     ${tag} frames: ${frames.interval.mean.toFixed(1)} ms apart (p95 ${frames.interval.p95.toFixed(1)}), ` +
                `game work ${frames.work.mean.toFixed(1)} ms (p95 ${frames.work.p95.toFixed(1)}, max ${frames.work.max.toFixed(1)})`);

  const look = await screenshotIsNotBlank(browser, await page.screenshot());
  check(look.colours > 200 && look.commonest < 0.5, `${tag} the screenshot is not blank`,
        `${look.colours} colours, the commonest on ${(look.commonest * 100).toFixed(0)}% of it`);

  // The tab hidden (as when the player switches apps) pauses the game.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitForTimeout(200);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  if (await until(page, `${tag} a hidden tab pauses play`, ...screenIs('pause'), 5000)) check(true, `${tag} a hidden tab pauses play`);
  if (await tapUi(page, 'ResumeButton'))
    if (await until(page, `${tag} Resume plays on`, ...screenIs('play'), 5000)) check(true, `${tag} Resume plays on`);

  // The rest of the game at once, played by the automatic player, to the
  // game over that banks the coins; then a reload.
  const started = Date.now();
  await page.evaluate(() => Module.lanecutter.advance(400, true));
  const over = await report(page);
  console.log(`     ${tag} the rest of the game ran in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  check(over.screen === 'gameover' && over.coinTotal > coinsBefore, `${tag} the game over banks the coins`,
        `${over.screen}, ${coinsBefore} -> ${over.coinTotal} coins, score ${over.score}`);
  // The page has handed the change to IndexedDB once its copy is done.
  await until(page, `${tag} the coins are saved`, () => Module.lanecutterSaved(), undefined, 10000);
  await page.reload();
  if (await until(page, `${tag} the reloaded page shows home`, ...screenIs('home'))) {
    const again = await report(page);
    check(again.coinTotal === over.coinTotal, `${tag} the coins are kept across a reload`, `${again.coinTotal} coins`);
    // Turned to the other orientation, the page refits the game to it.
    await page.setViewportSize({ width: height, height: width });
    await page.waitForTimeout(500);
    const turned = await page.evaluate(() => ({ canvas: [Module.canvas.width, Module.canvas.height],
                                                play: Module.lanecutter.centre('PlayButton') }));
    const fits = turned.canvas[0] === height * device.deviceScaleFactor && turned.canvas[1] === width * device.deviceScaleFactor &&
                 turned.play && turned.play.x > 0 && turned.play.x < height && turned.play.y > 0 && turned.play.y < width;
    check(fits, `${tag} a turn of the screen refits the game`, `canvas ${turned.canvas.join('x')}`);
  }
  check(errors.length === 0, `${tag} no errors in the page`, errors.slice(0, 3).join(' | '));
  await context.close();
}

// The player's leaderboard panel, opened with the button on the screen that
// is up, logging in as Ann on the
// first opening; the rows as drawn once the backend has answered, or null.
async function openLeaderboard(page, tag) {
  if (!(await until(page, `${tag} the leaderboard button is up`, () => Module.lanecutter.shown('LeaderboardButton'),
                    undefined, 10000))) return null;
  await tapUi(page, 'LeaderboardButton');
  await page.waitForFunction(() => Module.lanecutter.shown('LoginOkButton') || (Module.lanecutter.report().leaderboard &&
                             !Module.lanecutter.report().leaderboard.connecting), undefined, { timeout: 10000 }).catch(() => {});
  if (await page.evaluate(() => Module.lanecutter.shown('LoginOkButton'))) {
    await page.keyboard.type('Ann');
    await tapUi(page, 'Avatar2');
    await tapUi(page, 'LoginOkButton');
  }
  const answered = () => { const b = Module.lanecutter.report().leaderboard; return b && !b.connecting && (b.me || b.notFound); };
  if (!(await until(page, `${tag} the leaderboard answers`, answered, undefined, 15000))) return null;
  return (await report(page)).leaderboard;
}

// A tap while the panel is still coming in may miss it: up to three taps.
async function closeLeaderboard(page, tag) {
  let closed = false;
  for (let tap = 0; tap < 3 && !closed; tap++) {
    if (!(await tapUi(page, 'LeaderboardCloseButton'))) break;
    closed = await poll(page, () => !Module.lanecutter.shown('LeaderboardPanel'), undefined, 3000);
  }
  check(closed, `${tag} the leaderboard closes`);
}

// One game played to its end by the automatic player from home; the report
// once the backend has taken its score.
async function playOneGame(page, tag) {
  if (!(await tapUi(page, 'PlayButton'))) return null;
  if (!(await until(page, `${tag} a game starts`, ...screenIs('play'), 10000))) return null;
  // The game's scene logs in again first, in its opening second, and posts
  // the best score known; then the automatic player plays it out at once.
  let posted = (await report(page)).scoresPosted;
  await page.waitForFunction((before) => Module.lanecutter.report().scoresPosted > before, posted,
                             { timeout: 5000, polling: 100 }).catch(() => {});
  posted = (await report(page)).scoresPosted;
  await page.evaluate(() => Module.lanecutter.advance(400, true));
  const ok = await poll(page, (before) => Module.lanecutter.report().scoresPosted > before, posted, 30000);
  const over = await report(page);
  if (check(ok, `${tag} the finished game's score is posted`,
            `${over.screen}, score ${over.score}, ${posted} -> ${over.scoresPosted} posts`)) return over;
  return null;
}

// The leaderboard's checks on a phone at one pixel a point: drawing less,
// the headless browser keeps up with its frames and answers.
const boardDevice = { ...devices[0], deviceScaleFactor: 1, isMobile: true, hasTouch: true };

const shows = (board, score) => board && board.me && board.me.rank === '1' && board.me.score === String(score);

// The embedded backend in the page: logged in from the leaderboard button,
// a finished game's score is on the board, and still there after a reload
// (its database is on IndexedDB).
async function leaderboardInPage(browser, server) {
  const tag = '[embedded leaderboard]';
  const context = await browser.newContext(boardDevice);
  const page = await context.newPage();
  const errors = watchErrors(page);
  await page.goto(server.url);
  if (!(await until(page, `${tag} the home screen shows`, ...screenIs('home')))) return context.close();
  const empty = await openLeaderboard(page, tag);
  check(empty && empty.rows.length === 0, `${tag} a new player logs in and the board answers`, JSON.stringify(empty));
  await closeLeaderboard(page, tag);
  const over = await playOneGame(page, tag);
  if (over) {
    const board = await openLeaderboard(page, tag);
    check(shows(board, over.bestScore), `${tag} the finished game's score is on the board`,
          `best ${over.bestScore}, board ${JSON.stringify(board && board.me)}`);
    await until(page, `${tag} the board is saved`, () => Module.lanecutterSaved(), undefined, 10000);
    await page.reload();
    if (await until(page, `${tag} the reloaded page shows home`, ...screenIs('home'))) {
      const again = await openLeaderboard(page, tag);
      check(shows(again, over.bestScore), `${tag} the score is still on the board after a reload`,
            JSON.stringify(again && again.me));
    }
  }
  check(errors.length === 0, `${tag} no errors in the page`, errors.slice(0, 3).join(' | '));
  await context.close();
}

// A lanecutter-server on a free loopback port that allows `origin`; resolves
// with its address and a stop function, or null when it does not start.
async function startBackend(origin) {
  const dir = await mkdtemp(join(tmpdir(), 'lanecutter-web-'));
  const child = spawn(serverPath, ['--bind', '127.0.0.1', '--port', '0', '--verify', 'off', '--db', join(dir, 'backend.db'),
                                   '--allow-origin', origin], { stdio: ['ignore', 'pipe', 'inherit'] });
  const stop = async () => { child.kill('SIGTERM'); await rm(dir, { recursive: true, force: true }); };
  const address = await new Promise((done) => {
    const timer = setTimeout(() => done(null), 10000);
    child.on('error', () => { clearTimeout(timer); done(null); });
    createInterface({ input: child.stdout }).on('line', (line) => {
      const m = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(line);
      if (m) { clearTimeout(timer); done(m[1]); }
    });
  });
  if (!address) { await stop(); return null; }
  return { address, stop };
}

// The page with "backend" set to a lanecutter-server of another origin,
// which allows the page's: the login, the score post and the board's read
// all cross origins through fetch.
async function leaderboardOnServer(browser, server) {
  const tag = '[http backend]';
  const origin = server.url.replace(/\/$/, '');
  const backend = await startBackend(origin);
  if (!check(backend !== null, `${tag} lanecutter-server starts`, serverPath)) return;
  const context = await browser.newContext(boardDevice);
  // The player's services.json, written before the game reads it.
  await context.addInitScript((address) => {
    window.Module = { preRun: [() => {
      FS.mkdirTree('/home/web_user/.config/lanecutter');
      FS.writeFile('/home/web_user/.config/lanecutter/services.json', JSON.stringify({ backend: address }));
    }] };
  }, backend.address);
  const page = await context.newPage();
  const errors = watchErrors(page);
  const crossing = [];
  const answers = [];
  page.on('request', (r) => { if (r.url().startsWith(backend.address)) crossing.push(`${r.method()} ${new URL(r.url()).pathname}`); });
  page.on('response', (r) => { if (r.url().startsWith(backend.address) && r.status() !== 200) answers.push(`${r.status()} ${r.url()}`); });
  try {
    await page.goto(server.url);
    if (!(await until(page, `${tag} the home screen shows`, ...screenIs('home')))) return;
    const empty = await openLeaderboard(page, tag);
    check(empty && empty.rows.length === 0, `${tag} the login through fetch is accepted`, JSON.stringify(empty));
    await closeLeaderboard(page, tag);
    const over = await playOneGame(page, tag);
    if (over) {
      const board = await openLeaderboard(page, tag);
      check(shows(board, over.bestScore), `${tag} the posted score is read back from the server's board`,
            `best ${over.bestScore}, board ${JSON.stringify(board && board.me)}`);
    }
    const calls = ['POST /v1/auth/device', 'POST /v1/events', 'GET /v1/leaderboards/Score_LeaderBoard'];
    check(calls.every((c) => crossing.includes(c)),
          `${tag} the calls went to the server`,
          [...new Set(crossing)].filter((c) => /\/v1\/(auth|events|leaderboards)/.test(c)).join(', '));
    check(errors.length === 0, `${tag} no errors in the page`, errors.concat(answers).slice(0, 4).join(' | '));
  } finally {
    await context.close();
    await backend.stop();
  }
}

// A browser that refuses IndexedDB (as some private modes do): the game
// still plays, in memory, and the page says that nothing is kept.
async function playWithoutStorage(browser, server) {
  const tag = '[no storage]';
  const context = await browser.newContext({ ...devices[0], isMobile: true, hasTouch: true });
  await context.addInitScript(() => {
    IDBFactory.prototype.open = () => { throw new DOMException('storage is switched off', 'SecurityError'); };
  });
  const page = await context.newPage();
  await page.goto(server.url);
  if (await until(page, `${tag} the home screen shows`, ...screenIs('home'))) {
    const state = await page.evaluate(() => ({ storage: Module.lanecutterStorage,
                                               note: getComputedStyle(document.getElementById('note')).display !== 'none',
                                               text: document.getElementById('note').textContent }));
    check(state.storage === 'memory' && state.note, `${tag} the game plays in memory and the page says so`, state.text);
    if (await tapUi(page, 'PlayButton'))
      if (await until(page, `${tag} a game starts`, ...screenIs('play'), 10000)) check(true, `${tag} a game starts`);
  }
  await context.close();
}

// The browser's backends in a page of their own (tests/web/web_backends_check.cpp).
async function checkBackends(browser, server) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const tabs = [];
  context.on('page', (tab) => tabs.push(tab));
  const lines = [];
  page.on('console', (m) => { if (m.text().startsWith('web backends:')) lines.push(m.text()); });
  await page.goto(`${server.url}check/`);
  const deadline = Date.now() + 30000;
  while (!lines.some((l) => / passed$/.test(l)) && Date.now() < deadline) await page.waitForTimeout(100);
  for (const line of lines) {
    const m = /^web backends: (ok  |FAIL) (.*)$/.exec(line);
    if (m) check(m[1] === 'ok  ', `[backends] ${m[2]}`);
  }
  check(lines.some((l) => / passed$/.test(l)), '[backends] the check ran to its end');
  check(tabs.length === 1, '[backends] the new tab shows the link', tabs.map((t) => t.url()).join(' '));
  await context.close();
}

async function main() {
  const files = await readdir(site).catch(() => []);
  if (!files.includes('index.html')) {
    console.error(`browser test: no site in ${site} (scripts/web builds it)`);
    process.exit(2);
  }
  let plain = 0, packed = 0;
  for (const f of files) {
    const body = await readFile(join(site, f));
    plain += body.length;
    packed += gzipSync(body, { level: 9 }).length;
  }
  console.log(`     the site: ${(plain / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzip-compressed`);

  const server = await serveSite();
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                          args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'] });
  try {
    await checkBackends(browser, server);
    for (const device of devices) await playOn(browser, server, device);
    await playWithoutStorage(browser, server);
    await leaderboardInPage(browser, server);
    await leaderboardOnServer(browser, server);
  } finally {
    await browser.close();
    server.server.close();
  }
  console.log(failures ? `browser test: ${failures} check(s) failed` : 'browser test: all checks passed');
  process.exit(failures ? 1 : 0);
}

const deadline = setTimeout(() => { console.error('browser test: gave up after 10 minutes'); process.exit(1); }, 600000);
deadline.unref();
await main();
