// calcscreen in a web page: shows the program's screen memory on the canvas through the palette, gives it
// keys from the keyboard and the on-screen keypad, and offers fullscreen, screenshots and recordings. Every
// control and message sits outside the picture. Load it after calcscreen-keypad.js and before the program's
// own script.
'use strict';
(function () {
  const page = document.body.dataset;
  const program = page.program || 'calcscreen';
  const query = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const stage = document.getElementById('stage');
  const messages = document.getElementById('messages');
  const status = document.getElementById('status');
  const keypadBox = document.getElementById('keypad');
  const keypadButton = document.getElementById('keypad-toggle');
  const recordButton = document.getElementById('record');

  // The 320 x 200 dots, converted through the palette, then drawn enlarged without smoothing.
  const dots = document.createElement('canvas');
  dots.width = 320;
  dots.height = 200;
  const dotsContext = dots.getContext('2d', { alpha: false });
  const image = dotsContext.createImageData(320, 200);
  const pixels = new Uint32Array(image.data.buffer); // RGBA bytes: 0xAABBGGRR on little-endian machines
  const lookup = new Uint32Array(256);

  // What the tests and the benchmarks look at. firstFrame: milliseconds from the start of the page's load to
  // the first frame that showed the program's screen.
  const state = { reads: 0, waiting: false, ended: false, exitCode: null, frames: 0, scale: 0, left: 0, top: 0,
                  rows: 200, recording: false, offline: false, firstFrame: null, given: [] };
  window.calcscreenPage = state;

  let screen = 0; // address of screen memory in the program's heap; 0 until the console opens
  let aspect = false;
  let fixedScale = 0;
  let paletteGeneration = -1;
  let frameQueued = false;
  let deviceWidth = 0;
  let deviceHeight = 0;

  const keys = [];
  let wakeReader = null;

  function heap() { return Module.HEAPU8; }

  function show(text) {
    messages.textContent += text + '\n';
  }

  // The status line: one line, cut short where the bar is narrow, the whole of it in its tooltip.
  function say(text) {
    status.textContent = text;
    status.title = text;
  }

  function updatePalette() {
    const generation = Module._calcscreen_web_palette_generation();
    if (generation === paletteGeneration) return;
    paletteGeneration = generation;
    const at = Module._calcscreen_web_palette(); // 8 bits a component, as screenshots record them
    const bytes = heap();
    for (let i = 0; i < 256; i++) {
      lookup[i] = (0xff000000 | (bytes[at + 3 * i + 2] << 16) | (bytes[at + 3 * i + 1] << 8) | bytes[at + 3 * i]) >>> 0;
    }
  }

  function pictureRows() { return aspect ? 240 : 200; } // the 4:3 picture: 200 dot rows over 240 rows of the scale

  // The largest whole number of device pixels per dot at which the picture fits width x height.
  function scaleFor(width, height) {
    if (fixedScale !== 0) return fixedScale;
    return screen !== 0 ? Module._calcscreen_web_fitting_scale(width, height, pictureRows()) : 1;
  }

  // What the last frame showed: a frame that would show the same is not drawn again (a key given as two
  // codes is one frame).
  let shown = '';
  function shownNow() {
    if (screen === 0) return `${deviceWidth}x${deviceHeight}`;
    return [deviceWidth, deviceHeight, aspect, fixedScale, Module._calcscreen_web_graphics_mode(),
            Module._calcscreen_web_screen_generation(), Module._calcscreen_web_palette_generation()].join(' ');
  }

  // One frame: black around the picture, the dots at the largest whole number of device pixels that fits;
  // none where nothing changed since the last, unless `whole` (the canvas was cleared).
  function drawFrame(whole = false) {
    frameQueued = false;
    const now = shownNow();
    if (!whole && now === shown) return;
    shown = now;
    const rows = pictureRows();
    const scale = scaleFor(deviceWidth, deviceHeight);
    const left = Math.floor((deviceWidth - 320 * scale) / 2);
    const top = Math.floor((deviceHeight - rows * scale) / 2);
    Object.assign(state, { scale, left, top, rows });
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (screen !== 0 && Module._calcscreen_web_graphics_mode()) {
      updatePalette();
      const bytes = heap();
      for (let i = 0; i < 64000; i++) pixels[i] = lookup[bytes[screen + i]];
      dotsContext.putImageData(image, 0, 0);
      context.imageSmoothingEnabled = false;
      context.drawImage(dots, 0, 0, 320, 200, left, top, 320 * scale, rows * scale);
      if (state.firstFrame === null) state.firstFrame = performance.now();
      if (state.recording && !state.ended) Module._calcscreen_web_shown(); // a frame when the screen changed
    }
    state.frames++;
  }
  state.drawFrame = drawFrame;

  function queueFrame() {
    if (frameQueued) return;
    frameQueued = true;
    window.requestAnimationFrame(() => {
      if (frameQueued) drawFrame(); // unless a read has drawn it already
    });
  }

  // The canvas's bitmap has one pixel per device pixel.
  function resize(width, height) {
    if (width === deviceWidth && height === deviceHeight) return;
    deviceWidth = canvas.width = width;
    deviceHeight = canvas.height = height;
    drawFrame(true); // a new size clears the canvas: draw at once, not a frame later
  }
  // The browser draws a canvas exactly, one bitmap pixel a device pixel, only where its place and size are
  // whole CSS pixels: a fraction (half a pixel at the ratio 2) stretches it by a device row. Gives the first
  // count of device pixels from n on, going by step (+1 or -1), that is a whole number of CSS pixels.
  function exactPixels(n, step, ratio) {
    for (let k = 0; k < 64; k++) {
      const css = (n + step * k) / ratio;
      if (Math.abs(css - Math.round(css)) < 1e-6) return n + step * k;
    }
    return n; // no such ratio in practice; the browser rounds
  }
  // The device pixels inside the stage that the canvas can cover exactly, as [left, top, width, height]
  // (the stage's own edges may lie between device pixels, where the bar and the hint line leave them).
  function stagePixels() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const near = 0.01; // a pixel edge computed a little off
    const left = exactPixels(Math.ceil(box.left * ratio - near), 1, ratio);
    const top = exactPixels(Math.ceil(box.top * ratio - near), 1, ratio);
    const width = Math.max(0, exactPixels(Math.floor(box.right * ratio + near) - left, -1, ratio));
    const height = Math.max(0, exactPixels(Math.floor(box.bottom * ratio + near) - top, -1, ratio));
    return [left, top, width, height];
  }
  // The canvas covers those device pixels, one bitmap pixel each, so that each dot covers whole device
  // pixels on the screen.
  function place() {
    const ratio = window.devicePixelRatio || 1;
    const box = stage.getBoundingClientRect();
    const [left, top, width, height] = stagePixels();
    Object.assign(canvas.style, { left: `${left / ratio - box.left}px`, top: `${top / ratio - box.top}px`,
                                  width: `${width / ratio}px`, height: `${height / ratio}px` });
    resize(width, height);
  }
  new ResizeObserver(place).observe(stage);

  const touch = window.matchMedia('(pointer: coarse)').matches;
  const narrow = window.matchMedia('(max-width: 599px)').matches;
  let keypadShown = touch || narrow;
  // The room kept for the picture at `scale` device pixels a dot, in CSS pixels: the stage never gets less.
  // Beside the picture the keypad takes what the window leaves across, at most its own width.
  function reservePicture(scale) {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.ceil((320 * scale) / ratio);
    const style = document.body.style;
    style.setProperty('--picture-width', `${width}px`);
    style.setProperty('--picture-height', `${Math.ceil((pictureRows() * scale) / ratio)}px`);
    const em = parseFloat(getComputedStyle(document.body).fontSize) || 14;
    style.setProperty('--keypad-width', `${Math.max(0, Math.min(26 * em, window.innerWidth - width))}px`);
  }
  // Whether the keypad, where it is, has room for a few keys each way (it scrolls to the others).
  const keypadRoom = 100; // CSS pixels: two rows of keys, or five keys across
  function keypadUsable() {
    const box = keypadBox.getBoundingClientRect();
    return box.width >= Math.min(keypadRoom * 2.4, window.innerWidth) &&
           box.height >= Math.min(keypadRoom, keypadBox.scrollHeight);
  }
  // Whether everything is inside the window, nothing pushed out below it.
  function pageFits() {
    return document.body.scrollHeight <= window.innerHeight + 0.5;
  }
  // The keypad goes below the picture or beside it, whichever leaves the larger picture (below when equal),
  // with room kept for the largest scale at which the keypad still has room for a few keys.
  function arrange() {
    keypadBox.hidden = !keypadShown;
    keypadButton.setAttribute('aria-pressed', String(keypadShown));
    document.body.classList.remove('keypad-beside');
    reservePicture(1);
    if (keypadShown && screen !== 0) {
      const ratio = window.devicePixelRatio || 1;
      const fits = () => {
        const [, , width, height] = stagePixels();
        return scaleFor(width, height);
      };
      let chosen = null;
      const widest = Math.max(1, Math.floor((window.innerWidth * ratio) / 320));
      for (let scale = widest; scale >= 1 && chosen === null; scale--) {
        for (const beside of [false, true]) {
          document.body.classList.toggle('keypad-beside', beside);
          reservePicture(scale);
          if (fits() >= scale && keypadUsable() && pageFits()) {
            chosen = { beside, scale };
            break;
          }
        }
      }
      if (chosen === null) chosen = { beside: false, scale: 1 };
      document.body.classList.toggle('keypad-beside', chosen.beside);
      reservePicture(chosen.scale);
    }
    place();
  }
  arrange();

  // A change of the pixel ratio alone (another screen, zoom) need not resize the stage.
  function watchRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
      arrange();
      watchRatio();
    }, { once: true });
  }
  watchRatio();
  window.addEventListener('resize', arrange);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch((error) => show('Fullscreen: ' + error.message));
  }

  function pad(value) { return String(value).padStart(2, '0'); }

  // Offers bytes as a download named like the desktop's screenshots: PROGRAM-YYYYMMDD-HHMMSS.EXTENSION.
  function download(bytes, type, extension) {
    const now = new Date();
    const name = program + '-' + now.getFullYear() + pad(now.getMonth() + 1) + pad(now.getDate()) + '-' +
                 pad(now.getHours()) + pad(now.getMinutes()) + pad(now.getSeconds()) + '.' + extension;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return name;
  }

  // A file the program wrote into its in-memory file system, taken out of it.
  function takeFile(file) {
    const data = Module.FS.readFile(file);
    Module.FS.unlink(file);
    return data;
  }

  // The PNG that SaveScreenshot writes.
  function screenshot() {
    if (screen === 0) return;
    if (Module._calcscreen_web_screenshot() !== 0) { // writes /screenshot.png
      show('The screenshot could not be made.');
      return;
    }
    say('Screenshot ' + download(takeFile('/screenshot.png'), 'image/png', 'png'));
  }

  // A recording of the run as the desktop's window records it, downloaded when it stops (the button, its
  // key, or the end of the run).
  function showRecording(on) {
    state.recording = on;
    recordButton.textContent = on ? 'Stop' : 'Record';
    recordButton.setAttribute('aria-pressed', String(on));
  }
  function downloadRecording() {
    const file = '/recording.gif'; // where calcscreen_web_record writes
    if (!Module.FS.analyzePath(file).exists) return;
    say('Recording ' + download(takeFile(file), 'image/gif', 'gif'));
  }
  function toggleRecording() {
    if (screen === 0 || state.ended) return;
    const start = !state.recording;
    if (Module._calcscreen_web_record(start ? 1 : 0) !== 0) {
      show(start ? 'The recording could not be started.' : 'The recording could not be finished.');
      showRecording(false);
      return;
    }
    showRecording(start);
    if (start) {
      Module._calcscreen_web_shown(); // the screen shown now is the first frame
      say('Recording ' + program + ' ...');
    } else {
      downloadRecording();
    }
  }

  // The codes of the keys without a printable character, by the browser's key names, as the program gives
  // them when its console opens: a control key's code, or 0 and the scan code.
  let namedKeys = {};

  // The codes of the key of that name, or null for a key the program does not see.
  function codesOf(name) {
    if (Object.prototype.hasOwnProperty.call(namedKeys, name)) return namedKeys[name];
    if (name.length !== 1 || name.charCodeAt(0) > 255) return null;
    return [name.charCodeAt(0)];
  }

  function keyCodes(event) {
    if (event.ctrlKey && /^[a-z]$/i.test(event.key)) return [event.key.toUpperCase().charCodeAt(0) - 64];
    if (event.ctrlKey || event.metaKey) return null;
    return codesOf(event.key);
  }

  function give(codes) {
    if (state.ended) return;
    state.given.push(...codes);
    keys.push(...codes);
    if (wakeReader) {
      const wake = wakeReader;
      wakeReader = null;
      state.waiting = false;
      wake(keys.shift());
    }
  }

  // Typing with the device's own keyboard (a phone's opens for a text field): what is typed into the field
  // goes to the program key by key, and the field stays empty; Enter, Backspace, Escape and the arrows too.
  const typing = document.getElementById('typing');
  const typeButton = document.getElementById('type');
  function showTyping(on) {
    typing.hidden = !on;
    typeButton.setAttribute('aria-pressed', String(on));
    if (on) typing.focus();
    arrange();
  }
  typeButton.addEventListener('click', () => showTyping(typing.hidden));
  typing.addEventListener('input', (event) => {
    if (event.isComposing) return;
    for (const character of typing.value) {
      const codes = codesOf(character);
      if (codes) give(codes);
    }
    typing.value = '';
  });
  typing.addEventListener('compositionend', () => typing.dispatchEvent(new Event('input')));
  typing.addEventListener('keydown', (event) => {
    if (event.key === 'Tab' || event.isComposing || event.key.length === 1) return;
    const codes = codesOf(event.key);
    if (codes === null) return;
    event.preventDefault();
    give(codes);
  });

  const keypad = window.calcscreenKeypad.build(keypadBox, codesOf, (codes) => {
    give(codes);
    canvas.focus();
  });

  // Keys go to the program while the picture, or nothing in particular, has the focus.
  function keysGoToProgram() {
    const focused = document.activeElement;
    return focused === null || focused === canvas || focused === document.body ||
           focused === document.documentElement;
  }

  let printScreenDown = false;
  window.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (event.key === 'PrintScreen' || (event.key === 'F5' && event.ctrlKey)) {
      event.preventDefault();
      printScreenDown = event.key === 'PrintScreen';
      if (!event.repeat) screenshot();
      return;
    }
    if (event.code === 'KeyR' && event.altKey && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
      if (!event.repeat) toggleRecording();
      return;
    }
    // Tab moves the focus on, as everywhere in a page: the keyboard is never held by the picture. Keys
    // pressed on a focused button or field are theirs (Enter and Space press a button).
    if (event.key === 'Tab' || !keysGoToProgram()) return;
    const codes = keyCodes(event);
    if (codes === null) return;
    event.preventDefault();
    give(codes);
  });
  // Some systems deliver PrintScreen on its release only.
  window.addEventListener('keyup', (event) => {
    if (event.key !== 'PrintScreen') return;
    event.preventDefault();
    if (!printScreenDown) screenshot();
    printScreenDown = false;
  });

  // A button clicked with a pointer gives the keyboard back to the picture; one pressed from the keyboard
  // (Enter or Space, a click of no detail) keeps the focus where the person put it.
  function onClick(id, action) {
    document.getElementById(id).addEventListener('click', (event) => {
      action();
      if (event.detail > 0) canvas.focus();
    });
  }
  onClick('fullscreen', toggleFullscreen);
  onClick('screenshot', screenshot);
  onClick('record', toggleRecording);
  onClick('keypad-toggle', () => {
    keypadShown = !keypadShown;
    arrange();
  });
  document.addEventListener('fullscreenchange', () => canvas.focus());

  // Offline: a service worker keeps the page's files, so that a second visit works without a network.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return; // only pages served over https or from this machine
    const notKept = (why) => show('This page will not open without a network: ' + why);
    const cameThroughWorker = navigator.serviceWorker.controller !== null; // which then kept each file
    navigator.serviceWorker.register('calcscreen-sw.js').then(() => navigator.serviceWorker.ready).then((registration) => {
      if (cameThroughWorker) {
        state.offline = true;
        return;
      }
      const files = new Set([window.location.href.split(/[?#]/)[0], new URL(program + '.wasm', window.location.href).href]);
      document.querySelectorAll('script[src]').forEach((script) => files.add(script.src));
      document.querySelectorAll('link[href]').forEach((link) => files.add(link.href));
      const reply = new MessageChannel();
      reply.port1.onmessage = (event) => {
        state.offline = event.data === 'kept';
        if (!state.offline) notKept(event.data);
      };
      registration.active.postMessage({ keep: [...files] }, [reply.port2]);
    }, (error) => notKept(error.message));
  }

  // A program suspended for keys returns from main later, through Asyncify, where the runtime does not
  // see it: pass that return value on to exit, as a main that never waited has it passed.
  function whenMainReturns(finish) {
    if (typeof Asyncify === 'undefined' || !Asyncify.currData) return;
    Asyncify.whenDone().then((code) => {
      try {
        finish(typeof code === 'number' ? code : 0);
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus)) throw thrown;
      }
    }, () => {}); // exit called inside the program: onExit has run already
  }

  function ended(text) {
    say(text);
    document.body.classList.add('ended');
  }

  window.Module = {
    print: show,
    printErr: show,
    postRun: () => whenMainReturns((code) => exit(code)),
    onExit: (code) => {
      Object.assign(state, { ended: true, waiting: false, exitCode: code });
      drawFrame();
      ended(program + ' has ended (exit code ' + code + ').');
      if (state.recording) { // the end of the run has finished it
        showRecording(false);
        downloadRecording();
      }
    },
    onAbort: (reason) => {
      Object.assign(state, { ended: true, waiting: false, exitCode: -1 });
      showRecording(false);
      ended(program + ' stopped with an error: ' + reason);
    },
    calcscreen: {
      showsAsDrawn: true,
      aspect: query.get('aspect') === '1',
      open: (address, wantsAspect, scale, keyTable) => {
        screen = address;
        aspect = wantsAspect;
        fixedScale = scale;
        namedKeys = keyTable;
        keypad.update();
        say(program + ' is running.');
        arrange();
      },
      drawn: queueFrame,
      showNow: drawFrame,
      reading: () => {
        drawFrame(); // the screen as it is now, before the wait
        state.reads++;
      },
      nextKey: () => {
        if (keys.length > 0) return Promise.resolve(keys.shift());
        state.waiting = true;
        return new Promise((resolve) => { wakeReader = resolve; });
      },
    },
  };

  keepForOffline();
  canvas.focus();
  window.addEventListener('load', () => canvas.focus());
})();
