// The browser checks: the web build served by a real swish-server on
// 127.0.0.1, played in Debian's headless Chromium over the DevTools
// protocol, under software GL. Prints one line a check, the timing figures
// beside the desktop's, and "N passed, M failed"; exits non-zero on any failure.
//
// Paths (defaults from the checkout): SWISH_WEB_DIR (build-web/web),
// SWISH_SERVER (build/bin/swish-server), SWISH_GAME (build/bin/swish),
// SWISH_SHOTS (build-web/shots), SWISH_CHROMIUM (/usr/bin/chromium).
// SWISH_WEB_ONLY=1,3 runs only those checks.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const env = process.env;
const webDir = env.SWISH_WEB_DIR || path.join(root, 'build-web/web');
const serverBin = env.SWISH_SERVER || path.join(root, 'build/bin/swish-server');
const gameBin = env.SWISH_GAME || path.join(root, 'build/bin/swish');
const shotsDir = env.SWISH_SHOTS || path.join(root, 'build-web/shots');
const chromiumBin = env.SWISH_CHROMIUM || '/usr/bin/chromium';
const only = env.SWISH_WEB_ONLY ? env.SWISH_WEB_ONLY.split(',').map(Number) : null;

// A phone held upright: 1080x2340 pixels at device scale 3.
const viewport = { width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// What the desktop's --window takes for the same screen.
const desktopWindow = '1080x2340';
const inUseText = 'is in use by another game';
// What the page itself shows: the same refusal in a browser's words.
const pageInUseText = 'already open in another tab';
// The desktop runs play offline (nothing listens there), so that only the
// page's records reach the checks' server.
const offline = ['--server', 'http://127.0.0.1:9'];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'swish-web-check.'));

// ---- the local server -------------------------------------------------------

async function startServer() {
  const data = path.join(tmp, 'server');
  fs.mkdirSync(data);
  const child = spawn(serverBin, ['--data-dir', data, '--host', '127.0.0.1', '--port', '0', '--web', webDir], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let err = '';
  child.stderr.on('data', (d) => (err += d));
  const line = await new Promise((resolve) => {
    let out = '';
    const timer = setTimeout(() => resolve(''), 10000);
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) {
        clearTimeout(timer);
        resolve(out.split('\n')[0]);
      }
    });
    child.on('exit', () => resolve(''));
  });
  const m = /^swish-server listening on (http:\/\/127\.0\.0\.1:(\d+))(\/\S*)$/.exec(line);
  if (!m) throw new Error(`swish-server did not start: ${line || err.trim()}`);
  child.stdout.resume();
  return { child, origin: m[1], api: m[1] + m[3], data };
}

// ---- Chromium -----------------------------------------------------------------

async function startBrowser() {
  if (!fs.existsSync(chromiumBin)) throw new Error(`${chromiumBin} is missing (scripts/setup installs chromium)`);
  const args = [
    // Software GL: SwiftShader behind ANGLE, as on a machine without a GPU.
    '--use-angle=swiftshader',
    '--use-gl=angle',
    '--enable-unsafe-swiftshader',
    '--ignore-gpu-blocklist',
    '--no-proxy-server',
    '--disable-dev-shm-usage',
    '--autoplay-policy=no-user-gesture-required',
    '--mute-audio',
    '--no-first-run',
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumBin,
    headless: true,
    args,
    userDataDir: path.join(tmp, 'chromium-profile'),
    protocolTimeout: 600000,
  });
}

// A page that records its console, its errors and the scenes it went
// through (sampled on every animation frame, so a short start screen is seen).
async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const log = [];
  page.on('console', (msg) => log.push({ type: msg.type(), text: msg.text(), url: msg.location()?.url || '' }));
  page.on('pageerror', (e) => log.push({ type: 'pageerror', text: String(e && e.message ? e.message : e) }));
  page.on('requestfailed', (r) => log.push({ type: 'requestfailed', text: `${r.url()} ${r.failure()?.errorText}` }));
  await page.evaluateOnNewDocument(() => {
    window.__swishSeen = [];
    window.__swishFirstFrame = 0;
    const watch = () => {
      const s = window.swishState;
      if (s) {
        const seen = window.__swishSeen;
        if (s.scene && seen[seen.length - 1] !== s.scene) seen.push(s.scene);
        if (s.frames > 0 && !window.__swishFirstFrame) window.__swishFirstFrame = performance.now();
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  logs.set(page, log);
  return { page, log };
}

// Errors of the page. Not counted: the browser's own ask for /favicon.ico,
// and the game's "warning: ..." lines, which it writes to stderr as on the
// desktop (a page may hand stderr to console.error). With the debug log on
// (`verbose`) every debug line goes there too: then only the game's own
// "error: ..." lines, failed loads and uncaught exceptions count.
const errorsOf = (log, verbose = false) =>
  log.filter((l) => {
    if (l.type === 'pageerror') return true;
    if (l.type !== 'error' || /\/favicon\.ico$/.test(l.url || '')) return false;
    if (verbose) return l.text.startsWith('error: ') || l.text.startsWith('Failed to load resource');
    return !l.text.startsWith('warning: ');
  });
const describe = (errors) => errors.map((e) => e.text + (e.url ? ` (${e.url})` : '')).join(' | ');

// Pages opened by openPage, for what a failure says.
const logs = new WeakMap();

async function waitFor(page, fn, arg, timeoutMs, what) {
  try {
    await page.waitForFunction(fn, { timeout: timeoutMs, polling: 100 }, arg);
  } catch (e) {
    const st = await state(page).catch(() => ({}));
    const tail = (logs.get(page) || []).slice(-4).map((l) => `${l.type}: ${l.text.slice(0, 160)}`).join(' | ');
    throw new Error(`${what} within ${Math.round(timeoutMs / 1000)} s (swishState ${JSON.stringify({ scene: st.scene, frames: st.frames })}, ` +
      `scenes seen ${JSON.stringify(st.seen)}; console: ${tail || 'nothing'})`);
  }
}

async function state(page) {
  return page.evaluate(() => ({
    scene: window.swishState ? window.swishState.scene : undefined,
    frames: window.swishState ? window.swishState.frames : undefined,
    seen: window.__swishSeen,
    firstFrame: window.__swishFirstFrame,
    text: document.body ? document.body.innerText : '',
  }));
}

// The summary line the page printed, as an object (null until there is one).
function summaryOf(log) {
  for (const l of log) {
    const t = l.text.trim();
    if (!t.startsWith('{')) continue;
    try {
      const o = JSON.parse(t);
      if (o && typeof o === 'object' && 'scene' in o && 'frames' in o) return o;
    } catch {}
  }
  return null;
}

async function waitForSummary(page, log, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const s = summaryOf(log);
    if (s) return s;
    if (page.isClosed()) break;
    await sleep(200);
  }
  const st = page.isClosed() ? {} : await state(page).catch(() => ({}));
  throw new Error(`no summary line within ${Math.round(timeoutMs / 1000)} s (scene ${st.scene}, frames ${st.frames})`);
}

async function shot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  const file = path.join(shotsDir, name);
  await page.screenshot({ path: file });
  return file;
}

// ---- the desktop, for comparison -------------------------------------------

function desktop(args, opts = {}) {
  const data = fs.mkdtempSync(path.join(tmp, 'desktop.'));
  return execFileSync(gameBin, [...args, ...offline, '--data-dir', data], {
    encoding: 'utf8',
    env: { ...env, SDL_AUDIODRIVER: 'dummy', ...(opts.env || {}) },
    stdio: ['ignore', 'pipe', 'pipe'],
    timeout: opts.timeout || 600000,
  });
}

function lastJson(out) {
  const lines = out.trim().split('\n').filter((l) => l.startsWith('{'));
  return JSON.parse(lines[lines.length - 1]);
}

// ---- the checks ----------------------------------------------------------------

const results = [];
const figures = [];
let server, browser;
let arcade = null;  // the autoplayed game's summary, for the save check

async function check(n, name, fn) {
  if (only && !only.includes(n)) return;
  const t0 = Date.now();
  try {
    const note = await fn();
    results.push(true);
    console.log(`ok ${n} - ${name}${note ? ': ' + note : ''} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${n} - ${name}: ${e && e.message ? e.message : e}`);
  }
  // A tab left open by a failure would hold the save: only the arcade game's stays, for the reload.
  for (const p of await browser.pages())
    if (p.url().startsWith(server.origin) && !(arcade && p === arcade.page)) await p.close().catch(() => {});
}

const url = (query = '') => `${server.origin}/${query ? '?' + query : ''}`;

// The start screen is built in the asked scene's place (swishState.scene
// names the home from the first frame): with the debug log on, its line as
// it hands over to the scene, and the home's controller starting after it,
// tell the two apart. The debug log goes to stderr, so that load is not the
// one whose console must be free of errors.
const startHandsOver = 'StartScreen.Poll load GameLevel';
const homeStarts = 'MenuController.Start';

async function checkHome() {
  const { page, log } = await openPage(browser);
  await page.goto(url(), { waitUntil: 'load', timeout: 120000 });
  await waitFor(page, () => window.swishState && window.swishState.scene === 'GameLevel' && window.swishState.frames > 0,
    null, 120000, 'the page did not run');
  // Let the home settle into its first screen before looking.
  await sleep(4000);
  const st = await state(page);
  const errors = errorsOf(log);
  await shot(page, 'home.png');
  await page.close();
  if (st.scene !== 'GameLevel') throw new Error(`left the home for ${st.scene}`);
  if (errors.length) throw new Error(`console errors: ${describe(errors)}`);

  const verbose = await openPage(browser);
  await verbose.page.goto(url('verbose'), { waitUntil: 'load', timeout: 120000 });
  const until = Date.now() + 120000;
  while (!verbose.log.some((l) => l.text.includes(homeStarts)) && Date.now() < until) await sleep(200);
  await verbose.page.close();
  const start = verbose.log.findIndex((l) => l.text.includes(startHandsOver));
  const home = verbose.log.findIndex((l) => l.text.includes(homeStarts));
  if (start < 0) throw new Error(`no start screen (no "${startHandsOver}" in the console)`);
  if (home < start) throw new Error(`the home did not follow the start screen (no "${homeStarts}" after it)`);
  return `start screen then home, ${st.frames} frames in ${(st.firstFrame / 1000).toFixed(1)}+4 s`;
}

async function checkArcade() {
  const desktopSummary = lastJson(desktop(['--headless', '--scene', 'gameArcade', '--autoplay', '--seed', '2', '--summary']));
  const desktopKeys = Object.keys(desktopSummary);
  const { page, log } = await openPage(browser);
  // The debug log tells when the result panel is up: after the game ends
  // and the interstitial ad that may come first has closed.
  await page.goto(url('scene=gameArcade&autoplay&seed=2&summary&verbose'), { waitUntil: 'load', timeout: 120000 });
  await waitFor(page, () => window.swishState && window.swishState.scene === 'gameArcade', null, 120000,
    'the arcade game did not start');
  const startedAt = Date.now();
  const timeoutMs = Number(env.SWISH_WEB_ARCADE_TIMEOUT || 900) * 1000;
  await sleep(15000);
  await shot(page, 'level.png');
  const has = (text, from = 0) => log.findIndex((l, i) => i >= from && l.text.includes(text));
  let shotAt = -1;
  while (!summaryOf(log) && Date.now() - startedAt < timeoutMs) {
    const over = has('GameController.Complete');
    if (shotAt < 0 && over >= 0) {
      const ad = has('HandleInterstitialOpened', over);
      if (ad < 0 || has('HandleInterstitialClosed', ad) >= 0) {
        // The panel's own entrance, then the picture, well inside the second
        // the player looks at it before pressing home.
        await sleep(ad < 0 ? 700 : 300);
        await shot(page, 'result.png');
        shotAt = log.length;
      }
    }
    await sleep(50);
  }
  const summary = await waitForSummary(page, log, 1000);
  const endedAt = Date.now();
  if (shotAt < 0) await shot(page, 'result.png');
  const late = shotAt < 0 || has('ModeAutoPlayer.Update result closed') < shotAt;
  const errors = errorsOf(log, true);
  arcade = { summary, page, log, seconds: (endedAt - startedAt) / 1000 };
  const webKeys = Object.keys(summary);
  const missing = desktopKeys.filter((k) => !webKeys.includes(k));
  const extra = webKeys.filter((k) => !desktopKeys.includes(k));
  if (missing.length || extra.length)
    throw new Error(`summary keys differ from the desktop's: missing ${JSON.stringify(missing)}, extra ${JSON.stringify(extra)}`);
  if (summary.scene !== 'gameArcade' || !(summary.shots > 0)) throw new Error(`no game played: ${JSON.stringify(summary)}`);
  if (errors.length) throw new Error(`console errors: ${describe(errors)}`);
  if (late) console.log('web: the result screenshot may have been taken after the panel closed');
  return `score ${summary.score}, ${summary.shots} shots, coins ${summary.coins_before} -> ${summary.coins_after}, ` +
    `${arcade.seconds.toFixed(0)} s in the page (desktop: score ${desktopSummary.score}, game time ${desktopSummary.game_time} s)`;
}

async function checkSaveLasts() {
  if (!arcade) throw new Error('needs the arcade game of check 2');
  const before = arcade.summary;
  // The player reloads the tab a moment after the game: the save comes back from IndexedDB.
  const { page, log } = arcade;
  await sleep(2000);
  log.length = 0;
  await page.goto(url('scene=gameArcade&seconds=15&summary'), { waitUntil: 'load', timeout: 120000 });
  const again = await waitForSummary(page, log, 180000);
  await shot(page, 'after-reload.png');
  await page.close();
  if (again.coins_before !== before.coins_after || again.best !== before.best)
    throw new Error(`after reload coins ${again.coins_before} best ${again.best}, before coins ${before.coins_after} best ${before.best}`);
  // The game's attempt is on the server's arcade board.
  const board = `${server.api}/queryrank?uid=0&ver=0.1.0&l=${before.mode}&day=1`;
  let rows = [];
  for (let i = 0; i < 60; ++i) {
    const r = await fetch(board).then((x) => x.json()).catch(() => ({}));
    rows = r.ranks || [];
    if (rows.some((row) => row.score === before.score)) break;
    await sleep(500);
  }
  if (!rows.some((row) => row.score === before.score))
    throw new Error(`the server's board ${JSON.stringify(rows)} has no attempt of score ${before.score}`);
  return `coins ${again.coins_before}, best ${again.best} after reload; board row of ${before.score} on the server`;
}

async function checkTouch() {
  const { page, log } = await openPage(browser);
  await page.goto(url('scene=shootingTest&seconds=12&summary'), { waitUntil: 'load', timeout: 120000 });
  await waitFor(page, () => window.swishState && window.swishState.scene === 'shootingTest', null, 120000,
    'the shooting scene did not start');
  // Let the tray fill and the balls come to rest.
  await sleep(2500);
  const cdp = await page.createCDPSession();
  // The middle ball of the tray's row, then a flick up towards the ring.
  const x = 150, y = 625;
  const touch = (type, pts) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: pts });
  await touch('touchStart', [{ x, y, id: 1 }]);
  for (let i = 1; i <= 6; ++i) {
    await sleep(16);
    await touch('touchMove', [{ x, y: y - i * 45, id: 1 }]);
  }
  await touch('touchEnd', []);
  const summary = await waitForSummary(page, log, 120000);
  const errors = errorsOf(log);
  await page.close();
  if (!(summary.shots >= 1)) {
    // The same flick on the desktop, on a screen of the same size, for what the failure says.
    const script = path.join(tmp, 'flick.txt');
    const h = viewport.height;
    const moves = [1, 2, 3, 4, 5, 6].map((i) => `${(3 + i * 0.016).toFixed(3)} move ${x} ${h - y + i * 45}`);
    fs.writeFileSync(script, [`3.0 down ${x} ${h - y}`, ...moves, `3.12 up ${x} ${h - y + 270}`].join('\n') + '\n');
    const d = lastJson(desktop(['--headless', '--window', `${viewport.width}x${h}`, '--scene', 'shootingTest',
      '--seconds', '8', '--input', script, '--summary']));
    throw new Error(`the flick threw nothing that was judged: ${JSON.stringify(summary)}; the same flick on the desktop: ${d.shots} shots`);
  }

  if (errors.length) throw new Error(`console errors: ${describe(errors)}`);
  return `${summary.shots} shot judged, ${summary.goals} goals`;
}

async function checkSecondTab() {
  const first = await openPage(browser);
  await first.page.goto(url(), { waitUntil: 'load', timeout: 120000 });
  await waitFor(first.page, () => window.swishState && window.swishState.scene === 'GameLevel', null, 120000,
    'the first tab did not reach the home');
  const second = await openPage(browser);
  await second.page.goto(url(), { waitUntil: 'load', timeout: 120000 });
  const warned = () => second.log.find((l) => l.type === 'warn' && l.text.includes(inUseText));
  for (let i = 0; i < 300 && !warned(); ++i) await sleep(100);
  const st = await state(second.page);
  await shot(second.page, 'second-tab.png');
  const firstState = await state(first.page);
  await second.page.close();
  await first.page.close();
  if (!warned()) throw new Error(`the second tab was not told the save is in use (console: ${second.log.map((l) => l.text).slice(-5).join(' | ')})`);
  if (!st.text.includes(pageInUseText)) throw new Error(`the page does not show the refusal (text: ${JSON.stringify(st.text.slice(0, 200))})`);
  if (!(firstState.frames > 0) || firstState.text.includes(pageInUseText)) throw new Error('the first tab was disturbed');
  return 'refused: the desktop\'s text in the console, the browser\'s words on the page';
}

// The three screenshots are whole PNGs of the phone's screen.
async function checkShots() {
  const notes = [];
  for (const name of ['home.png', 'level.png', 'result.png']) {
    const file = path.join(shotsDir, name);
    if (!fs.existsSync(file)) throw new Error(`${file} was not taken`);
    const b = fs.readFileSync(file);
    if (b.length < 24 || b.toString('latin1', 1, 4) !== 'PNG') throw new Error(`${file} is not a PNG`);
    const w = b.readUInt32BE(16), h = b.readUInt32BE(20);
    if (w !== viewport.width * viewport.deviceScaleFactor || h !== viewport.height * viewport.deviceScaleFactor)
      throw new Error(`${file} is ${w}x${h}`);
    notes.push(`${name} ${w}x${h}`);
  }
  return notes.join(', ');
}

// ---- figures -------------------------------------------------------------------

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
function figure(name, unit, values) {
  const f = { name, unit, median: +median(values).toFixed(2), min: +Math.min(...values).toFixed(2),
    max: +Math.max(...values).toFixed(2), runs: values.length };
  figures.push(f);
  console.log(JSON.stringify(f));
  return f.median;
}

async function webFigures(runs) {
  const firsts = [], fps = [];
  for (let i = 0; i < runs; ++i) {
    const { page } = await openPage(browser);
    await page.goto(url(), { waitUntil: 'load', timeout: 120000 });
    await waitFor(page, () => window.__swishFirstFrame > 0, null, 120000, 'no first frame');
    firsts.push(await page.evaluate(() => window.__swishFirstFrame));
    {
      await waitFor(page, () => window.swishState.scene === 'GameLevel', null, 120000, 'no home');
      await sleep(2000);
      const a = await page.evaluate(() => [performance.now(), window.swishState.frames]);
      await sleep(5000);
      const b = await page.evaluate(() => [performance.now(), window.swishState.frames]);
      fps.push(((b[1] - a[1]) * 1000) / (b[0] - a[0]));
    }
    await page.close();
  }
  return { first: figure('web.first_frame', 'ms', firsts), fps: figure('web.home.fps', 'fps', fps) };
}

function desktopFigures(runs) {
  const xvfb = ['-a', '-s', '-screen 0 1200x2400x24'];
  const soft = { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'],
    env: { ...env, SDL_AUDIODRIVER: 'dummy', LIBGL_ALWAYS_SOFTWARE: '1' } };
  const firsts = [];
  for (let i = 0; i < runs; ++i) {
    const t0 = process.hrtime.bigint();
    const out = execFileSync('xvfb-run', [...xvfb, gameBin, '--window', desktopWindow, '--first-frame-stamp', ...offline,
      '--data-dir', fs.mkdtempSync(path.join(tmp, 'desktop.'))], { ...soft, timeout: 120000 });
    const m = /first_frame_ns (\d+)/.exec(out);
    if (!m) throw new Error(`no first_frame_ns from the desktop: ${out.slice(-200)}`);
    firsts.push(Number(BigInt(m[1]) - t0) / 1e6);
  }
  // Frames of the home in 8 s of real time.
  const seconds = 8;
  const out = execFileSync('xvfb-run', [...xvfb, gameBin, '--window', desktopWindow, '--seconds', String(seconds), '--summary',
    ...offline, '--data-dir', fs.mkdtempSync(path.join(tmp, 'desktop.'))], { ...soft, timeout: 120000 });
  const frames = lastJson(out).frames;
  return { first: figure('desktop.first_frame', 'ms', firsts), fps: figure('desktop.home.fps', 'fps', [frames / seconds]) };
}

async function checkFigures() {
  const web = await webFigures(3);
  const dt = desktopFigures(3);
  figure('web.first_frame.vs_desktop', 'ratio', [web.first / dt.first]);
  figure('web.home.fps.vs_desktop', 'ratio', [web.fps / dt.fps]);
  return `first frame ${web.first.toFixed(0)} ms (desktop ${dt.first.toFixed(0)} ms), ${web.fps.toFixed(1)} fps (desktop ${dt.fps.toFixed(1)} fps)`;
}

// ---- main ------------------------------------------------------------------------

async function main() {
  if (!fs.existsSync(path.join(webDir, 'index.html'))) {
    console.log(`FAIL 0 - the web build: ${webDir}/index.html is missing (scripts/build-web makes it)`);
    return 1;
  }
  try {
    server = await startServer();
  } catch (e) {
    console.log(`FAIL 0 - the local server: ${e.message}`);
    return 1;
  }
  try {
    browser = await startBrowser();
  } catch (e) {
    console.log(`FAIL 0 - Chromium cannot start (${chromiumBin}): ${e.message.split('\n')[0]}`);
    server.child.kill('SIGTERM');
    return 1;
  }
  console.log(`web: ${await browser.version()} headless, software GL; page ${server.origin}/ from ${webDir}`);
  try {
    await check(1, 'the page shows the start screen, then the home, without console errors', checkHome);
    await check(2, 'an autoplayed arcade game plays to its result; its summary has the desktop\'s keys', checkArcade);
    await check(4, 'the save lasts a reload and the records reach the server', checkSaveLasts);
    await check(3, 'a touch flick throws a ball that the game judges', checkTouch);
    await check(5, 'a second tab on the same origin is told the save is in use', checkSecondTab);
    await check(6, 'screenshots of the home, a game and a result at 1080x2340', checkShots);
    await check(7, 'first frame and frames per second beside the desktop\'s', checkFigures);
  } finally {
    await browser.close().catch(() => {});
    server.child.kill('SIGTERM');
  }
  if (fs.existsSync(shotsDir)) console.log(`web: screenshots in ${shotsDir}`);
  const passed = results.filter(Boolean).length;
  console.log(`web: ${passed} passed, ${results.length - passed} failed`);
  return results.every(Boolean) ? 0 : 1;
}

main()
  .then((code) => {
    fs.rmSync(tmp, { recursive: true, force: true });
    process.exit(code);
  })
  .catch((e) => {
    console.log(`FAIL - ${e && e.stack ? e.stack : e}`);
    process.exit(1);
  });
