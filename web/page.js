// The page's side of the browser host (web/main.cpp): the canvas, input, the data folder in the
// browser's storage, WebAudio, the stand-in ads, downloads and links. Runs before the program.
(function () {
  const params = new URLSearchParams(location.search);
  const testMode = params.has("test");
  let canvas = null;
  let context = null;
  let image = null;
  let loaded = false;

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

  function call(name, ...args) {
    Module.ccall(name, null, args.map(() => "number"), args);
  }

  function listen() {
    let pointer = null; // the one pointer that is the game's finger
    const toPixels = (event) => {
      const rect = canvas.getBoundingClientRect();
      const [width, height] = drawableSize();
      return [(event.clientX - rect.left) * width / rect.width, (event.clientY - rect.top) * height / rect.height];
    };
    canvas.addEventListener("pointerdown", (event) => {
      audio.unlock();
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
    const backKey = (down) => (event) => {
      if (event.key !== "Escape" && event.key !== "Backspace") return;
      event.preventDefault();
      if (down) audio.unlock();
      if (event.repeat) return;
      call("tovarin_back", down ? 1 : 0);
    };
    window.addEventListener("keydown", backKey(true));
    window.addEventListener("keyup", backKey(false));
    window.addEventListener("resize", () => call("tovarin_resize", ...drawableSize()));
    document.addEventListener("visibilitychange", () => call("tovarin_hidden", document.hidden ? 1 : 0));
    window.addEventListener("pagehide", saveData);
  }

  Module.tovarinPage = {
    audio,
    traceLines: [],
    ready: false,
    started() {
      canvas = document.getElementById("game");
      context = canvas.getContext("2d", { alpha: false });
      FS.mkdir("/data");
      FS.mount(IDBFS, {}, "/data");
      FS.syncfs(true, (error) => {
        if (error) console.log("web: could not read the data folder from the browser's storage (" + error + "); starting afresh");
        loaded = true;
        listen();
        call("tovarin_start", testMode ? 1 : 0, ...drawableSize());
        // Opened in a background tab: the game starts paused, as it would come back from one.
        if (document.hidden) call("tovarin_hidden", 1);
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
    openLink(url) {
      window.open(url, "_blank", "noopener,noreferrer");
    },
    trace(line) {
      Module.tovarinPage.traceLines.push(line);
    },
  };
})();
