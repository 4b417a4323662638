// The page's side of the browser host (web/main.cpp): the canvas and its fit to the screen, the
// turn-me picture, full screen, input, the data folder in the browser's storage, WebAudio, the
// stand-in ads, downloads, and links behind the grown-up check. Runs before the program.
(function () {
  const params = new URLSearchParams(location.search);
  const testMode = params.has("test");
  let canvas = null;
  let context = null;
  let image = null;
  let loaded = false;
  let upright = false; // a phone held upright: the game waits for it to be turned

  // The canvas's size in device pixels (the window's drawable size).
  function drawableSize() {
    const ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(canvas.clientWidth * ratio)), Math.max(1, Math.round(canvas.clientHeight * ratio))];
  }

  // The data folder: IndexedDB behind /data, copied out every few seconds and when the page hides.
  const storage = { busy: false, again: false };
  function saveData() {
    if (!loaded) return;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, (error) => {
      storage.busy = false;
      if (error) console.log("web: could not save the data folder in the browser's storage: " + error);
      if (storage.again) {
        storage.again = false;
        saveData();
      }
    });
  }

  const audio = (function () {
    let ctx = null; // made at the first tap: browsers refuse to start one before
    let musicGain = null;
    let musicVolume = 1;
    let wantedMusic = null; // asked for before the first tap
    let paused = false;
    let musicSource = null;
    let musicToken = 0;
    const buffers = new Map(); // path -> Promise of an AudioBuffer or null
    const effects = new Map(); // id -> source, or null while decoding
    const stats = { started: 0, failed: [] };

    function buffer(path) {
      if (!buffers.has(path)) {
        let promise;
        try {
          const bytes = FS.readFile(path);
          promise = ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
        } catch (error) {
          promise = Promise.reject(error);
        }
        buffers.set(path, promise.catch((error) => {
          console.log("audio: cannot play " + path + " (" + error + "); silence instead");
          stats.failed.push(path);
          return null;
        }));
      }
      return buffers.get(path);
    }
    return {
      stats,
      // Browsers let sound start only from a person's tap or key.
      unlock() {
        if (ctx) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        ctx = new Context();
        musicGain = ctx.createGain();
        musicGain.gain.value = musicVolume;
        musicGain.connect(ctx.destination);
        if (paused) ctx.suspend();
        if (wantedMusic) this.playMusic(wantedMusic.path, wantedMusic.loop);
      },
      playMusic(path, loop) {
        this.stopMusic();
        if (!ctx) {
          wantedMusic = { path, loop };
          return;
        }
        const token = ++musicToken;
        buffer(path).then((decoded) => {
          if (!decoded || token !== musicToken) return;
          musicSource = ctx.createBufferSource();
          musicSource.buffer = decoded;
          musicSource.loop = loop;
          musicSource.connect(musicGain);
          musicSource.start();
          stats.started++;
        });
      },
      stopMusic() {
        ++musicToken;
        wantedMusic = null;
        if (musicSource) {
          try { musicSource.stop(); } catch (error) { /* never started */ }
          musicSource = null;
        }
      },
      setMusicVolume(volume) {
        musicVolume = Math.max(0, Math.min(1, volume));
        if (musicGain) musicGain.gain.value = musicVolume;
      },
      playEffect(id, path, loop, pitch, pan, gain) {
        if (!ctx || paused) return; // nobody could hear it start
        effects.set(id, null);
        buffer(path).then((decoded) => {
          if (!decoded || !effects.has(id)) {
            effects.delete(id);
            return;
          }
          const source = ctx.createBufferSource();
          source.buffer = decoded;
          source.loop = loop;
          source.playbackRate.value = pitch > 0 ? pitch : 1;
          const volume = ctx.createGain();
          volume.gain.value = Math.max(0, gain);
          let last = volume;
          if (ctx.createStereoPanner) {
            const panner = ctx.createStereoPanner();
            panner.pan.value = Math.max(-1, Math.min(1, pan));
            volume.connect(panner);
            last = panner;
          }
          source.connect(volume);
          last.connect(ctx.destination);
          source.onended = () => { if (effects.get(id) === source) effects.delete(id); };
          effects.set(id, source);
          source.start();
          stats.started++;
        });
      },
      stopEffect(id) {
        const source = effects.get(id);
        effects.delete(id);
        if (source) {
          try { source.stop(); } catch (error) { /* never started */ }
        }
      },
      stopAllEffects() {
        for (const id of Array.from(effects.keys())) this.stopEffect(id);
      },
      setPaused(value) {
        paused = value;
        if (!ctx) return;
        if (paused) ctx.suspend();
        else ctx.resume();
      },
    };
  })();

  // The game keeps its 3:2 design. A window close to that shape (stretched by at most 15 % on
  // one axis, as a 4:3 tablet is) is filled, as the exact fit on a phone does; any other gets the
  // largest 3:2 area in its middle, the border in the page's colours. Taller than wide: the
  // picture of a phone being turned, and the game paused.
  const kDesignWidth = 960;
  const kDesignHeight = 640;
  const kMostStretch = 1.15;
  function layout() {
    const width = Math.max(1, window.innerWidth), height = Math.max(1, window.innerHeight);
    const stretch = (width / height) / (kDesignWidth / kDesignHeight);
    let shown = { left: 0, top: 0, width, height };
    if (stretch > kMostStretch || stretch < 1 / kMostStretch) {
      const scale = Math.min(width / kDesignWidth, height / kDesignHeight);
      const w = Math.round(kDesignWidth * scale), h = Math.round(kDesignHeight * scale);
      shown = { left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h };
    }
    Object.assign(canvas.style, { left: shown.left + "px", top: shown.top + "px",
                                  width: shown.width + "px", height: shown.height + "px" });
    const banner = document.getElementById("banner");
    Object.assign(banner.style, { left: shown.left + "px", top: shown.top + "px", width: shown.width + "px" });
    upright = height > width;
    document.getElementById("turn").style.display = upright ? "flex" : "none";
  }

  // The game hears "hidden" while the tab is hidden or the phone is held upright.
  let toldHidden = null;
  function tellHidden() {
    const hidden = document.hidden || upright;
    if (hidden === toldHidden) return;
    toldHidden = hidden;
    call("tovarin_hidden", hidden ? 1 : 0);
  }

  // The first tap asks for full screen (and then for landscape, where the browser lets a page
  // lock it); the small button in the corner leaves it, and the page does not ask again.
  const fullScreen = { asked: testMode, supported: !!document.documentElement.requestFullscreen };
  function askFullScreen() {
    if (fullScreen.asked || !fullScreen.supported || document.fullscreenElement) return;
    fullScreen.asked = true;
    document.documentElement.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock("landscape").catch((error) =>
          console.log("web: the browser keeps the screen's orientation free (" + error.name + ")"));
    }).catch((error) => console.log("web: no full screen (" + error.name + ")"));
  }
  function followFullScreen() {
    document.getElementById("leave").style.display = document.fullscreenElement ? "block" : "none";
  }

  // A check a small child cannot pass before any link out of the game: hold a circle for 3 s,
  // then pick the sum of two numbers out of three answers. Cancel, a wrong answer or the back
  // key returns to the game and opens nothing; passing opens the link once. Off with
  // "?grown-up-check=off" in the address (remembered in the browser; "=on" brings it back).
  const kHoldSeconds = 3;
  const check = (function () {
    const asked = params.get("grown-up-check");
    try {
      if (asked === "off" || asked === "on") localStorage.setItem("tovarin.grownUpCheck", asked);
    } catch (error) { /* storage refused: the address alone decides */ }
    let remembered = null;
    try { remembered = localStorage.getItem("tovarin.grownUpCheck"); } catch (error) { /* as above */ }
    const enabled = (asked || remembered) !== "off";
    const state = { url: null, holdStart: 0, holdTimer: 0, frame: 0 };
    const element = (id) => document.getElementById(id);
    const randomInt = (low, high) => {
      const word = new Uint32Array(1);
      (window.crypto || window.msCrypto).getRandomValues(word);
      return low + word[0] % (high - low + 1);
    };
    function showRing(share) {
      element("check-ring").setAttribute("stroke-dashoffset", String(301.6 * (1 - share)));
    }
    function stopHold() {
      clearTimeout(state.holdTimer);
      cancelAnimationFrame(state.frame);
      state.holdTimer = 0;
      showRing(0);
    }
    function close(why) {
      stopHold();
      state.url = null;
      element("check").style.display = "none";
      console.log("check: closed (" + why + "); back to the game");
    }
    function askSum() {
      stopHold();
      const a = randomInt(2, 9), b = randomInt(2, 9), right = a + b;
      // Three numbers in a row, the right one smallest, middle or largest alike.
      const first = right - randomInt(0, 2);
      const shuffled = [first, first + 1, first + 2];
      for (let i = shuffled.length - 1; i > 0; i--) {
        const j = randomInt(0, i);
        [shuffled[i], shuffled[j]] = [shuffled[j], shuffled[i]];
      }
      element("check-sum").textContent = a + " + " + b + " = ?";
      const row = element("check-answers");
      row.replaceChildren(...shuffled.map((value) => {
        const button = document.createElement("button");
        button.textContent = String(value);
        button.addEventListener("click", () => {
          const url = state.url;
          if (value !== right) return close("a wrong answer");
          close("passed");
          window.open(url, "_blank", "noopener,noreferrer");
        });
        return button;
      }));
      element("check-hold-step").hidden = true;
      element("check-sum-step").hidden = false;
    }
    function startHold(event) {
      event.preventDefault();
      if (state.holdTimer) return;
      state.holdStart = performance.now();
      state.holdTimer = setTimeout(askSum, kHoldSeconds * 1000);
      const grow = () => {
        showRing(Math.min(1, (performance.now() - state.holdStart) / (kHoldSeconds * 1000)));
        state.frame = requestAnimationFrame(grow);
      };
      grow();
    }
    function wire() {
      const hold = element("check-hold");
      hold.addEventListener("pointerdown", startHold);
      for (const name of ["pointerup", "pointerleave", "pointercancel"]) hold.addEventListener(name, stopHold);
      hold.addEventListener("contextmenu", (event) => event.preventDefault());
      element("check-cancel").addEventListener("click", () => close("cancelled"));
    }
    return {
      enabled,
      wire,
      shown: () => state.url !== null,
      cancel: () => close("cancelled"),
      ask(url) {
        if (!enabled) {
          window.open(url, "_blank", "noopener,noreferrer");
          return;
        }
        if (state.url !== null) return; // one check at a time; the first link waits in it
        state.url = url;
        element("check-hold-step").hidden = false;
        element("check-sum-step").hidden = true;
        element("check").style.display = "flex";
        console.log("check: asked before opening " + url);
      },
    };
  })();

  function call(name, ...args) {
    Module.ccall(name, null, args.map(() => "number"), args);
  }

  function listen() {
    let pointer = null; // the one pointer that is the game's finger
    check.wire();
    document.addEventListener("pointerdown", () => {
      audio.unlock();
      askFullScreen();
    }, true);
    document.getElementById("leave").addEventListener("click", () => {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    });
    document.addEventListener("fullscreenchange", followFullScreen);
    const toPixels = (event) => {
      const rect = canvas.getBoundingClientRect();
      const [width, height] = drawableSize();
      return [(event.clientX - rect.left) * width / rect.width, (event.clientY - rect.top) * height / rect.height];
    };
    canvas.addEventListener("pointerdown", (event) => {
      if (pointer !== null || (event.pointerType === "mouse" && event.button !== 0)) return;
      pointer = event.pointerId;
      try { canvas.setPointerCapture(pointer); } catch (error) { /* capture is a nicety */ }
      call("tovarin_touch", 0, ...toPixels(event));
      event.preventDefault();
    });
    canvas.addEventListener("pointermove", (event) => {
      if (event.pointerId !== pointer) return;
      call("tovarin_touch", 1, ...toPixels(event));
      event.preventDefault();
    });
    canvas.addEventListener("pointerup", (event) => {
      if (event.pointerId !== pointer) return;
      pointer = null;
      call("tovarin_touch", 2, ...toPixels(event));
      event.preventDefault();
    });
    canvas.addEventListener("pointercancel", (event) => {
      if (event.pointerId !== pointer) return;
      pointer = null;
      call("tovarin_touch", 3, 0, 0);
    });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    // Escape or Backspace is the phone's back key.
    let backInCheck = false;
    const backKey = (down) => (event) => {
      if (event.key !== "Escape" && event.key !== "Backspace") return;
      event.preventDefault();
      if (down) audio.unlock();
      // Over the grown-up check the back key is its cancel, and the game hears neither its press
      // nor its release.
      if (down && check.shown()) {
        if (!event.repeat) check.cancel();
        backInCheck = true;
        return;
      }
      if (!down && backInCheck) {
        backInCheck = false;
        return;
      }
      if (event.repeat) return;
      call("tovarin_back", down ? 1 : 0);
    };
    window.addEventListener("keydown", backKey(true));
    window.addEventListener("keyup", backKey(false));
    window.addEventListener("resize", () => {
      layout();
      call("tovarin_resize", ...drawableSize());
      tellHidden();
    });
    document.addEventListener("visibilitychange", tellHidden);
    window.addEventListener("pagehide", saveData);
  }

  Module.tovarinPage = {
    audio,
    traceLines: [],
    ready: false,
    started() {
      canvas = document.getElementById("game");
      context = canvas.getContext("2d", { alpha: false });
      layout();
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      FS.syncfs(true, (error) => {
        if (error) console.log("web: could not read the data folder from the browser's storage (" + error + "); starting afresh");
        loaded = true;
        listen();
        call("tovarin_start", testMode ? 1 : 0, ...drawableSize());
        // Opened in a background tab or upright: the game starts paused, as it would come back from one.
        if (document.hidden || upright) tellHidden();
        else toldHidden = false;
        Module.tovarinPage.ready = true;
        const status = document.getElementById("status");
        if (status) status.remove();
      });
    },
    showFrame(pixels, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        image = null;
      }
      if (!image) image = context.createImageData(width, height);
      image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
      context.putImageData(image, 0, 0);
    },
    showAds(bannerPixels, card, secondsLeft) {
      const [, height] = drawableSize();
      const banner = document.getElementById("banner");
      banner.style.display = bannerPixels > 0 ? "flex" : "none";
      banner.style.height = (bannerPixels * canvas.clientHeight / height) + "px";
      document.getElementById("card").style.display = card ? "flex" : "none";
      if (card) document.getElementById("card-note").textContent = "Closes in " + secondsLeft + " s - click to close";
    },
    saveData,
    offerDownload(path, name) {
      try {
        const bytes = FS.readFile(path);
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
        return 1;
      } catch (error) {
        console.log("web: cannot offer " + path + " as a download: " + error);
        return 0;
      }
    },
    check,
    openLink(url) {
      check.ask(url);
    },
    trace(line) {
      Module.tovarinPage.traceLines.push(line);
    },
  };
})();
