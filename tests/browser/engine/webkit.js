'use strict';
// WebKit for engines.js: Debian's WebKitWebDriver driving MiniBrowser
// (WebKitGTK) over classic WebDriver, on an Xvfb display that this driver
// starts and stops itself. Every page is a WebDriver session of its own, that
// is one MiniBrowser with its own storage.
//
// MiniBrowser keeps its window at least 447 px wide because of its toolbar;
// a GTK stylesheet under XDG_CONFIG_HOME shrinks the toolbar so that the
// window can be as narrow as a phone. MiniBrowser saves downloads in $HOME,
// so HOME is a folder of this driver's. The language and the time zone come
// from the environment MiniBrowser starts in, and a WebKitWebDriver holds one
// session at a time, so a page gets a WebKitWebDriver that started with its
// language and zone and holds no other page, started when there is none.
//
// WebKitGTK has no phone emulation (device pixel ratio, mobile viewport,
// touch), and classic WebDriver reports no console messages: `can` says so.

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { completedDownload } = require('./download_folder');
const { findOnPath, isExecutableFile } = require('./find');
const { writeUploads } = require('./uploads');

const NAME = 'webkit';
const MINIBROWSER_GLOB_DIRS = ['/usr/lib', '/usr/libexec'];
const MINIBROWSER_FOLDER = /^webkit2?gtk-[0-9.]+$/;

// Sizes every part of MiniBrowser's toolbar down to nothing, so that the
// window may be narrower than the toolbar's natural width.
const TOOLBAR_CSS = '* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n';

const START_TIMEOUT_MS = 15_000;
// Now and then, with many tests starting browsers at once, WebKitWebDriver
// never answers a new session: MiniBrowser started but did not connect. Such
// a driver is ended and the session asked of a new one.
const SESSION_TIMEOUT_MS = 20_000;
const SESSION_TRIES = 3;
// No other command takes near this long; past it the command is reported as
// the one that hung, instead of the test ending silently at its time limit.
const CALL_TIMEOUT_MS = 60_000;
// A file:// or 127.0.0.1 page loads, and a walk's script runs, in far less.
const PAGE_LOAD_TIMEOUT_MS = 15_000;
const POLL_MS = 25;
const DOWNLOAD_TIMEOUT_MS = 10_000;
// Names WebKit gives a download until it is complete.
const PARTIAL_DOWNLOAD = /\.(wkdownload|download)$/;

const SCREENSHOT_TRIES = 10;
// A window reaches the size asked for in one or two resizes.
const VIEWPORT_TRIES = 4;

// The WebDriver key codes for the keys the walks press.
const KEYS = { Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Space: ' ' };

// The element reference key in classic WebDriver's JSON.
const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

function findMiniBrowser() {
  if (process.env.VELMORA_MINIBROWSER) {
    return isExecutableFile(process.env.VELMORA_MINIBROWSER) ? process.env.VELMORA_MINIBROWSER : null;
  }
  for (const root of MINIBROWSER_GLOB_DIRS) {
    let arches;
    try {
      arches = [root, ...fs.readdirSync(root).map((name) => path.join(root, name))];
    } catch {
      continue;
    }
    for (const dir of arches) {
      let folders;
      try {
        folders = fs.readdirSync(dir).filter((name) => MINIBROWSER_FOLDER.test(name));
      } catch {
        continue;
      }
      for (const folder of folders.sort().reverse()) {
        const candidate = path.join(dir, folder, 'MiniBrowser');
        if (isExecutableFile(candidate)) return candidate;
      }
    }
  }
  return null;
}

const findWebDriver = () => findOnPath(process.env.VELMORA_WEBKIT_DRIVER, ['WebKitWebDriver']);
const findXvfb = () => findOnPath(null, ['Xvfb']);

function missing() {
  if (!findWebDriver()) return 'no WebKitWebDriver found (install webkit2gtk-driver)';
  if (!findMiniBrowser()) return 'no MiniBrowser found (install webkit2gtk-driver, or set VELMORA_MINIBROWSER)';
  if (!findXvfb()) return 'no Xvfb found (install xvfb)';
  return null;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Starts program through a shell that ends it once its standard input closes,
// which happens when this process ends in any way, a kill by a test's timeout
// too: nothing this driver starts outlives the test. stop() closes it.
// Descriptors from 3 on pass through to program as stdio gives them.
const TIED = '"$@" </dev/null & child=$!; while read -r _; do :; done; kill "$child" 2>/dev/null; wait "$child"';
function spawnTied(program, args, options) {
  const stdio = options.stdio ?? ['pipe', 'ignore', 'ignore'];
  const child = spawn('sh', ['-c', TIED, 'sh', program, ...args], { ...options, stdio: ['pipe', ...stdio.slice(1)] });
  child.stop = () => child.stdin.end();
  return child;
}

// A TCP port free on 127.0.0.1 at the moment of asking.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Starts Xvfb on the first free display, which it writes to the pipe given
// as -displayfd; resolves to { process, display } once it accepts clients.
function startXvfb() {
  const xvfb = spawnTied(findXvfb(), ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'], {
    stdio: ['pipe', 'ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  xvfb.stderr.on('data', (chunk) => {
    errors += chunk;
  });
  return new Promise((resolve, reject) => {
    let written = '';
    const timer = setTimeout(() => reject(new Error(`Xvfb did not start:\n${errors}`)), START_TIMEOUT_MS);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}:\n${errors}`)));
    xvfb.stdio[3].on('data', (chunk) => {
      written += chunk;
      if (written.endsWith('\n')) {
        clearTimeout(timer);
        resolve({ process: xvfb, display: `:${written.trim()}` });
      }
    });
  });
}

class WebDriverError extends Error {}

// One WebKitWebDriver process and the HTTP calls to it.
class Driver {
  constructor(child, port) {
    this.child = child;
    this.base = `http://127.0.0.1:${port}`;
  }

  async call(method, where, body, timeoutMs = CALL_TIMEOUT_MS) {
    const response = await fetch(this.base + where, {
      signal: AbortSignal.timeout(timeoutMs),
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (!response.ok) {
      const { error, message } = reply.value ?? {};
      throw new WebDriverError(`WebKitWebDriver ${method} ${where}: ${error}: ${message}`);
    }
    return reply.value;
  }

  async waitUntilReady() {
    const end = Date.now() + START_TIMEOUT_MS;
    for (;;) {
      try {
        const status = await this.call('GET', '/status');
        if (status.ready) return;
      } catch (err) {
        if (Date.now() > end) throw new Error(`WebKitWebDriver did not start: ${err.message}`);
      }
      if (this.child.exitCode !== null) throw new Error(`WebKitWebDriver exited with ${this.child.exitCode}`);
      await sleep(POLL_MS);
    }
  }
}

// The environment MiniBrowser is to start in for a page's language and zone.
function browserEnvironment(base, { locale, timezone }) {
  const environment = { ...base };
  if (locale) {
    const posix = `${locale.replace('-', '_')}.UTF-8`;
    Object.assign(environment, { LANGUAGE: locale.replace('-', '_'), LANG: posix, LC_ALL: posix });
  }
  if (timezone) environment.TZ = timezone;
  return environment;
}

// The script that runs fn(arg) in the page through WebDriver's asynchronous
// script, so that a function that returns a promise is awaited there; a throw
// comes back as the error it was. The function's source is part of the
// script, since a page's Content-Security-Policy may forbid eval.
function asyncScript(fn) {
  return `
    const done = arguments[arguments.length - 1];
    Promise.resolve().then(() => (${fn})(arguments[0])).then(
      (value) => done({ value: value === undefined ? null : value }),
      (error) => done({ error: String((error && error.stack) || error) }));`;
}

function decodePng(base64) {
  return Buffer.from(base64, 'base64');
}

class WebKitPage {
  constructor(driver, sessionId, home) {
    this.driver = driver;
    this.session = `/session/${sessionId}`;
    this.home = home;
  }

  call(method, where, body) {
    return this.driver.call(method, this.session + where, body);
  }

  async gotoUrl(url) {
    await this.call('POST', '/url', { url });
  }

  currentUrl() {
    return this.call('GET', '/url');
  }

  async run(fn, arg) {
    const result = await this.call('POST', '/execute/async', { script: asyncScript(fn), args: [arg] });
    if (result && 'error' in result) throw new Error(`in the page: ${result.error}`);
    return result?.value ?? null;
  }

  // WebDriver runs scripts in the frame it is switched to: into the frame
  // for the one script, and back to the top whatever the script did.
  async runInFrame(selector, fn, arg) {
    const id = await this.element(selector);
    await this.call('POST', '/frame', { id: { [ELEMENT_KEY]: id } });
    try {
      return await this.run(fn, arg);
    } finally {
      await this.call('POST', '/frame', { id: null });
    }
  }

  async actions(source) {
    await this.call('POST', '/actions', { actions: [source] });
    await this.call('DELETE', '/actions');
  }

  // history.back() from a script leaves WebKitWebDriver waiting for a load
  // that a page restored from the back-forward cache never makes.
  async goBack() {
    await this.call('POST', '/back', {});
  }

  clickAt(x, y) {
    return this.actions({
      type: 'pointer',
      id: 'mouse',
      parameters: { pointerType: 'mouse' },
      actions: [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 },
      ],
    });
  }

  pressKey(key) {
    const value = KEYS[key] ?? key;
    return this.actions({
      type: 'key',
      id: 'keyboard',
      actions: [
        { type: 'keyDown', value },
        { type: 'keyUp', value },
      ],
    });
  }

  async element(selector) {
    const found = await this.call('POST', '/element', { using: 'css selector', value: selector });
    return found[ELEMENT_KEY];
  }

  async setInputFiles(selector, files) {
    const paths = writeUploads(this.home, files);
    const id = await this.element(selector);
    await this.call('POST', `/element/${id}/value`, { text: paths.join('\n') });
  }

  // A download is the one complete file that appears in $HOME.
  async downloadBy(action) {
    const before = new Set(fs.readdirSync(this.home));
    await action();
    const download = await completedDownload(this.home, {
      isNew: (name) => !before.has(name),
      isPartial: (name) => PARTIAL_DOWNLOAD.test(name),
      timeoutMs: DOWNLOAD_TIMEOUT_MS,
    });
    fs.rmSync(path.join(this.home, download.name));
    return download;
  }

  async shoot(fullPage) {
    if (!fullPage) return decodePng(await this.call('GET', '/screenshot'));
    const id = await this.element('html');
    return decodePng(await this.call('GET', `/element/${id}/screenshot`));
  }

  // Soon after a load WebKitGTK now and then hands over a frame in which a
  // few pixels of the table borders are not yet painted as they end up, so
  // a screenshot counts once two in a row are the same.
  async takeScreenshot(fullPage) {
    let last = await this.shoot(fullPage);
    for (let tries = 1; tries < SCREENSHOT_TRIES; tries += 1) {
      const next = await this.shoot(fullPage);
      if (next.equals(last)) return next;
      last = next;
    }
    throw new Error(`no two screenshots in a row of ${await this.currentUrl()} were the same`);
  }

  async errors() {
    return [];
  }

  async shut() {
    await this.call('DELETE', '');
    this.driver.busy = false;
  }

  // Sizes the window so that the page's viewport is width by height. The
  // window's frame and toolbar take a share that is only known once the
  // page is shown, and GTK applies a new size some frames after it is asked
  // for, so each look waits for the viewport to keep one size over a few
  // frames, and the window is resized by what is still missing.
  async setViewport(width, height) {
    let rect = await this.call('POST', '/window/rect', { width, height });
    for (let tries = 1; ; tries += 1) {
      const [innerWidth, innerHeight] = await this.run(steadyViewport);
      if (innerWidth === width && innerHeight === height) return;
      if (tries === VIEWPORT_TRIES) {
        throw new Error(`MiniBrowser's viewport is ${innerWidth}x${innerHeight}, not ${width}x${height}`);
      }
      rect = await this.call('POST', '/window/rect', {
        width: rect.width + width - innerWidth,
        height: rect.height + height - innerHeight,
      });
    }
  }
}

// Runs in the page: the viewport's size once it has been the same for
// STEADY_FRAMES animation frames in a row.
function steadyViewport() {
  const STEADY_FRAMES = 3;
  return new Promise((resolve) => {
    let last = '';
    let same = 0;
    const look = () => {
      const size = [window.innerWidth, window.innerHeight];
      same = String(size) === last ? same + 1 : 0;
      last = String(size);
      if (same === STEADY_FRAMES) resolve(size);
      else requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
}

async function launch() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-webkit-'));
  const home = path.join(scratch, 'home');
  const config = path.join(scratch, 'config');
  fs.mkdirSync(home);
  fs.mkdirSync(path.join(config, 'gtk-3.0'), { recursive: true });
  fs.writeFileSync(path.join(config, 'gtk-3.0', 'gtk.css'), TOOLBAR_CSS);
  const xvfb = await startXvfb();
  const base = { ...process.env, DISPLAY: xvfb.display, HOME: home, XDG_CONFIG_HOME: config };
  delete base.WAYLAND_DISPLAY;
  const children = [xvfb.process];
  const stopChildren = () => {
    for (const child of children) if (child.exitCode === null) child.stop();
  };
  process.on('exit', stopChildren);

  const drivers = [];
  const driverFor = async (options) => {
    const key = `${options.locale ?? ''}|${options.timezone ?? ''}`;
    let driver = drivers.find((known) => known.key === key && !known.busy);
    if (!driver) {
      const port = await freePort();
      const environment = browserEnvironment(base, options);
      const child = spawnTied(findWebDriver(), [`--port=${port}`], { env: environment });
      children.push(child);
      driver = new Driver(child, port);
      driver.key = key;
      drivers.push(driver);
      await driver.waitUntilReady();
    }
    driver.busy = true;
    return driver;
  };
  const capabilities = {
    alwaysMatch: {
      'webkitgtk:browserOptions': { binary: findMiniBrowser(), args: ['--automation'] },
      timeouts: { pageLoad: PAGE_LOAD_TIMEOUT_MS, script: PAGE_LOAD_TIMEOUT_MS },
    },
  };

  // A session of a driver for options, from a new driver when one hangs.
  const newSession = async (options) => {
    for (let tries = 1; ; tries += 1) {
      const driver = await driverFor(options);
      try {
        return { driver, session: await driver.call('POST', '/session', { capabilities }, SESSION_TIMEOUT_MS) };
      } catch (error) {
        if (error.name !== 'TimeoutError' || tries === SESSION_TRIES) throw error;
        driver.child.stop();
        drivers.splice(drivers.indexOf(driver), 1);
      }
    }
  };

  const { driver: first, session: probe } = await newSession({});
  await first.call('DELETE', `/session/${probe.sessionId}`);
  first.busy = false;

  return {
    version: probe.capabilities.browserVersion,
    can: { scale: false, mobile: false, fullPage: true, samePixels: false },
    async newPage(options) {
      const { driver, session } = await newSession(options);
      const page = new WebKitPage(driver, session.sessionId, home);
      if (options.width) {
        await page.gotoUrl('about:blank');
        await page.setViewport(options.width, options.height);
      }
      return page;
    },
    async close() {
      stopChildren();
      process.off('exit', stopChildren);
      fs.rmSync(scratch, { recursive: true, force: true });
    },
  };
}

module.exports = { name: NAME, missing, launch };
