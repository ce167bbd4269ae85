// calcscreen programs under node: keys from standard input, one byte each, a line feed counting as Enter;
// the end of input ends the run. Linked in before the program's own code.
// A program suspended for keys returns from main later, through Asyncify, where the runtime does not see
// it: pass that return value on to exit, as a main that never waited has it passed.
Module.postRun = function () {
  if (typeof Asyncify === 'undefined' || !Asyncify.currData) return;
  Asyncify.whenDone().then((code) => exit(typeof code === 'number' ? code : 0), () => {});
};

Module.calcscreen = (function () {
  const keys = [];
  let ended = false;
  let wake = null;
  let listening = false;

  function settle() {
    if (wake === null) return;
    if (keys.length > 0) {
      const resolve = wake;
      wake = null;
      resolve(keys.shift());
    } else if (ended) {
      const resolve = wake;
      wake = null;
      resolve(-1);
    }
  }

  function listen() {
    if (listening) return;
    listening = true;
    process.stdin.on('data', (chunk) => {
      for (const byte of chunk) keys.push(byte === 10 ? 13 : byte);
      settle();
    });
    process.stdin.on('end', () => { ended = true; settle(); });
    process.stdin.on('error', () => { ended = true; settle(); });
  }

  return {
    showsAsDrawn: false,
    open: listen,
    drawn: () => {},
    reading: () => {},
    showNow: () => {},
    nextKey: () => new Promise((resolve) => { wake = resolve; listen(); settle(); }),
  };
})();
