// The browser build's frame times (a benchmark, run by tools/benchmark.sh; never a test): the page
// in test mode in headless Chromium, every frame stepped and drawn one at a time and timed inside
// the page, from the splash through the menu and the map into level 1, then from level to level
// by each level's "next" button. Prints one line:
//   web-frames frames=N median_ms=X p99_ms=X max_ms=X over_16ms=N worst=SCENE@SECONDS levels=N
//
// Usage: node frame_times.cjs WEB_DIR [LEVELS]   (playwright-core on NODE_PATH, chromium on PATH
// or in CHROMIUM)
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { chromium } = require("playwright-core");

const [webDir, levelsArgument] = process.argv.slice(2);
const levels = Number(levelsArgument || 4);
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(webDir, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(webDir)) return response.writeHead(403).end();
    fs.readFile(file, (error, body) => {
      if (error) return response.writeHead(404).end();
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// In the page: steps and times frames, taps nodes through the page's own touch entry.
function pageSide() {
  const call = (name, type, types, args) => Module.ccall(name, type, types, args);
  const times = [];
  const frame = () => {
    const start = performance.now();
    call("tovarin_test_frames", null, ["number"], [1]);
    times.push([performance.now() - start, call("tovarin_test_layer", "string", [], []),
                call("tovarin_test_time", "number", [], [])]);
  };
  const frames = (seconds) => {
    const n = Math.round(seconds / call("tovarin_test_frame_interval", "number", [], []));
    for (let i = 0; i < n; i++) frame();
  };
  const layer = () => call("tovarin_test_layer", "string", [], []);
  const tap = (name) => {
    const text = call("tovarin_test_node", "string", ["string"], [name]);
    if (!text) return false;
    const [x, y] = text.split(" ").map(Number);
    const canvas = document.getElementById("game");
    const px = x / 960 * canvas.width, py = (1 - y / 640) * canvas.height;
    call("tovarin_touch", null, ["number", "number", "number"], [0, px, py]);
    frame();
    call("tovarin_touch", null, ["number", "number", "number"], [2, px, py]);
    frame();
    return true;
  };
  // Taps `name` every half second until the scene is another than `from`.
  const tapUntilLeft = (name, from, seconds) => {
    for (let waited = 0; waited < seconds; waited += 0.5) {
      tap(name);
      frames(0.5);
      if (layer() !== from) return true;
    }
    return false;
  };
  return { frame, frames, layer, tap, tapUntilLeft, times };
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const root = typeof process.getuid === "function" && process.getuid() === 0;
  const browser = await chromium.launch({
    executablePath: chromiumPath(), headless: true, chromiumSandbox: !root,
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"],
  });
  try {
    const page = await browser.newPage({ viewport: { width: 960, height: 640 } });
    await page.goto(base + "index.html?test");
    await page.waitForFunction(() => window.Module && Module.tovarinPage && Module.tovarinPage.ready, null,
                               { timeout: 60000 });
    const result = await page.evaluate(([side, levelCount]) => {
      const game = new Function("return (" + side + ")()")();
      game.frames(10);  // the splash, the policy and the menu coming in
      game.tapUntilLeft("playBtn", game.layer(), 15);
      game.frames(1);
      game.tapUntilLeft("Button_1", game.layer(), 15);
      let played = 1;
      for (; played < levelCount; played++) {
        game.frames(8);  // the loading card, the level's start
        if (!game.tapUntilLeft("next", game.layer(), 20)) break;
      }
      game.frames(8);
      return { times: game.times, played };
    }, [pageSide.toString(), levels]);
    const sorted = result.times.map((t) => t[0]).sort((a, b) => a - b);
    const rank = (f) => sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(f * sorted.length) - 1))];
    const worst = result.times.reduce((a, b) => (b[0] > a[0] ? b : a));
    const over16 = sorted.filter((t) => t > 16).length;
    const slow = [...result.times].sort((a, b) => b[0] - a[0]).slice(0, 5);
    for (const [ms, scene, at] of slow) console.log(`slow web frame ${ms.toFixed(2)} ms ${scene}@${at.toFixed(2)}`);
    console.log(`web-frames frames=${sorted.length} median_ms=${rank(0.5).toFixed(2)} p99_ms=${rank(0.99).toFixed(2)} ` +
                `max_ms=${worst[0].toFixed(2)} over_16ms=${over16} worst=${worst[1]}@${worst[2].toFixed(2)} ` +
                `levels=${result.played}`);
  } finally {
    await browser.close();
    server.close();
  }
})().catch((error) => {
  console.error("frame_times: " + error.message);
  process.exit(1);
});
