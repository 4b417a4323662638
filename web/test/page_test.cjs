// The browser build in headless Chromium: the page's frame and trace against the headless
// runner's at the same game time, a real pointer tap on play reaching the map, level 1 played by its walkthrough
// (exported by tovarin-walkthrough) to its popup with real pointer events, the settings kept in
// the browser's storage across a reload, and the page on its own clock taking a finger's tap.
// Then the page on phone and tablet screens (its fit, the picture of a phone held upright, real
// touches through Chromium's touch emulation), offline play from the service worker's copy, and
// the grown-up check before a link out of the game. Screenshots of the phone upright, the phone
// sideways and the tablet go to SCREENSHOT_DIR.
//
// Run by tools/web-test.sh: node page_test.cjs WEB_DIR REFERENCE_PNG REFERENCE_TRACE WALKTHROUGH_JSON SCREENSHOT_DIR
// (playwright-core on NODE_PATH, chromium on PATH or in CHROMIUM).
const { test } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const [webDir, referencePng, referenceTrace, walkthroughJson, screenshotDir] = process.argv.slice(2);
const walkthrough = JSON.parse(fs.readFileSync(walkthroughJson, "utf8"));
// The same program and the same game time draw the same pixels; the browser's maths library may
// round a rotation differently, so a few pixels may differ a little.
const kMostChannelDifference = 8;
const kMostDifferentPixels = 0.001;  // of all pixels
const kStoreLink = "https://play.google.com/store/search?q=pub:Quorvik&c=apps";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json" };

// Serves the build; `rewrite(name, body)`, when given, may change a file on its way out.
function serve(rewrite = null) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = name === "/reference.png" ? referencePng
                                            : path.join(webDir, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(webDir) && file !== referencePng) return response.writeHead(403).end();
    fs.readFile(file, (error, body) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(rewrite ? rewrite(name, body) : body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

let server, browser, base;

test.before(async () => {
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Chromium refuses to start as root inside its sandbox.
    chromiumSandbox: !root,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

async function openPage(context, query, at = base) {
  const page = await context.newPage();
  const log = [];
  page.on("console", (message) => log.push(message.text()));
  page.on("pageerror", (error) => log.push("page error: " + error.message));
  await page.goto(at + query);
  await pageReady(page);
  return { page, log };
}

const pageReady = (page) => page.waitForFunction(() => window.Module && Module.tovarinPage && Module.tovarinPage.ready,
                                                 null, { timeout: 60000 });

// A mouse: the left button is the finger.
function mouseHands(page) {
  return {
    down: async (at) => { await page.mouse.move(at.x, at.y); await page.mouse.down(); },
    move: (at) => page.mouse.move(at.x, at.y),
    up: async (at) => { await page.mouse.move(at.x, at.y); await page.mouse.up(); },
  };
}

// Fingers on a touch screen, through Chromium's touch emulation (the DevTools protocol): finger 0
// is the game's; `otherDown` / `otherUp` put a second finger down and lift it while the first stays.
async function touchHands(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  let first = null, other = null;
  const points = () => [first && { ...first, id: 0 }, other && { ...other, id: 1 }].filter(Boolean);
  const send = (type) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : points() });
  return {
    down: (at) => { first = { x: at.x, y: at.y }; return send("touchStart"); },
    move: (at) => { first = { x: at.x, y: at.y }; return send("touchMove"); },
    up: async (at) => {
      first = { x: at.x, y: at.y };
      await send("touchMove");
      first = null;
      // With a second finger still down, the first lifts by leaving the list.
      return other ? send("touchMove") : send("touchEnd");
    },
    otherDown: (at) => { other = { x: at.x, y: at.y }; return send("touchStart"); },
    otherUp: () => { other = null; return first ? send("touchMove") : send("touchEnd"); },
  };
}

// The test's hands and clock, on the page's test entries.
function driver(page, hands = mouseHands(page)) {
  const frames = (count) => page.evaluate((n) => Module.ccall("tovarin_test_frames", null, ["number"], [n]), count);
  const interval = () => page.evaluate(() => Module.ccall("tovarin_test_frame_interval", "number", [], []));
  // Steps frames until `check` (evaluated in the page) holds, for at most `seconds` of game time.
  const until = (check, argument, seconds) => page.evaluate(([source, arg, limit]) => {
    const holds = new Function("arg", "return (" + source + ")(arg)");
    const dt = Module.ccall("tovarin_test_frame_interval", "number", [], []);
    const most = Math.ceil(limit / dt);
    for (let i = 0; i <= most; i++) {
      if (holds(arg)) return true;
      Module.ccall("tovarin_test_frames", null, ["number"], [1]);
    }
    return holds(arg);
  }, [check.toString(), argument, seconds]);
  const node = async (nodePath) => {
    const text = await page.evaluate((p) => Module.ccall("tovarin_test_node", "string", ["string"], [p]), nodePath);
    if (!text) return null;
    const [x, y, visible] = text.split(" ").map(Number);
    return { x, y, visible: visible === 1 };
  };
  const layer = () => page.evaluate(() => Module.ccall("tovarin_test_layer", "string", [], []));
  // Design points (y up) to the page's coordinates over the stretched canvas.
  const client = async (point) => {
    const box = await page.locator("#game").boundingBox();
    return { x: box.x + point.x / 960 * box.width, y: box.y + (1 - point.y / 640) * box.height };
  };
  const down = async (point) => {
    await hands.down(await client(point));
    await frames(1);
  };
  const move = async (point) => {
    await hands.move(await client(point));
    await frames(1);
  };
  const up = async (point) => {
    await hands.up(await client(point));
    await frames(1);
  };
  const tapAt = async (point) => {
    await down(point);
    await up(point);
  };
  const sceneIs = (name, seconds) => until((wanted) =>
    !Module.ccall("tovarin_test_fading", "number", [], []) &&
    Module.ccall("tovarin_test_layer", "string", [], []) === wanted, name, seconds);
  const hasClass = (name, seconds) =>
    until((wanted) => Module.ccall("tovarin_test_has_class", "number", ["string"], [wanted]) === 1, name, seconds);
  const nodeShows = (nodePath, seconds) => until((p) => {
    const text = Module.ccall("tovarin_test_node", "string", ["string"], [p]);
    return text !== "" && text.endsWith(" 1");
  }, nodePath, seconds);
  // As the headless driver moves a finger: one move a frame over `seconds`, then up there.
  // `halfway` runs once the finger is half the way.
  const drag = async (from, to, seconds, halfway = null) => {
    const dt = await interval();
    const steps = Math.max(1, Math.round(seconds / dt));
    await down(from);
    for (let f = 1; f <= steps; f++) {
      await move({ x: from.x + (to.x - from.x) * f / steps, y: from.y + (to.y - from.y) * f / steps });
      if (halfway && f === Math.ceil(steps / 2)) await halfway();
    }
    await up(to);
  };
  // As the runner's autoplay does: taps the node every half second until the scene comes.
  const tapUntilScene = async (nodePath, scene, seconds) => {
    for (let waited = 0; waited <= seconds; waited += 0.5) {
      const found = await node(nodePath);
      if (found) await tapAt(found);
      if (await until((wanted) => Module.ccall("tovarin_test_layer", "string", [], []) === wanted, scene, 0.5))
        return sceneIs(scene, 2);
    }
    return sceneIs(scene, 0);
  };
  return { frames, interval, until, node, layer, client, tapAt, sceneIs, hasClass, nodeShows, drag, tapUntilScene };
}

async function playStep(game, step) {
  const need = async (p) => {
    const found = await game.node(p);
    if (!found) throw new Error(`no node '${p}' in ${await game.layer()}`);
    return found;
  };
  switch (step.kind) {
    case "tap": return game.tapAt(await need(step.path));
    case "tapAt": return game.tapAt({ x: step.x, y: step.y });
    case "drag": {
      const target = await need(step.target);
      return game.drag(await need(step.path), target, step.seconds);
    }
    case "dragToPoint": return game.drag(await need(step.path), { x: step.x, y: step.y }, step.seconds);
    case "wait": return game.frames(Math.round(step.seconds / await game.interval()));
    case "waitForNode":
      if (!await game.nodeShows(step.path, step.seconds)) throw new Error(`node '${step.path}' did not show`);
      return;
    case "waitForClass":
      if (!await game.hasClass(step.path, step.seconds)) throw new Error(`${step.path} did not appear`);
      return;
    case "waitForScene":
      if (!await game.sceneIs(step.path, step.seconds)) throw new Error(`scene ${step.path} did not come`);
      return;
    default: throw new Error(`the page test cannot play a '${step.kind}' step`);
  }
}

test("the page draws the runner's frame, taps through to the map, plays level 1 and keeps its settings", async () => {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 }, deviceScaleFactor: 1 });
  const { page, log } = await openPage(context, "?test");
  const game = driver(page);

  // The main menu at 9 s of game time, as the headless runner drew it.
  await game.frames(Math.round(9 / await game.interval()));
  const difference = await page.evaluate(async () => {
    const reference = new Image();
    reference.src = "reference.png";
    await reference.decode();
    const canvas = document.getElementById("game");
    const scratch = document.createElement("canvas");
    scratch.width = reference.width;
    scratch.height = reference.height;
    const context = scratch.getContext("2d");
    context.drawImage(reference, 0, 0);
    const want = context.getImageData(0, 0, scratch.width, scratch.height).data;
    const got = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let pixels = 0, most = 0;
    for (let i = 0; i < want.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(want[i + c] - got[i + c]));
      if (worst > 0) pixels++;
      most = Math.max(most, worst);
    }
    return { size: [canvas.width, canvas.height, scratch.width, scratch.height], pixels, most,
             total: want.length / 4 };
  });
  assert.deepStrictEqual(difference.size, [960, 640, 960, 640]);
  console.log(`frame at 9 s: ${difference.pixels} of ${difference.total} pixels differ, by at most ${difference.most}`);
  assert.ok(difference.most <= kMostChannelDifference || difference.pixels <= kMostDifferentPixels * difference.total,
            JSON.stringify(difference));
  assert.strictEqual(await game.layer(), "MainMenu");
  // What the game did up to then, at the same times.
  assert.deepStrictEqual(await page.evaluate(() => Module.tovarinPage.traceLines),
                         fs.readFileSync(referenceTrace, "utf8").split("\n").filter((line) => line !== ""));

  // The tab hidden: the game's frame loop stops (nothing animates) while its clock goes on.
  const setHidden = (hidden) => page.evaluate((value) => {
    Object.defineProperty(document, "hidden", { value, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const traceSince = (mark) => page.evaluate((from) => Module.tovarinPage.traceLines.slice(from), mark);
  const mark = await page.evaluate(() => Module.tovarinPage.traceLines.length);
  await setHidden(true);
  await game.frames(Math.round(3 / await game.interval()));
  assert.deepStrictEqual((await traceSince(mark)).filter((line) => / (anim|effect) /.test(line)), []);
  const shown = await page.evaluate(() => Module.tovarinPage.traceLines.length);
  await setHidden(false);
  await game.frames(Math.round(3 / await game.interval()));
  assert.ok((await traceSince(shown)).some((line) => / anim /.test(line)), "the menu did not go on after the tab came back");

  // A real pointer tap on play: the level map comes.
  // (The menu takes taps once its title has come in.)
  assert.ok(await game.tapUntilScene("playBtn", "GamePlaySceneSelection", 15),
            "the map did not come after play, at " + await game.layer());

  // Level 1 from its map button, then its walkthrough, step by step.
  assert.ok(await game.tapUntilScene("Button_1", walkthrough.sceneClass, 15),
            "level 1 did not start, at " + await game.layer());
  for (const [index, step] of walkthrough.steps.entries()) {
    try {
      await playStep(game, step);
    } catch (error) {
      assert.fail(`step ${index + 1} (${step.note}): ${error.message}`);
    }
  }
  assert.ok(await game.hasClass("LevelUp", 0), "no level-complete popup");
  const trace = await page.evaluate(() => Module.tovarinPage.traceLines);
  assert.ok(trace.some((line) => / scene GamePlaySceneCollection$/.test(line)), "no level 1 scene in the trace");
  assert.deepStrictEqual(trace.filter((line) => / missing /.test(line)), []);
  const sound = await page.evaluate(() => Module.tovarinPage.audio.stats);
  assert.deepStrictEqual(sound.failed, [], "sounds WebAudio could not decode");
  assert.ok(sound.started > 0, "WebAudio started no sound");
  assert.deepStrictEqual(log.filter((line) => /page error|Aborted|exception/i.test(line)), []);
  // The promotion fetch is off in the browser, and says so.
  assert.ok(log.some((line) => /^http: GET .* failed \(connection failed\): no network in this build$/.test(line)),
            "no log line for the promotion fetch");

  // The settings the level wrote are in the browser's storage after a reload.
  const settings = await page.evaluate(async () => {
    await new Promise((resolve) => { Module.tovarinPage.saveData(); setTimeout(resolve, 500); });
    return new TextDecoder().decode(FS.readFile("/data/settings.json"));
  });
  await page.close();
  const again = await openPage(context, "?test");
  const kept = await again.page.evaluate(() => new TextDecoder().decode(FS.readFile("/data/settings.json")));
  assert.strictEqual(kept, settings);
  await again.page.close();
  await context.close();
});

test("on its own clock the page plays at the window's size, takes a finger's taps, offers photos as downloads and shows the stand-in ads", async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 480 }, hasTouch: true, acceptDownloads: true });
  const { page, log } = await openPage(context, "");
  const time = () => page.evaluate(() => Module.ccall("tovarin_test_time", "number", [], []));
  const layer = () => page.evaluate(() => Module.ccall("tovarin_test_layer", "string", [], []));
  const start = await time();
  await page.waitForFunction((from) => Module.ccall("tovarin_test_time", "number", [], []) >= from + 1, start,
                             { timeout: 30000 });
  // The frame was drawn at the window's size (at most the design size), stretched over it.
  const size = await page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
  assert.deepStrictEqual(size, [640, 480]);

  // Once the menu is there, a finger on play (a touch, not the mouse) leads to the map.
  await page.waitForFunction(() => Module.ccall("tovarin_test_layer", "string", [], []) === "MainMenu" &&
                                   Module.ccall("tovarin_test_time", "number", [], []) >= 10, null, { timeout: 60000 });
  for (let tries = 0; tries < 10 && await layer() !== "GamePlaySceneSelection"; tries++) {
    const text = await page.evaluate(() => Module.ccall("tovarin_test_node", "string", ["string"], ["playBtn"]));
    if (text) {
      const [x, y] = text.split(" ").map(Number);
      await page.touchscreen.tap(x / 960 * 640, (1 - y / 640) * 480);
    }
    await page.waitForTimeout(1000);
  }
  assert.strictEqual(await layer(), "GamePlaySceneSelection");
  // The first tap asked for full screen; the small button leaves it, and later taps do not ask again.
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await page.locator("#leave").waitFor({ state: "visible", timeout: 5000 });
  await page.locator("#leave").tap();
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  await page.locator("#leave").waitFor({ state: "hidden", timeout: 5000 });
  assert.strictEqual(await layer(), "GamePlaySceneSelection", "the button's tap reached the game");

  // A saved photo is offered as a download under the name it is given, byte for byte.
  const [download] = await Promise.all([
    page.waitForEvent("download", { timeout: 10000 }),
    page.evaluate(() => {
      FS.writeFile("/tmp-photo.png", new Uint8Array([137, 80, 78, 71, 1, 2, 3]));
      return Module.tovarinPage.offerDownload("/tmp-photo.png", "Tovarin-20261225-040000.png");
    }),
  ]);
  assert.strictEqual(download.suggestedFilename(), "Tovarin-20261225-040000.png");
  const stream = await download.createReadStream();
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  assert.deepStrictEqual([...Buffer.concat(chunks)], [137, 80, 78, 71, 1, 2, 3]);

  // Level 1 from the map: the stand-in interstitial card covers the page and a tap closes it;
  // then the banner strip is shown over the top.
  const shown = (id) => page.evaluate((which) => getComputedStyle(document.getElementById(which)).display !== "none", id);
  for (let tries = 0; tries < 15 && await layer() !== "GamePlaySceneCollection"; tries++) {
    const text = await page.evaluate(() => Module.ccall("tovarin_test_node", "string", ["string"], ["Button_1"]));
    if (text) {
      const [x, y] = text.split(" ").map(Number);
      await page.touchscreen.tap(x / 960 * 640, (1 - y / 640) * 480);
    }
    await page.waitForTimeout(1000);
  }
  assert.strictEqual(await layer(), "GamePlaySceneCollection");
  await page.waitForFunction(() => getComputedStyle(document.getElementById("card")).display !== "none", null,
                             { timeout: 10000 });
  // More than 2 s are left on it, and the game's clock never runs ahead of the wall clock: gone
  // within 1.5 s, only the tap closed it.
  assert.match(await page.locator("#card-note").textContent(), /^Closes in 3 s/);
  await page.touchscreen.tap(320, 240);
  await page.waitForFunction(() => getComputedStyle(document.getElementById("card")).display === "none", null,
                             { timeout: 1500 }).catch(() => {});
  assert.ok(!await shown("card"), "a tap did not close the interstitial card");
  await page.waitForFunction(() => getComputedStyle(document.getElementById("banner")).display !== "none", null,
                             { timeout: 15000 });
  const banner = await page.locator("#banner").boundingBox();
  assert.ok(banner.y === 0 && banner.height > 0 && banner.height < 480 / 4, JSON.stringify(banner));
  assert.deepStrictEqual(log.filter((line) => /page error|Aborted/i.test(line)), []);
  await context.close();
});

// The canvas's place in the page and whether the picture of the turning phone covers it.
const screenShape = (page) => page.evaluate(() => {
  const box = document.getElementById("game").getBoundingClientRect();
  return { left: box.left, top: box.top, width: box.width, height: box.height,
           turn: getComputedStyle(document.getElementById("turn")).display !== "none" };
});
const traceLength = (page) => page.evaluate(() => Module.tovarinPage.traceLines.length);
const traceSince = (page, mark) => page.evaluate((from) => Module.tovarinPage.traceLines.slice(from), mark);
const animates = (lines) => lines.some((line) => / anim /.test(line));

test("the page keeps the game's shape on a phone and a tablet, and waits for a phone held upright to be turned", async () => {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const shapes = [
    // A 4:3 tablet is only 12.5 % off 3:2: filled, as the exact fit does.
    { name: "tablet", viewport: { width: 1024, height: 768 }, want: { left: 0, top: 0, width: 1024, height: 768 } },
    // A phone held sideways is 44 % wider: the game in the middle, the border at both sides.
    { name: "phone-sideways", viewport: { width: 844, height: 390 }, want: { left: 129, top: 0, width: 585, height: 390 } },
    // A window 30 % too tall: the border above and below.
    { name: "desktop-tall", viewport: { width: 900, height: 780 }, want: { left: 0, top: 90, width: 900, height: 600 } },
  ];
  for (const shape of shapes) {
    const context = await browser.newContext({ viewport: shape.viewport, deviceScaleFactor: 1 });
    const { page } = await openPage(context, "?test");
    const game = driver(page);
    await game.frames(Math.round(9 / await game.interval()));
    const got = await screenShape(page);
    assert.deepStrictEqual(got, { ...shape.want, turn: false }, shape.name);
    // The frame is drawn at the canvas's size, so nothing is stretched beyond the fit.
    const drawn = await page.evaluate(() => [document.getElementById("game").width, document.getElementById("game").height]);
    assert.deepStrictEqual(drawn, [Math.min(960, shape.want.width), Math.min(640, shape.want.height)], shape.name);
    if (shape.name !== "desktop-tall") await page.screenshot({ path: path.join(screenshotDir, shape.name + ".png") });
    await context.close();
  }

  // A phone held upright: the wordless picture covers the page and the game is paused; turned
  // sideways, the picture goes and the game goes on.
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const { page, log } = await openPage(context, "?test");
  const game = driver(page);
  assert.strictEqual((await screenShape(page)).turn, true, "no turn picture on a phone held upright");
  assert.strictEqual(await page.locator("#turn").innerText(), "", "the turn picture has words");
  const mark = await traceLength(page);
  await game.frames(Math.round(9 / await game.interval()));
  const upright = await traceSince(page, mark);
  assert.ok(!upright.some((line) => / scene MainMenu$/.test(line)), "the game went on to the menu while upright");
  await page.screenshot({ path: path.join(screenshotDir, "phone-upright.png") });
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => getComputedStyle(document.getElementById("turn")).display === "none");
  assert.ok(await game.sceneIs("MainMenu", 15), "turned sideways, the game did not go on to the menu");
  assert.deepStrictEqual(log.filter((line) => /page error|Aborted/i.test(line)), []);
  await context.close();
});

test("on a phone and a tablet a finger's tap on play reaches the map, a drag plays a level step and a second finger is ignored", async () => {
  for (const viewport of [{ width: 844, height: 390 }, { width: 1024, height: 768 }]) {
    const name = `${viewport.width}x${viewport.height}`;
    const context = await browser.newContext({ viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const { page } = await openPage(context, "?test");
    const fingers = await touchHands(page);
    const game = driver(page, fingers);
    await game.frames(Math.round(9 / await game.interval()));
    // A finger on the border beside a pillarboxed game touches nothing.
    const shape = await screenShape(page);
    if (shape.left > 0) {
      const mark = await traceLength(page);
      await fingers.down({ x: shape.left / 2, y: viewport.height / 2 });
      await fingers.up({ x: shape.left / 2, y: viewport.height / 2 });
      await game.frames(2);
      assert.deepStrictEqual((await traceSince(page, mark)).filter((line) => / effect /.test(line)), [], name);
    }
    assert.ok(await game.tapUntilScene("playBtn", "GamePlaySceneSelection", 15), `${name}: the map did not come`);
    assert.ok(await game.tapUntilScene("Button_1", walkthrough.sceneClass, 15), `${name}: level 1 did not start`);
    const firstDrag = walkthrough.steps.findIndex((step) => step.kind === "drag");
    for (const step of walkthrough.steps.slice(0, firstDrag + 2)) await playStep(game, step);
    // The next drag with a second finger on the home button half way: the level stays, and the
    // first finger's drag still plays its step.
    const drag = walkthrough.steps[firstDrag + 2];
    const home = await game.node("home");
    assert.ok(home && home.visible, `${name}: no home button`);
    await game.drag(await game.node(drag.path), await game.node(drag.target), drag.seconds, async () => {
      await fingers.otherDown(await game.client(home));
      await game.frames(1);
      await fingers.otherUp();
      await game.frames(1);
    });
    await playStep(game, walkthrough.steps[firstDrag + 3]);
    assert.strictEqual(await game.layer(), walkthrough.sceneClass, `${name}: the second finger left the level`);
    await context.close();
  }
});

// Links the page opened (window.open is only recorded).
const recordOpenedLinks = (context) => context.addInitScript(() => {
  window.openedLinks = [];
  window.open = (url) => { window.openedLinks.push(url); return null; };
});
const openedLinks = (page) => page.evaluate(() => window.openedLinks);
const checkShown = (page) => page.evaluate(() => getComputedStyle(document.getElementById("check")).display !== "none");

test("a grown-up check stands before a link out of the game: cancel, a wrong answer and the back key open nothing, passing opens it once", async () => {
  fs.mkdirSync(screenshotDir, { recursive: true });
  const context = await browser.newContext({ viewport: { width: 960, height: 640 }, deviceScaleFactor: 1 });
  await recordOpenedLinks(context);
  const { page, log } = await openPage(context, "?test");
  const game = driver(page);
  await game.frames(Math.round(10 / await game.interval()));
  const tapMoreFun = async () => {
    for (let tries = 0; tries < 20 && !await checkShown(page); tries++) {
      await game.tapAt(await game.node("moreFun"));
      await game.frames(15);
    }
    assert.ok(await checkShown(page), "a tap on More fun showed no check");
  };
  // Holds the circle for `seconds` of real time, the game's clock going on meanwhile.
  const hold = async (seconds) => {
    const box = await page.locator("#check-hold").boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.waitForTimeout(seconds * 1000);
    await page.mouse.up();
  };
  const answers = async () => {
    const [a, b] = (await page.locator("#check-sum").innerText()).match(/\d+/g).map(Number);
    const values = await page.locator("#check-answers button").allInnerTexts();
    assert.strictEqual(values.length, 3);
    return { right: String(a + b), wrong: values.find((value) => value !== String(a + b)) };
  };

  // The game asks for the store link as ever (its message is unchanged); nothing opens yet.
  let mark = await traceLength(page);
  await tapMoreFun();
  assert.ok((await traceSince(page, mark)).some((line) => line.endsWith(` link ${kStoreLink}`)), "the game asked for no link");
  assert.deepStrictEqual(await openedLinks(page), []);
  // Cancel: back to the menu as it was, still animating, nothing opened.
  await page.locator("#check-cancel").click();
  assert.ok(!await checkShown(page));
  mark = await traceLength(page);
  await game.frames(30);
  assert.ok(animates(await traceSince(page, mark)), "the menu did not go on after cancel");
  assert.strictEqual(await game.layer(), "MainMenu");

  // Let go before 3 s: no sum. The back key then cancels, and the game hears no back key.
  await tapMoreFun();
  await hold(1);
  assert.ok(await page.locator("#check-sum-step").isHidden(), "the sum came before 3 s of holding");
  mark = await traceLength(page);
  await page.keyboard.press("Escape");
  assert.ok(!await checkShown(page), "Escape did not cancel the check");
  await game.frames(30);
  assert.deepStrictEqual((await traceSince(page, mark)).filter((line) => /exitIn/.test(line)), [],
                         "the back key reached the game through the check");

  // Held 3 s, then a wrong answer: closed, nothing opened.
  await tapMoreFun();
  await hold(3.3);
  let sum = await answers();
  await page.screenshot({ path: path.join(screenshotDir, "grown-up-check.png") });
  await page.locator("#check-answers button", { hasText: new RegExp(`^${sum.wrong}$`) }).click();
  assert.ok(!await checkShown(page));
  assert.deepStrictEqual(await openedLinks(page), []);

  // Held 3 s, then the right answer: the link opens, once.
  await tapMoreFun();
  await hold(3.3);
  sum = await answers();
  await page.locator("#check-answers button", { hasText: new RegExp(`^${sum.right}$`) }).click();
  assert.ok(!await checkShown(page));
  await game.frames(30);
  assert.deepStrictEqual(await openedLinks(page), [kStoreLink]);
  assert.strictEqual(await game.layer(), "MainMenu");
  assert.deepStrictEqual(log.filter((line) => /page error|Aborted/i.test(line)), []);
  await page.close();

  // Turned off in the address (and remembered): the link opens at once.
  const { page: off } = await openPage(context, "?test&grown-up-check=off");
  const offGame = driver(off);
  await offGame.frames(Math.round(10 / await offGame.interval()));
  for (let tries = 0; tries < 20 && (await openedLinks(off)).length === 0; tries++) {
    await offGame.tapAt(await offGame.node("moreFun"));
    await offGame.frames(15);
  }
  assert.deepStrictEqual(await openedLinks(off), [kStoreLink]);
  assert.ok(!await checkShown(off));
  assert.ok(await off.evaluate(() => !Module.tovarinPage.check.enabled));
  await context.close();
});

test("installed, the page plays offline: the worker keeps every file, and the menu, level 1, the settings and the photo are there without a network", async (t) => {
  const own = await serve();
  t.after(() => { own.close(); own.closeAllConnections(); });
  const at = `http://127.0.0.1:${own.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 960, height: 640 }, deviceScaleFactor: 1 });
  const { page } = await openPage(context, "?test", at);
  // The manifest a browser installs from.
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return (await fetch(link.href)).json();
  });
  assert.strictEqual(manifest.display, "fullscreen");
  assert.strictEqual(manifest.orientation, "landscape");
  assert.deepStrictEqual(manifest.icons.map((icon) => icon.sizes), ["192x192", "512x512"]);
  for (const icon of manifest.icons) {
    const size = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      return `${image.naturalWidth}x${image.naturalHeight}`;
    }, icon.src);
    assert.strictEqual(size, icon.sizes);
  }
  // The worker installs and keeps every file of the build.
  const kept = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find((name) => name.startsWith("tovarin-")));
    return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1));
  });
  const files = [];
  const walk = (folder) => {
    for (const entry of fs.readdirSync(path.join(webDir, folder), { withFileTypes: true })) {
      const name = path.posix.join(folder, entry.name);
      if (entry.isDirectory()) walk(name);
      else if (name !== "service-worker.js") files.push(name);
    }
  };
  walk("");
  assert.deepStrictEqual(kept.filter((name) => name !== "").sort(), files.sort());

  // A photo and the settings (the game writes them at launch) in the browser's storage.
  const online = driver(page);
  await online.frames(Math.round(3 / await online.interval()));
  const photo = [137, 80, 78, 71, 13, 10, 26, 10, 4, 5, 6];
  const settings = await page.evaluate(async (bytes) => {
    FS.writeFile("/data/GalleryImageName.png", new Uint8Array(bytes));
    await new Promise((resolve) => { Module.tovarinPage.saveData(); setTimeout(resolve, 500); });
    return new TextDecoder().decode(FS.readFile("/data/settings.json"));
  }, photo);

  // No network at all: the server is gone and the browser is offline.
  await new Promise((resolve) => { own.close(resolve); own.closeAllConnections(); });
  await context.setOffline(true);
  await page.reload();
  await pageReady(page);
  assert.strictEqual(await page.evaluate(() => new TextDecoder().decode(FS.readFile("/data/settings.json"))), settings);
  assert.deepStrictEqual(await page.evaluate(() => Array.from(FS.readFile("/data/GalleryImageName.png"))), photo);
  const game = driver(page);
  assert.ok(await game.sceneIs("MainMenu", 20), "offline, the menu did not come");
  assert.ok(await game.tapUntilScene("playBtn", "GamePlaySceneSelection", 15), "offline, the map did not come");
  assert.ok(await game.tapUntilScene("Button_1", walkthrough.sceneClass, 15), "offline, level 1 did not start");
  for (const [index, step] of walkthrough.steps.entries()) {
    try {
      await playStep(game, step);
    } catch (error) {
      assert.fail(`offline, step ${index + 1} (${step.note}): ${error.message}`);
    }
  }
  assert.ok(await game.hasClass("LevelUp", 0), "offline, no level-complete popup");
  await context.close();
});

test("a new build's worker replaces the old build's copy once no page of the old build is open", async (t) => {
  let next = false;  // the server then has the next build: the same files under another version
  const own = await serve((name, body) =>
    next && name === "/service-worker.js" ? Buffer.from(body.toString().replace(/const kVersion = "([^"]+)"/, 'const kVersion = "$1-next"')) : body);
  t.after(() => { own.close(); own.closeAllConnections(); });
  const at = `http://127.0.0.1:${own.address().port}/`;
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const copies = (page) => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return (await caches.keys()).filter((name) => name.startsWith("tovarin-"));
  });
  let { page } = await openPage(context, "?test", at);
  const [first] = await copies(page);
  assert.match(first, /^tovarin-[0-9a-f]{16}$/);
  await page.close();

  next = true;
  ({ page } = await openPage(context, "?test", at));
  // The next build's worker installs beside the running page (the check a browser makes at a
  // start, made at once), and the page keeps the old copy.
  const installed = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update();
    for (let tries = 0; tries < 300 && !registration.waiting; tries++) await new Promise((resolve) => setTimeout(resolve, 200));
    return registration.waiting !== null;
  });
  assert.ok(installed, "the next build's worker did not install");
  assert.deepStrictEqual((await copies(page)).sort(), [first, first + "-next"].sort());
  await page.close();
  // Started again with no old page open: the next build's copy alone.
  ({ page } = await openPage(context, "?test", at));
  const left = await page.evaluate(async () => {
    const ours = async () => (await caches.keys()).filter((name) => name.startsWith("tovarin-"));
    for (let tries = 0; tries < 150 && (await ours()).length !== 1; tries++) await new Promise((resolve) => setTimeout(resolve, 200));
    return ours();
  });
  assert.deepStrictEqual(left, [first + "-next"]);
  await context.close();
});
