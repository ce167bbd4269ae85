// The on-screen keypad of a calcscreen page, for touch and the mouse: the keys the programs read, as a
// compact keyboard. Each key is a <button> named by the browser's name for the key (KeyboardEvent.key), so
// that a tap gives the program what the same key on a keyboard gives; its codes, which the program tells
// the page, are in its data-key ("13", or "0,75" for a key sent as 0 and its scan code). Load it before
// calcscreen-web.js.
'use strict';
window.calcscreenKeypad = (function () {
  const rows = [
    ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10'],
    ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Backspace'],
    ['q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p'],
    ['a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l', 'Enter'],
    ['Shift', 'z', 'x', 'c', 'v', 'b', 'n', 'm', '+', '-'],
    ['Escape', ' ', '.', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight'],
  ];
  const labels = { Backspace: '⌫', Escape: 'Esc', Shift: '⇧', ' ': 'Space', ArrowLeft: '←', ArrowUp: '↑',
                   ArrowDown: '↓', ArrowRight: '→' };
  const spoken = { Backspace: 'Backspace', Shift: 'Shift', ArrowLeft: 'Left', ArrowUp: 'Up', ArrowDown: 'Down',
                   ArrowRight: 'Right' };

  // Builds the keys into box. codesOf(name) gives a key's codes (null before the program has said them);
  // press(codes) hands them to the program.
  function build(box, codesOf, press) {
    let shifted = false;
    const letters = [];
    const buttons = [];

    function nameOf(button) {
      const name = button.dataset.name;
      return shifted && /^[a-z]$/.test(name) ? name.toUpperCase() : name;
    }
    function label(button) {
      const name = nameOf(button);
      button.textContent = labels[name] || name;
      const codes = codesOf(name);
      if (codes) button.dataset.key = codes.join(',');
      else delete button.dataset.key;
    }
    function shift(on) {
      shifted = on;
      box.querySelector('[data-name="Shift"]').setAttribute('aria-pressed', String(on));
      letters.forEach(label);
    }

    for (const row of rows) {
      const line = document.createElement('div');
      line.className = 'keys';
      for (const name of row) {
        const button = document.createElement('button');
        button.type = 'button';
        button.tabIndex = -1; // the keyboard stays with the picture
        button.dataset.name = name;
        if (spoken[name]) button.setAttribute('aria-label', spoken[name]);
        if (/^[a-z]$/.test(name)) letters.push(button);
        if (name !== 'Shift') buttons.push(button);
        line.appendChild(button);
      }
      box.appendChild(line);
    }
    box.querySelectorAll('button').forEach(label);
    shift(false);

    function give(button) {
      if (!button.dataset.key) return;
      press(button.dataset.key.split(',').map(Number));
      if (shifted && letters.includes(button)) shift(false);
    }

    // A key is given as it is pressed; held, the arrows and the deleting keys repeat, as a calculator's do:
    // after a pause, then at a steady pace, until the finger or the button lifts.
    const repeating = /^(ArrowLeft|ArrowRight|ArrowUp|ArrowDown|Backspace|Delete)$/;
    const firstRepeat = 400;
    const repeatEvery = 80;
    let timer = null;
    function stopRepeat() {
      clearTimeout(timer);
      clearInterval(timer);
      timer = null;
    }
    box.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'mouse') event.preventDefault(); // the focus stays with the picture
      const button = event.target.closest('button');
      if (!button || event.button !== 0 || button.dataset.name === 'Shift') return;
      stopRepeat();
      give(button);
      if (!repeating.test(button.dataset.name)) return;
      timer = setTimeout(() => {
        timer = setInterval(() => give(button), repeatEvery);
      }, firstRepeat);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerout']) box.addEventListener(end, stopRepeat);
    // The click that follows a press has given its key already; a click of no pointer (an assistive
    // technology's) gives it now. Shift changes on its click.
    box.addEventListener('click', (event) => {
      const button = event.target.closest('button');
      if (!button) return;
      if (button.dataset.name === 'Shift') shift(!shifted);
      else if (event.detail === 0) give(button);
    });

    // The codes arrive when the program opens its console.
    return { update: () => buttons.forEach(label) };
  }

  return { build };
})();
