// calcscreen in a web page: shows the program's screen memory on the canvas through the palette, gives it
// keys, and offers fullscreen and screenshots. Load it before the program's own script.
'use strict';
(function () {
  const page = document.body.dataset;
  const program = page.program || 'calcscreen';
  const query = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const messages = document.getElementById('messages');
  const status = document.getElementById('status');

  // The 320 x 200 dots, converted through the palette, then drawn enlarged without smoothing.
  const dots = document.createElement('canvas');
  dots.width = 320;
  dots.height = 200;
  const dotsContext = dots.getContext('2d', { alpha: false });
  const image = dotsContext.createImageData(320, 200);
  const pixels = new Uint32Array(image.data.buffer); // RGBA bytes: 0xAABBGGRR on little-endian machines
  const lookup = new Uint32Array(256);

  // What the tests and the frame benchmark look at.
  const state = { reads: 0, waiting: false, ended: false, exitCode: null, frames: 0, scale: 0, left: 0, top: 0,
                  rows: 200 };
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

  // One frame: black around the picture, the dots at the largest whole number of device pixels that fits.
  function drawFrame() {
    frameQueued = false;
    const rows = aspect ? 240 : 200; // the 4:3 picture: 200 dot rows stretched over 240 rows of the scale
    let scale = fixedScale;
    if (scale === 0) scale = screen !== 0 ? Module._calcscreen_web_fitting_scale(deviceWidth, deviceHeight, rows) : 1;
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
    }
    state.frames++;
  }
  state.drawFrame = drawFrame;

  function queueFrame() {
    if (frameQueued) return;
    frameQueued = true;
    window.requestAnimationFrame(drawFrame);
  }

  // The canvas covers the page; its bitmap has one pixel per device pixel.
  function resize(width, height) {
    if (width === deviceWidth && height === deviceHeight) return;
    deviceWidth = canvas.width = width;
    deviceHeight = canvas.height = height;
    drawFrame(); // a new size clears the canvas: draw at once, not a frame later
  }
  // The exact device-pixel size where the browser gives one that agrees with CSS size times the pixel
  // ratio (emulated ratios are not always in it), otherwise that product rounded.
  let lastEntry = null;
  function measure() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.round(canvas.clientWidth * ratio);
    const height = Math.round(canvas.clientHeight * ratio);
    const exact = lastEntry && lastEntry.devicePixelContentBoxSize && lastEntry.devicePixelContentBoxSize[0];
    if (exact && Math.abs(exact.inlineSize - width) <= 1 && Math.abs(exact.blockSize - height) <= 1) {
      resize(exact.inlineSize, exact.blockSize);
    } else {
      resize(width, height);
    }
  }
  new ResizeObserver((entries) => {
    lastEntry = entries[entries.length - 1];
    measure();
  }).observe(canvas);
  // A change of the pixel ratio alone (another screen, zoom) need not resize the canvas's CSS box.
  function watchRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
      lastEntry = null;
      measure();
      watchRatio();
    }, { once: true });
  }
  watchRatio();
  window.addEventListener('resize', measure);

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch((error) => show('Fullscreen: ' + error.message));
  }

  function pad(value) { return String(value).padStart(2, '0'); }

  // The PNG that SaveScreenshot writes, offered as a download named like the desktop's screenshots.
  function screenshot() {
    if (screen === 0) return;
    const file = '/screenshot.png'; // where calcscreen_web_screenshot writes
    if (Module._calcscreen_web_screenshot() !== 0) {
      show('The screenshot could not be made.');
      return;
    }
    const data = Module.FS.readFile(file);
    Module.FS.unlink(file);
    const now = new Date();
    const name = program + '-' + now.getFullYear() + pad(now.getMonth() + 1) + pad(now.getDate()) + '-' +
                 pad(now.getHours()) + pad(now.getMinutes()) + pad(now.getSeconds()) + '.png';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], { type: 'image/png' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    status.textContent = 'Screenshot ' + name;
  }

  // The codes of the keys without a printable character, by the browser's key names, as the program gives
  // them when its console opens: a control key's code, or 0 and the scan code.
  let namedKeys = {};

  // The codes of one key press, or null for a key the program does not see.
  function keyCodes(event) {
    if (Object.prototype.hasOwnProperty.call(namedKeys, event.key)) return namedKeys[event.key];
    if (event.key.length !== 1) return null;
    const code = event.key.charCodeAt(0);
    if (event.ctrlKey && /^[a-z]$/i.test(event.key)) return [event.key.toUpperCase().charCodeAt(0) - 64];
    if (event.ctrlKey || event.metaKey || code > 255) return null;
    return [code];
  }

  function give(codes) {
    keys.push(...codes);
    if (wakeReader) {
      const wake = wakeReader;
      wakeReader = null;
      state.waiting = false;
      wake(keys.shift());
    }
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
    const codes = keyCodes(event);
    if (codes === null) return;
    event.preventDefault();
    if (!state.ended) give(codes);
  });
  // Some systems deliver PrintScreen on its release only.
  window.addEventListener('keyup', (event) => {
    if (event.key !== 'PrintScreen') return;
    event.preventDefault();
    if (!printScreenDown) screenshot();
    printScreenDown = false;
  });

  document.getElementById('fullscreen').addEventListener('click', () => { toggleFullscreen(); canvas.focus(); });
  document.getElementById('screenshot').addEventListener('click', () => { screenshot(); canvas.focus(); });
  document.addEventListener('fullscreenchange', () => canvas.focus());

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

  window.Module = {
    print: show,
    printErr: show,
    postRun: () => whenMainReturns((code) => exit(code)),
    onExit: (code) => {
      Object.assign(state, { ended: true, waiting: false, exitCode: code });
      drawFrame();
      status.textContent = program + ' has ended (exit code ' + code + ').';
      document.body.classList.add('ended');
    },
    onAbort: (reason) => {
      Object.assign(state, { ended: true, waiting: false, exitCode: -1 });
      status.textContent = program + ' stopped with an error: ' + reason;
      document.body.classList.add('ended');
    },
    calcscreen: {
      showsAsDrawn: true,
      aspect: query.get('aspect') === '1',
      open: (address, wantsAspect, scale, keyTable) => {
        screen = address;
        aspect = wantsAspect;
        fixedScale = scale;
        namedKeys = keyTable;
        status.textContent = program + ' is running.';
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

  canvas.focus();
  window.addEventListener('load', () => canvas.focus());
})();
