// replay-keys.mjs - the browser key (playwright's name) for each key name an
// input script uses.
export const KEYS = { enter: 'Enter', esc: 'Escape', backspace: 'Backspace', tab: 'Tab', 'shift-tab': 'Shift+Tab',
  up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight', pgup: 'PageUp', pgdn: 'PageDown',
  home: 'Home', end: 'End', insert: 'Insert', delete: 'Delete', 'alt-f4': 'Alt+F4' };
for (let i = 1; i <= 10; i++) KEYS['f' + i] = 'F' + i;
