// Drives the web build in headless Chromium (playwright-core, the machine's
// chromium): serves the site and the scenario folder on 127.0.0.1, opens the
// page and checks what it did. Run inside a network namespace with only
// loopback (tests/web/browser_test.sh does).
//
//   node browser.cjs SITE SCENARIOS CHECK [ARGS...]
//     script FILE [TRACE_OUT]   ?script=FILE: status 0, trace written to TRACE_OUT
//     trace FILE GAME           the browser's trace of FILE equals the native game's (--headless)
//     touch SHOT                mobile emulation 1024x768, touches through consent, map, one room
//     reload FIRST SECOND       after FIRST ran, a reload runs SECOND (reading what FIRST stored)
//     no-storage FILE           with IndexedDB refused, FILE still passes and one warning says so
//     offline                   a second visit plays with the network gone (the service worker)
//     services SANDBOX          ?services= at the services sandbox: the page's requests are answered
//     figures SECONDS           time to the first picture, frame times of random play in the bedroom
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const {chromium} = require("playwright-core");

const [site, scenarios, check, ...rest] = process.argv.slice(2);
const types = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
               ".png": "image/png", ".json": "application/json"};

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    let base = site, rel = decodeURIComponent(url.pathname);
    if (rel.startsWith("/scenarios/")) { base = scenarios; rel = rel.slice("/scenarios".length); }
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(path.resolve(base), path.normalize(rel));
    if (!file.startsWith(path.resolve(base))) { res.writeHead(403); return res.end(); }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404); return res.end("not found"); }
      res.writeHead(200, {"Content-Type": types[path.extname(file)] || "text/plain", "Cache-Control": "no-cache"});
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  if (process.env.PP_CHROMIUM) return process.env.PP_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":"))
    for (const name of ["chromium", "chromium-browser", "google-chrome"])
      if (fs.existsSync(path.join(dir, name))) return path.join(dir, name);
  throw new Error("no chromium on PATH (set PP_CHROMIUM)");
}

async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(), headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--no-first-run", "--disable-sync",
           "--disable-quic", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
}

const fail = (text) => { console.error("browser: " + text); process.exitCode = 1; };

async function waitResult(page, seconds) {
  await page.waitForFunction(() => window.ppResult !== undefined, null, {timeout: seconds * 1000});
  return page.evaluate(() => window.ppResult);
}

// The lines of two traces that differ. An analytics event's "id" is a fresh
// random number of each run (native runs differ from each other there too).
function compareTraces(a, b) {
  const norm = (text) => text.split("\n").filter((l) => l).map((l) => {
    const e = JSON.parse(l);
    if (e.event === "analytics") delete e.id;
    return JSON.stringify(e);
  });
  const x = norm(a), y = norm(b), out = [];
  for (let i = 0; i < Math.max(x.length, y.length); ++i)
    if (x[i] !== y[i]) out.push(`line ${i + 1}:\n  native:  ${x[i]}\n  browser: ${y[i]}`);
  return out;
}

async function main() {
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await launch();
  const log = [];
  try {
    if (check === "script") {
      const page = await browser.newPage();
      page.on("console", (m) => log.push(m.text()));
      await page.goto(`${origin}/?script=scenarios/${rest[0]}`);
      const result = await waitResult(page, 240);
      if (rest[1]) fs.writeFileSync(rest[1], result.trace || "");
      if (result.status !== 0) fail(`${rest[0]} ended with status ${result.status} ${result.error || ""}\n${log.join("\n")}`);
      else console.log(`browser: ${rest[0]} passed in the browser`);
    } else if (check === "trace") {
      // Both runs start from a fresh data folder at the same clock and seed.
      const clock = "2024-03-03T10:05:07", data = fs.mkdtempSync("/tmp/pp-web-trace-");
      const nativeTrace = path.join(data, "native.jsonl");
      const native = require("child_process").spawnSync(rest[1], [
        "--headless", "--quiet", "--script", path.join(scenarios, rest[0]), "--trace", nativeTrace, "--clock", clock,
        "--data-dir", path.join(data, "d")], {encoding: "utf8"});
      if (native.status !== 0) return fail(`the native run failed: ${native.stdout}${native.stderr}`);
      const page = await browser.newPage();
      page.on("console", (m) => log.push(m.text()));
      await page.goto(`${origin}/?script=scenarios/${rest[0]}&clock=${clock}`);
      const result = await waitResult(page, 240);
      if (result.status !== 0) return fail(`${rest[0]} ended with status ${result.status}\n${log.join("\n")}`);
      const differences = compareTraces(fs.readFileSync(nativeTrace, "utf8"), result.trace);
      fs.rmSync(data, {recursive: true, force: true});
      if (differences.length) fail(`the traces differ:\n${differences.slice(0, 20).join("\n")}`);
      else console.log(`browser: ${rest[0]}: the browser's trace equals the native one (${result.trace.split("\n").length - 1} lines)`);
    } else if (check === "touch") {
      const context = await browser.newContext({viewport: {width: 1024, height: 768}, deviceScaleFactor: 2,
                                                isMobile: true, hasTouch: true});
      const page = await context.newPage();
      page.on("console", (m) => log.push(m.text()));
      await page.goto(`${origin}/?seed=7&trace=1`);
      await page.waitForFunction(() => window.ppFirstPicture !== undefined, null, {timeout: 60000}).catch((e) => { throw new Error(e.message + "\n" + log.join("\n")); });
      const tap = async (x, y, wait) => {
        // Page coordinates of a point of the 1920x1080 picture, letterboxed into 1024x768.
        const scale = Math.min(1024 / 1920, 768 / 1080), ox = (1024 - 1920 * scale) / 2, oy = (768 - 1080 * scale) / 2;
        await page.touchscreen.tap(ox + x * scale, oy + y * scale);
        await page.waitForTimeout(wait);
      };
      // Each tap waits for its scene to open (the game's frames follow the wall clock, and a
      // busy machine makes them slower), then for its panels to come in.
      const scenesNow = async () => (await page.evaluate(() => FS.readFile("/trace.jsonl", {encoding: "utf8"})))
        .split("\n").filter((l) => l).map((l) => JSON.parse(l)).filter((e) => e.event === "scene").map((e) => e.name);
      const waitScene = async (test, seconds) => {
        for (const end = Date.now() + seconds * 1000; Date.now() < end; await page.waitForTimeout(200))
          if ((await scenesNow()).some(test)) return true;
        return false;
      };
      const isRoom = (s) => !/Splash|MainMenu|Selection/.test(s);
      await waitScene((s) => s === "Splash", 30);
      await page.waitForTimeout(3000);  // the consent panel slides in
      await page.screenshot({path: rest[0].replace(/\.png$/, "-1.png")});
      await tap(1190, 810, 500);  // consent panel: the green button; the menu opens 4.2 s later
      await waitScene((s) => s === "0.MainMenu", 30);
      await page.waitForTimeout(1500);
      await page.screenshot({path: rest[0].replace(/\.png$/, "-2.png")});
      await tap(1290, 709, 500);  // the main menu's play button
      await waitScene((s) => s === "2.Selection", 30);
      await page.waitForTimeout(2000);
      await page.screenshot({path: rest[0].replace(/\.png$/, "-3.png")});
      await tap(280, 334, 500);  // the bedroom on the map: its loading screen, then "Tap to play!"
      for (const end = Date.now() + 40000; Date.now() < end && !(await scenesNow()).some(isRoom);)
        await tap(960, 540, 1500);
      await page.waitForTimeout(2000);
      await page.screenshot({path: rest[0]});
      const trace = await page.evaluate(() => FS.readFile("/trace.jsonl", {encoding: "utf8"}));
      const scenes = trace.split("\n").filter((l) => l).map((l) => JSON.parse(l))
        .filter((e) => e.event === "scene").map((e) => e.name);
      const errors = log.filter((l) => /\[error\]|Aborted|RuntimeError/.test(l));
      const missing = ["0.MainMenu", "2.Selection"].filter((s) => !scenes.includes(s));
      const room = scenes.slice(scenes.indexOf("2.Selection") + 1).find((s) => !/Splash|MainMenu|Selection/.test(s));
      if (!room) missing.push("a room after the map");
      if (errors.length) fail("errors in the page:\n" + errors.join("\n"));
      else if (missing.length) fail(`scenes ${missing.join(", ")} never opened; opened: ${scenes.join(", ")}`);
      else console.log(`browser: touches went through ${scenes.join(" > ")}; screenshots in ${rest[0]}`);
    } else if (check === "no-storage") {
      const context = await browser.newContext();
      // As in a private window that refuses storage: every IndexedDB open fails.
      await context.addInitScript(() => {
        Object.defineProperty(window, "indexedDB", {get() { throw new DOMException("refused", "SecurityError"); }});
      });
      const page = await context.newPage();
      page.on("console", (m) => log.push(m.text()));
      await page.goto(`${origin}/?script=scenarios/${rest[0]}`);
      const result = await waitResult(page, 120);
      const warnings = result.trace.split("\n").filter((l) => l.includes("The browser keeps nothing between visits"));
      if (result.status !== 0) fail(`status ${result.status} without storage\n${log.join("\n")}`);
      else if (warnings.length !== 1) fail(`${warnings.length} storage warnings in the trace, not one`);
      else console.log(`browser: without storage ${rest[0]} passed, warned once: ${JSON.parse(warnings[0]).text}`);
    } else if (check === "offline") {
      const context = await browser.newContext();
      const page = await context.newPage();
      page.on("console", (m) => log.push(m.text()));
      await page.goto(`${origin}/`);
      await page.waitForFunction(() => window.ppFirstPicture !== undefined, null, {timeout: 60000});
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForTimeout(1000);
      await context.setOffline(true);
      server.close();
      server.closeAllConnections && server.closeAllConnections();
      await page.reload();
      await page.waitForFunction(() => window.ppFirstPicture !== undefined, null, {timeout: 60000})
        .catch((e) => { throw new Error(e.message + "\n" + log.join("\n")); });
      console.log("browser: the second visit started with the network and the server gone");
    } else if (check === "services") {
      // The sandbox on a free loopback port; the page (another origin) fetches from it.
      const data = fs.mkdtempSync("/tmp/pp-web-services-"), portFile = path.join(data, "port");
      const sandbox = require("child_process").spawn(rest[0], ["--port", "0", "--port-file", portFile], {stdio: "ignore"});
      try {
        for (let i = 0; i < 100 && !(fs.existsSync(portFile) && fs.readFileSync(portFile, "utf8").trim()); ++i)
          await new Promise((r) => setTimeout(r, 50));
        const services = `http://127.0.0.1:${fs.readFileSync(portFile, "utf8").trim()}`;
        const page = await browser.newPage();
        page.on("console", (m) => log.push(m.text()));
        await page.goto(`${origin}/?trace=1&services=${encodeURIComponent(services)}`);
        await page.waitForFunction(() => window.ppFirstPicture !== undefined, null, {timeout: 60000});
        // Nothing is asked of the services before consent: the consent panel's
        // green button first (at 1190,810 of the 1920x1080 picture, letterboxed).
        await page.waitForTimeout(3000);
        const view = page.viewportSize();
        const scale = Math.min(view.width / 1920, view.height / 1080);
        await page.mouse.click((view.width - 1920 * scale) / 2 + 1190 * scale, (view.height - 1080 * scale) / 2 + 810 * scale);
        await page.waitForTimeout(3000);
        const events = (await page.evaluate(() => FS.readFile("/trace.jsonl", {encoding: "utf8"})))
          .split("\n").filter((l) => l).map((l) => JSON.parse(l));
        const answered = events.filter((e) => e.event === "response" && e.status === 200 && e.url.startsWith(services));
        const wrong = events.filter((e) => e.event === "request" && e.url && !e.url.startsWith(services));
        if (!answered.length) fail(`no request to ${services} was answered:\n${events.filter((e) => /request|response/.test(e.event)).map(JSON.stringify).join("\n")}`);
        else if (wrong.length) fail(`requests elsewhere than ${services}: ${wrong.map((e) => e.url).join(", ")}`);
        else console.log(`browser: ${answered.length} requests answered by the sandbox at ${services} (${answered.map((e) => new URL(e.url).pathname).join(", ")})`);
      } finally {
        sandbox.kill();
        fs.rmSync(data, {recursive: true, force: true});
      }
    } else if (check === "reload") {
      const context = await browser.newContext();
      const page = await context.newPage();
      page.on("console", (m) => log.push(m.text()));
      await page.goto(`${origin}/?script=scenarios/${rest[0]}`);
      let result = await waitResult(page, 120);
      if (result.status !== 0) return fail(`first visit: status ${result.status}\n${log.join("\n")}`);
      await page.goto(`${origin}/?script=scenarios/${rest[1]}`);
      result = await waitResult(page, 120);
      if (result.status !== 0) return fail(`second visit: status ${result.status}\n${log.join("\n")}`);
      console.log("browser: the stored value was there after the reload");
    } else if (check === "figures") {
      const seconds = Number(rest[0] || 60);
      const page = await browser.newPage({viewport: {width: 1280, height: 720}});
      page.on("console", (m) => log.push(m.text()));
      const start = Date.now();
      await page.goto(`${origin}/?scene=8.Bedroom&seed=3`);
      await page.waitForFunction(() => window.ppFirstPicture !== undefined, null, {timeout: 60000}).catch((e) => { throw new Error(e.message + "\n" + log.join("\n")); });
      const firstPicture = await page.evaluate(() => window.ppFirstPicture);
      console.log(`browser: first picture ${(firstPicture / 1000).toFixed(2)} s after navigation start (${Date.now() - start} ms wall)`);
      await page.evaluate(() => {
        window.ppFrames = [];
        let last = performance.now();
        const tick = (t) => { window.ppFrames.push(t - last); last = t; requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
      });
      const end = Date.now() + seconds * 1000;
      let seed = 1;
      const rnd = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
      while (Date.now() < end) {
        const x = 40 + rnd() * 1200, y = 40 + rnd() * 640;
        await page.mouse.move(x, y);
        await page.mouse.down();
        await page.mouse.move(x + (rnd() - 0.5) * 300, y + (rnd() - 0.5) * 200, {steps: 8});
        await page.mouse.up();
        await page.waitForTimeout(100);
      }
      const frames = (await page.evaluate(() => window.ppFrames)).slice(10).sort((a, b) => a - b);
      const median = frames[Math.floor(frames.length / 2)], worst = frames[frames.length - 1];
      console.log(`browser: ${frames.length} frames, median ${median.toFixed(1)} ms, worst ${worst.toFixed(1)} ms`);
      await page.screenshot({path: "/tmp/pp-web-bedroom.png"});
    } else {
      fail("unknown check " + check);
    }
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { fail(e.stack || String(e)); process.exit(1); });
