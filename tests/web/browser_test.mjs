// The web build as its players meet it, in Debian's headless chromium driven
// by playwright-core: the first visit over a throttled phone network (its
// time to home and the loading screen's progress); on a phone-sized touch
// screen and on a landscape tablet, the page reaches the home screen, a tap
// on Play starts a game, taps for a few seconds play it and the score grows,
// slashes vibrate, the frame on screen is no blank one, the sound runs after
// the first tap through an AudioWorklet with no deprecation warning, a hidden
// tab pauses play, and the coins a finished game banks are still there after
// a reload; a browser that refuses storage still plays, with a note. The
// leaderboard works in the page: with the embedded backend a finished game's
// score is on it and still there after a reload, and as an installable app
// (its manifest, its service worker) the page reloads and plays with the
// network cut and takes a newer build at the next start; with a
// lanecutter-server on loopback
// that allows the page's origin (CORS), login, score post and leaderboard
// read go through fetch. Beforehand the browser's own backends (fetch, new
// tabs) are checked in a page of their own.
//
// Every check waits for the game's own state (the screen it shows, its score,
// its frame counter and clock, the posts its backend accepted), never for a
// guess of how fast the machine is: a starved browser on two cores draws a
// frame every 100 ms or more. Each wait is bounded by `patience` and fails
// naming what it waited for; taps are paced by the game's frames and clock.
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
import { mkdtemp, readFile, readdir, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const site = resolve(process.argv[2] || 'build-web/site');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const serverPath = process.env.LANECUTTER_SERVER || resolve('build/lanecutter-server');
const kinds = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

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
  if (name === 'check/stall') {  // answers nothing for 60 s, far past the check's 2 s limit however late its timer runs
    response.writeHead(200, { 'Content-Type': 'text/plain' });
    response.write('a beginning');
    return setTimeout(() => response.end(), 60000).unref();
  }
  const files = { 'check/picture.png': join(site, 'icon.png'),
                  'check/lanecutter_web_check.js': join(site, '..', 'lanecutter_web_check.js'),
                  'check/lanecutter_web_check.wasm': join(site, '..', 'lanecutter_web_check.wasm') };
  if (!files[name]) throw new Error('no such check file');
  response.writeHead(200, { 'Content-Type': kinds[extname(name)] || 'application/octet-stream' });
  response.end(await readFile(files[name]));
}

// The precompressed form of a site file the request accepts (Brotli, then
// gzip, as scripts/web wrote them beside it), or the file itself.
async function encodedFile(name, accepted) {
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!new RegExp(`\\b${encoding}\\b`).test(accepted)) continue;
    const body = await readFile(join(site, name + suffix)).catch(() => null);
    if (body) return { body, encoding };
  }
  return { body: await readFile(join(site, name)), encoding: null };
}

// A static server for the site that sends the precompressed files, as
// scripts/web --serve does, and counts the bytes it sends. `files` may
// stand in other bodies for some names (a newer build's, say).
async function serveSite() {
  let sent = 0;
  const files = new Map();
  const server = createServer(async (request, response) => {
    try {
      const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
      if (name.includes('..')) throw new Error('outside the site');
      if (name.startsWith('check/')) return await answerCheck(name, request, response);
      const { body, encoding } = files.has(name) ? { body: files.get(name), encoding: null }
                                                  : await encodedFile(name, request.headers['accept-encoding'] || '');
      const headers = { 'Content-Type': kinds[extname(name)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                        Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      sent += body.length;
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return { server, files, url: `http://127.0.0.1:${server.address().port}/`, sent: () => sent, reset: () => { sent = 0; } };
}

// The longest one wait for the page may last: many times what a starved
// two-core machine needs, so that only a fault runs into it.
const patience = 120000;

// Waits until `predicate` holds in the page; true when it did in time.
async function waitFor(page, predicate, arg, timeout = patience) {
  try {
    await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
    return true;
  } catch {
    return false;
  }
}

// The same, as a check that fails (naming `what`) when the wait runs out.
async function until(page, what, predicate, arg, timeout = patience) {
  return (await waitFor(page, predicate, arg, timeout)) || check(false, what, `not within ${timeout / 1000} s`);
}

const report = (page) => page.evaluate(() => Module.lanecutter.report());

// Waits until the game has stepped `frames` frames and played `seconds` of
// its own time past the report `since`: what was sent before has been taken
// in, and taps paced this way meet the game as they would at any frame rate.
async function gamePlaysOn(page, tag, since, frames, seconds = 0) {
  return until(page, `${tag} the game plays on (${frames} frames, ${seconds} s of its time after frame ${since.frames})`,
               ([f, t]) => { const r = Module.lanecutter.report(); return r.frames >= f && r.time >= t; },
               [since.frames + frames, since.time + seconds]);
}

// Taps the named UI object, then waits until the game has taken the tap in.
async function tapUiAndStep(page, tag, name) {
  const before = await report(page);
  return (await tapUi(page, name)) && gamePlaysOn(page, tag, before, 2);
}

const screenIs = (screen) => [(s) => window.Module && Module.lanecutter && Module.calledRun &&
                                    Module.lanecutter.report().screen === s, screen];

async function tapUi(page, name) {
  const at = await page.evaluate((n) => Module.lanecutter.centre(n), name);
  if (!check(at !== null, `${name} is up`)) return false;
  await page.touchscreen.tap(at.x, at.y);
  return true;
}

// The game from where it is to its game over, played by the automatic player
// a second of game time per call, so that the page's own work (fetches and
// their time limits, storage) goes on between, as it would in play; at most
// 400 s of game time. The report at the end.
async function playToGameOver(page) {
  let now = await report(page);
  for (let second = 0; second < 400 && now.screen !== 'gameover'; second++) {
    await page.evaluate(() => Module.lanecutter.advance(1, true));
    now = await report(page);
  }
  return now;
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

// The phone's motor as the page sees it: navigator.vibrate counts its calls.
async function countVibrations(context) {
  await context.addInitScript(() => {
    window.lanecutterTestVibrations = 0;
    navigator.vibrate = () => { window.lanecutterTestVibrations++; return true; };
  });
}

// The browser's deprecation warnings, as they come (the sound's old
// ScriptProcessorNode gives one).
function watchDeprecations(page) {
  const warnings = [];
  page.on('console', (m) => { if (/deprecat/i.test(m.text())) warnings.push(m.text()); });
  return warnings;
}

async function playOn(browser, server, device) {
  const tag = `[${device.name} ${device.viewport.width}x${device.viewport.height}]`;
  const context = await browser.newContext({ ...device, isMobile: true, hasTouch: true });
  await countVibrations(context);
  const page = await context.newPage();
  const errors = watchErrors(page);
  const deprecations = watchDeprecations(page);

  server.reset();
  const opened = Date.now();
  await page.goto(server.url);
  if (!(await until(page, `${tag} the home screen shows`, ...screenIs('home')))) return;
  const home = await page.evaluate(() => Module.lanecutterStats.homeAtMs);
  check(true, `${tag} the home screen shows`, `${(home / 1000).toFixed(2)} s after opening the page, ` +
        `${(server.sent() / 1e6).toFixed(2)} MB downloaded as sent, ${((Date.now() - opened) / 1000).toFixed(1)} s here`);
  const storage = await page.evaluate(() => Module.lanecutterStorage);
  check(storage === 'persistent', `${tag} the preference store is on IndexedDB`, storage);
  const coinsBefore = (await report(page)).coinTotal;

  if (!(await tapUi(page, 'PlayButton'))) return;
  if (!(await until(page, `${tag} a tap on Play starts a game`, ...screenIs('play')))) return;
  check(true, `${tag} a tap on Play starts a game`);
  // The browser resumes the sound after the tap in its own time.
  await waitFor(page, () => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running');
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none');
  check(audio === 'running', `${tag} the sound plays after the first tap`, `audio ${audio}`);

  // Play by taps until fruit has been slashed (and for 16 taps at least): a
  // jump to the other lane, every fifth tap a turn, one tap every 0.3 s of
  // the game's own time, at most 400 taps.
  const { width, height } = device.viewport;
  await page.evaluate(() => { Module.lanecutterStats.intervalMs.length = 0; Module.lanecutterStats.workMs.length = 0; });
  let jumpTaps = 0, played = await report(page);
  for (let i = 0; i < 400 && played.screen === 'play' && (i < 16 || !(played.score > 0)); i++) {
    if (i % 5 === 4) {
      await page.touchscreen.tap(width * 0.25, height * 0.6);
    } else {
      await page.touchscreen.tap(width * 0.75, height * 0.6);
      jumpTaps++;
    }
    const ok = await gamePlaysOn(page, tag, played, 1, 0.3);
    played = await report(page);
    if (!ok) break;
  }
  check(played.screen === 'play' && played.score > 0, `${tag} the score grows while taps play`,
        `score ${played.score}, ${played.jumps} jumps from ${jumpTaps} jump taps`);
  // Besides the jump every game starts with: a tap late in a jump is kept for the landing, so most taps jump.
  check(played.jumps > 0 && played.jumps <= jumpTaps + 1, `${tag} each tap counts once`, `${played.jumps} jumps`);
  const vibrations = await page.evaluate(() => window.lanecutterTestVibrations);
  check(played.fruit > 0 && vibrations > 0, `${tag} a slash vibrates the phone`,
        `${vibrations} vibrations, ${played.fruit} fruit slashed`);
  const sound = await page.evaluate(() => Module.lanecutterAudio);
  check(sound.path === 'worklet' && sound.buffers > 0, `${tag} the sound plays through an AudioWorklet`,
        `${sound.path}, ${sound.buffers} buffers mixed`);
  const frames = await page.evaluate(() => Module.lanecutterStats.summary());
  if (frames.interval)
    console.log(`     ${tag} frames: ${frames.interval.mean.toFixed(1)} ms apart (p95 ${frames.interval.p95.toFixed(1)}), ` +
                `game work ${frames.work.mean.toFixed(1)} ms (p95 ${frames.work.p95.toFixed(1)}, max ${frames.work.max.toFixed(1)})`);

  const look = await screenshotIsNotBlank(browser, await page.screenshot());
  check(look.colours > 200 && look.commonest < 0.5, `${tag} the screenshot is not blank`,
        `${look.colours} colours, the commonest on ${(look.commonest * 100).toFixed(0)}% of it`);

  // The tab hidden (as when the player switches apps) pauses the game, and
  // it stays paused when the tab shows again.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const paused = await until(page, `${tag} a hidden tab pauses play`, ...screenIs('pause'));
  const hiddenFor = await report(page);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  if (paused && (await gamePlaysOn(page, tag, hiddenFor, 2)))
    check((await report(page)).screen === 'pause', `${tag} a hidden tab pauses play`);
  if (await tapUi(page, 'ResumeButton'))
    if (await until(page, `${tag} Resume plays on`, ...screenIs('play'))) check(true, `${tag} Resume plays on`);

  // The rest of the game played by the automatic player, to the game over
  // that banks the coins; then a reload. The automatic player needs no
  // pixels: in a page a quarter the size each frame costs a starved browser's
  // software drawing a sixteenth.
  const started = Date.now();
  await page.setViewportSize({ width: Math.round(width / 4), height: Math.round(height / 4) });
  const over = await playToGameOver(page);
  await page.setViewportSize({ width, height });
  console.log(`     ${tag} the rest of the game ran in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  check(over.screen === 'gameover' && over.coinTotal > coinsBefore, `${tag} the game over banks the coins`,
        `${over.screen}, ${coinsBefore} -> ${over.coinTotal} coins, score ${over.score}`);
  // The page has handed the change to IndexedDB once its copy is done.
  await until(page, `${tag} the coins are saved`, () => Module.lanecutterSaved());
  await page.reload();
  if (await until(page, `${tag} the reloaded page shows home`, ...screenIs('home'))) {
    const again = await report(page);
    check(again.coinTotal === over.coinTotal, `${tag} the coins are kept across a reload`, `${again.coinTotal} coins`);
    // Turned to the other orientation, the page refits the game to it (the
    // canvas at once, the layout in the game's next frames).
    await page.setViewportSize({ width: height, height: width });
    const refitted = ([w, h, scale]) => {
      const play = Module.lanecutter.centre('PlayButton');
      return Module.canvas.width === w * scale && Module.canvas.height === h * scale &&
             play !== null && play.x > 0 && play.x < w && play.y > 0 && play.y < h;
    };
    const fits = await waitFor(page, refitted, [height, width, device.deviceScaleFactor]);
    const canvas = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
    check(fits, `${tag} a turn of the screen refits the game`, `canvas ${canvas}`);
  }
  check(errors.length === 0, `${tag} no errors in the page`, errors.slice(0, 3).join(' | '));
  check(deprecations.length === 0, `${tag} no deprecation warnings in the console`, deprecations.slice(0, 2).join(' | '));
  await context.close();
}

// The player's leaderboard panel, opened with the button on the screen that
// is up, logging in as Ann on the
// first opening; the rows as drawn once the backend has answered, or null.
async function openLeaderboard(page, tag) {
  if (!(await until(page, `${tag} the leaderboard button is up`, () => Module.lanecutter.shown('LeaderboardButton'))))
    return null;
  const dialogOrBoard = () => Module.lanecutter.shown('LoginOkButton') ||
                              (Module.lanecutter.report().leaderboard && !Module.lanecutter.report().leaderboard.connecting);
  // A panel an advert has just uncovered takes taps only once it has settled
  // again, so the button is tapped again, as a player would, until it answers.
  const tapTaken = () => Module.lanecutter.shown('LoginOkButton') || Module.lanecutter.report().leaderboard;
  let taken = false;
  for (let tries = 0; !taken && tries < patience / 3000; tries++)
    taken = (await tapUi(page, 'LeaderboardButton')) && (await waitFor(page, tapTaken, undefined, 3000));
  if (!(await until(page, `${tag} the login dialog or the board shows`, dialogOrBoard))) return null;
  if (await page.evaluate(() => Module.lanecutter.shown('LoginOkButton'))) {
    // Each input is taken in before the next: the name makes OK usable.
    const before = await report(page);
    await page.keyboard.type('Ann');
    await gamePlaysOn(page, tag, before, 2);
    await tapUiAndStep(page, tag, 'Avatar2');
    await tapUi(page, 'LoginOkButton');
  }
  const answered = () => { const b = Module.lanecutter.report().leaderboard; return b && !b.connecting && (b.me || b.notFound); };
  if (!(await until(page, `${tag} the leaderboard answers`, answered))) return null;
  return (await report(page)).leaderboard;
}

// A tap while the panel is still coming in may miss it: another tap each
// 60 frames of the game's until it closes, at most ten.
async function closeLeaderboard(page, tag) {
  let closed = false;
  for (let tap = 0; tap < 10 && !closed; tap++) {
    const before = await report(page);
    if (!(await tapUi(page, 'LeaderboardCloseButton'))) break;
    await waitFor(page, (f) => !Module.lanecutter.shown('LeaderboardPanel') || Module.lanecutter.report().frames >= f,
                  before.frames + 60);
    closed = await page.evaluate(() => !Module.lanecutter.shown('LeaderboardPanel'));
  }
  check(closed, `${tag} the leaderboard closes`);
}

// An advert that plays covers the screen and takes every tap: a tap on its
// Skip button, once that is up, ends it. True when no advert is up by then.
async function skipAdvert(page, tag) {
  if (!(await page.evaluate(() => Module.lanecutter.shown('AdvertWindow')))) return true;
  const skippable = () => Module.lanecutter.shown('AdSkipButton') || !Module.lanecutter.shown('AdvertWindow');
  if (!(await until(page, `${tag} the advert can be skipped`, skippable))) return false;
  if (await page.evaluate(() => Module.lanecutter.shown('AdSkipButton'))) await tapUi(page, 'AdSkipButton');
  return until(page, `${tag} the advert ends`, () => !Module.lanecutter.shown('AdvertWindow'));
}

// One game played to its end by the automatic player from home, after the
// login has posted its score; the report once the backend has taken the
// game's score too, and the game-over screen is free of adverts.
async function playOneGame(page, tag) {
  if (!(await tapUi(page, 'PlayButton'))) return null;
  if (!(await until(page, `${tag} a game starts`, ...screenIs('play')))) return null;
  // The login's post (the best score known) has landed by the time the
  // board answered it; a post of the game's adds one more.
  const loggedIn = () => { const r = Module.lanecutter.report(); return r.authenticated && r.scoresPosted >= 1; };
  if (!(await until(page, `${tag} the login's score is posted`, loggedIn))) return null;
  const posted = (await report(page)).scoresPosted;
  const started = Date.now();
  await playToGameOver(page);
  console.log(`     ${tag} the game ran in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  const ok = await waitFor(page, (before) => Module.lanecutter.report().scoresPosted > before, posted);
  const over = await report(page);
  // Half a second of game time after the game over the interstitial plays,
  // when the frequency rule lets it; it is skipped before the screen is used.
  if (await gamePlaysOn(page, tag, over, 2, 0.5)) await skipAdvert(page, tag);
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
    await until(page, `${tag} the board is saved`, () => Module.lanecutterSaved());
    await page.reload();
    if (await until(page, `${tag} the reloaded page shows home`, ...screenIs('home'))) {
      const again = await openLeaderboard(page, tag);
      check(shows(again, over.bestScore), `${tag} the score is still on the board after a reload`,
            JSON.stringify(again && again.me));
      await closeLeaderboard(page, tag);
      await checkManifest(page, tag);
      if (await playsOffline(context, page, tag, over)) await updatesToNewerBuild(page, server, tag);
    }
  }
  check(errors.length === 0, `${tag} no errors in the page`, errors.slice(0, 3).join(' | '));
  await context.close();
}

// The installable app. The manifest as a browser installs it: the names, a
// portrait standalone window in the page's theme colour, icons of 192 and
// 512 pixels and a maskable one, each a PNG of the size it declares.
async function checkManifest(page, tag) {
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    if (!link) return null;
    const manifest = await (await fetch(link.href)).json();
    const icons = [];
    for (const icon of manifest.icons || []) {
      const image = new Image();
      image.src = new URL(icon.src, link.href).href;
      const size = await image.decode().then(() => `${image.naturalWidth}x${image.naturalHeight}`, () => 'unreadable');
      icons.push({ sizes: icon.sizes, type: icon.type, purpose: icon.purpose || 'any', size });
    }
    return { manifest, icons, theme: document.querySelector('meta[name="theme-color"]').content };
  });
  if (!check(found !== null, `${tag} the page links its manifest`)) return;
  const { manifest, icons, theme } = found;
  const has = (sizes, purpose) => icons.some((i) => i.sizes === sizes && i.purpose.split(' ').includes(purpose));
  check(manifest.name && manifest.short_name && manifest.start_url && manifest.display === 'standalone' &&
        manifest.orientation === 'portrait' && manifest.theme_color === theme,
        `${tag} the manifest names a portrait standalone app in the page's colour`,
        `${manifest.short_name}, ${manifest.display}, ${manifest.orientation}, ${manifest.theme_color}`);
  check(has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable') &&
        icons.every((i) => i.size === i.sizes && i.type === 'image/png'),
        `${tag} the manifest's icons are PNGs of their sizes, one maskable`, JSON.stringify(icons));
}

// With the site kept by the service worker, the network cut: the page
// reloads, the coins and the board are as they were, and a game plays.
// True when the page is back online on home.
async function playsOffline(context, page, tag, over) {
  await until(page, `${tag} the service worker keeps the site`, () => lanecutterOffline.kept !== 'pending');
  const worker = await page.evaluate(async () => ({ kept: lanecutterOffline.kept, controlled: !!navigator.serviceWorker.controller,
                                                    state: (await navigator.serviceWorker.ready).active.state }));
  if (!check(worker.kept === 'yes' && worker.controlled && worker.state === 'activated',
             `${tag} the service worker is active and keeps the site`, JSON.stringify(worker))) return false;
  const before = await report(page);
  await context.setOffline(true);
  try {
    // Without the worker's copy the page itself fails to load.
    const loaded = await page.reload().then(() => true, (e) => check(false, `${tag} offline, the page reloads`, String(e)));
    if (!loaded || !(await until(page, `${tag} offline, the page reloads to home`, ...screenIs('home')))) return false;
    check(true, `${tag} offline, the page reloads to home`);
    check((await report(page)).coinTotal === before.coinTotal, `${tag} offline, the coins are kept`,
          `${before.coinTotal} -> ${(await report(page)).coinTotal}`);
    const board = await openLeaderboard(page, tag);
    check(shows(board, over.bestScore), `${tag} offline, the score is on the board`, JSON.stringify(board && board.me));
    await closeLeaderboard(page, tag);
    if (!(await tapUi(page, 'PlayButton')) || !(await until(page, `${tag} offline, a game starts`, ...screenIs('play'))))
      return false;
    let played = await report(page);
    for (let second = 0; second < 60 && played.screen === 'play' && !(played.score > 0); second++) {
      await page.evaluate(() => Module.lanecutter.advance(1, true));
      played = await report(page);
    }
    check(played.score > 0, `${tag} offline, a game plays`, `score ${played.score}, ${played.screen}`);
  } finally {
    await context.setOffline(false);
  }
  await page.reload();
  return until(page, `${tag} back online, the page shows home`, ...screenIs('home'));
}

// A newer build on the server: the page that finds it says an update is
// ready and keeps playing its own; the next start plays the newer one, says
// "Updated", and only the newer build's cache is left.
async function updatesToNewerBuild(page, server, tag) {
  const build = await page.evaluate(() => lanecutterOffline.build);
  const newer = `${build}-newer`;
  for (const name of ['index.html', 'service_worker.js'])
    server.files.set(name, (await readFile(join(site, name), 'utf8')).replaceAll(build, newer));
  try {
    await page.reload();
    const ready = await until(page, `${tag} the page finds the newer build`,
                              () => lanecutterOffline.told.some((t) => /update is ready/.test(t)));
    const still = await page.evaluate(() => lanecutterOffline.build);
    if (!check(ready && still === build, `${tag} the page finds the newer build and plays its own`, still)) return;
    // The newer worker takes over once no page of the older build is open.
    const context = page.context();
    await page.close();
    let next = null;
    for (let tries = 0; tries < 10; tries++) {
      next = await context.newPage();
      await next.goto(server.url);
      if (await until(next, `${tag} the next start shows home`, ...screenIs('home'))) {
        if ((await next.evaluate(() => lanecutterOffline.build)) === newer) break;
      }
      await next.close();
      next = null;
      await new Promise((done) => setTimeout(done, 1000));
    }
    if (!check(next !== null, `${tag} the next start plays the newer build`)) return;
    const after = await next.evaluate(async () => ({ told: lanecutterOffline.told, caches: await caches.keys() }));
    check(after.told.some((t) => /^Updated/.test(t)) && after.caches.length === 1 && after.caches[0].endsWith(newer),
          `${tag} the next start says "Updated" and keeps only the newer build`, JSON.stringify(after));
  } finally {
    server.files.clear();
  }
}

// A lanecutter-server on a free loopback port that allows `origin`; resolves
// with its address and a stop function, or null when it does not start.
async function startBackend(origin) {
  const dir = await mkdtemp(join(tmpdir(), 'lanecutter-web-'));
  const child = spawn(serverPath, ['--bind', '127.0.0.1', '--port', '0', '--verify', 'off', '--db', join(dir, 'backend.db'),
                                   '--allow-origin', origin], { stdio: ['ignore', 'pipe', 'inherit'] });
  const stop = async () => { child.kill('SIGTERM'); await rm(dir, { recursive: true, force: true }); };
  const address = await new Promise((done) => {
    const timer = setTimeout(() => done(null), patience);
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
      if (await until(page, `${tag} a game starts`, ...screenIs('play'))) check(true, `${tag} a game starts`);
  }
  await context.close();
}

// The first visit over a phone's network, throttled by chromium (CDP) to
// 8 and 20 Mbit/s with 40 ms latency, with no service worker (the throttle
// would not slow a worker's own fetches): the bytes sent and the time to
// home, and the loading screen's share of the bytes come, which runs from 0
// to 100 % and never back.
async function downloadOnPhoneNetwork(browser, server) {
  for (const mbit of [8, 20]) {
    const tag = `[download at ${mbit} Mbit/s]`;
    const context = await browser.newContext({ ...devices[0], isMobile: true, hasTouch: true, serviceWorkers: 'block' });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const bytesPerSecond = (mbit * 1e6) / 8;
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 40, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
    server.reset();
    await page.goto(server.url);
    if (await until(page, `${tag} the home screen shows`, ...screenIs('home'))) {
      const { home, steps, filesIn } = await page.evaluate(() => ({ home: Module.lanecutterStats.homeAtMs,
                                                                   steps: Module.lanecutterLoading.steps,
                                                                   filesIn: Module.lanecutterLoading.inAtMs }));
      check(true, `${tag} the home screen shows`, `${(home / 1000).toFixed(2)} s after opening the page, ` +
            `${(server.sent() / 1e6).toFixed(2)} MB sent, the files in at ${(filesIn / 1000).toFixed(2)} s`);
      check(steps.length > 10 && steps[0] === 0 && steps[steps.length - 1] === 1 &&
            steps.every((share, i) => i === 0 || share >= steps[i - 1]),
            `${tag} the loading screen shows the bytes come, 0 to 100 %`, `${steps.length} steps`);
    }
    await context.close();
  }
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
  // The check's lines come as its requests finish, the last after its own
  // 2-second time limit has cut a stalled answer short.
  const deadline = Date.now() + patience;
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
  // Each file as served: plain, or its precompressed forms where scripts/web wrote them.
  const size = async (f) => (await stat(join(site, f)).catch(() => null))?.size;
  let plain = 0, gzip = 0, brotli = 0;
  for (const f of files.filter((f) => !/\.(gz|br)$/.test(f))) {
    const [own, gz, br] = [await size(f), await size(`${f}.gz`), await size(`${f}.br`)];
    plain += own;
    gzip += gz ?? own;
    brotli += br ?? gz ?? own;
  }
  console.log(`     the site: ${(plain / 1e6).toFixed(2)} MB, ${(gzip / 1e6).toFixed(2)} MB as gzip, ` +
              `${(brotli / 1e6).toFixed(2)} MB as Brotli`);

  const server = await serveSite();
  const browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                          args: ['--no-sandbox', '--autoplay-policy=user-gesture-required'] });
  try {
    await checkBackends(browser, server);
    await downloadOnPhoneNetwork(browser, server);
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

// Every wait is bounded; this bounds their sum.
const deadline = setTimeout(() => { console.error('browser test: gave up after 30 minutes'); process.exit(1); }, 1800000);
deadline.unref();
await main();
