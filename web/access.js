// The page's keyboard, word-list import and accessible layer: keys and typed text go to
// the game as on the desktop; a word list file is picked or dropped on the page; and a
// layer of real HTML elements over the canvas mirrors what the game describes (buttons,
// switches, lists, the current dialog), with a live region for what it announces.
'use strict';
(function () {
  // Texts the page itself shows, from the game's message catalog (in the player's language).
  function text(key) { return Module.ccall('ws_text', 'string', ['string'], [key]); }
  // ui::Key, in its order.
  const KEYS = { ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, Enter: 4, ' ': 5, Tab: 6, Escape: 8 };
  const SHIFT_TAB = 7;
  const ROLES = { button: 'button', switch: 'switch', combobox: 'combobox' };

  let Module = null;
  let layer = null;
  let live = null;
  let picker = null;
  let pickButton = null;
  let elements = [];
  let foundLabel = '{word}, found';
  let gridRole = 'letter grid';

  const ZOOM = { '+': 1, '=': 1, '-': -1, '0': 0 };

  function sendKey(e) {
    // Ctrl +, - and 0 zoom a big board; elsewhere they are the page's own zoom.
    if ((e.ctrlKey || e.metaKey) && !e.altKey && ZOOM[e.key] !== undefined) return Module._ws_zoom_key(ZOOM[e.key]) === 1;
    if (e.ctrlKey || e.metaKey || e.altKey) return false;
    if (e.key === 'Backspace') {
      Module.ccall('ws_type', null, ['string'], ['\b']);
      return true;
    }
    let key = KEYS[e.key];
    if (e.key === 'Tab' && e.shiftKey) key = SHIFT_TAB;
    if (key !== undefined) {
      // Held arrows repeat; every other key acts once per press.
      if (!e.repeat || key <= 3) Module._ws_key(key);
      // A space types nothing of its own (codes have none); Enter is the popup's OK.
      return true;
    }
    if (e.key.length === 1) {
      Module.ccall('ws_type', null, ['string'], [e.key]);
      return true;
    }
    return false;
  }

  // A file of the player's: written to the in-memory file system and imported there
  // (read with the same size check as on the desktop), then removed.
  function importFile(file) {
    if (!file) return;
    const name = (file.name || 'list.txt').replace(/[^\p{L}\p{N} ._()-]/gu, '_').slice(0, 80) || 'list.txt';
    const path = '/tmp/' + name;
    const done = function (bytes) {
      try {
        FS.writeFile(path, bytes);
        Module.ccall('ws_import', null, ['string'], [path]);
      } finally {
        try { FS.unlink(path); } catch (e) {}
      }
    };
    // Far too large to be a word list: not read whole; the game says why.
    if (file.size > 4 * 1024 * 1024) done(new Uint8Array(1024 * 1024 + 1));
    else file.arrayBuffer().then(function (b) { done(new Uint8Array(b)); });
  }

  function buildPicker() {
    picker = document.createElement('input');
    picker.type = 'file';
    picker.accept = '.txt,text/plain';
    picker.hidden = true;
    picker.addEventListener('change', function () {
      importFile(picker.files && picker.files[0]);
      picker.value = '';
    });
    document.body.appendChild(picker);
    // Shown where the own lists are, the category screen.
    pickButton = document.createElement('button');
    pickButton.id = 'addlist';
    pickButton.type = 'button';
    pickButton.hidden = true;
    pickButton.addEventListener('click', function () { picker.click(); });
    document.body.appendChild(pickButton);

    const over = function (e) {
      if (!e.dataTransfer || Array.from(e.dataTransfer.types || []).indexOf('Files') < 0) return;
      e.preventDefault();
      document.body.classList.add('dropping');
    };
    window.addEventListener('dragenter', over);
    window.addEventListener('dragover', over);
    window.addEventListener('dragleave', function (e) {
      if (!e.relatedTarget) document.body.classList.remove('dropping');
    });
    window.addEventListener('drop', function (e) {
      document.body.classList.remove('dropping');
      if (!e.dataTransfer || !e.dataTransfer.files || !e.dataTransfer.files.length) return;
      e.preventDefault();
      importFile(e.dataTransfer.files[0]);
    });
    retext();
  }

  // The page's own words, in the game's language (again after the player changes it).
  function retext() {
    foundLabel = text('a11y.foundItem');
    gridRole = text('a11y.gridRole');
    document.title = text('app.name');
    document.documentElement.lang = Module.ccall('ws_language', 'string', [], []);
    pickButton.textContent = '+ ' + text('web.addList');
    pickButton.title = text('web.addListHint');
    pickButton.setAttribute('aria-label', text('web.addListHint'));
    document.body.setAttribute('data-drop-hint', text('web.dropHere'));
  }

  // A press on an element of the layer (a screen reader's double tap, a switch control)
  // is a tap at the middle of what it mirrors.
  function press(item) {
    const x = item.rect[0] + item.rect[2] / 2, y = item.rect[1] + item.rect[3] / 2;
    Module._ws_pointer(0, x, y);
    Module._ws_pointer(2, x, y);
  }

  function elementFor(item) {
    let el;
    if (ROLES[item.role]) {
      el = document.createElement('button');
      el.type = 'button';
      if (item.role !== 'button') el.setAttribute('role', item.role);
      if (item.role === 'switch') el.setAttribute('aria-checked', item.checked ? 'true' : 'false');
      el.tabIndex = -1;
      el.addEventListener('click', function (e) {
        // Enter and Space reach the game as keys; a click without a key is a press.
        if (e.detail === 0 && lastKeyAt > performance.now() - 100) return;
        press(el.item);
      });
    } else if (item.role === 'list') {
      el = document.createElement('ul');
    } else if (item.role === 'listitem') {
      el = document.createElement('li');
    } else if (item.role === 'dialog') {
      el = document.createElement('div');
      el.setAttribute('role', 'dialog');
      el.setAttribute('aria-modal', 'true');
    } else if (item.role === 'grid') {
      el = document.createElement('div');
      el.setAttribute('role', 'application');
      el.setAttribute('aria-roledescription', gridRole);
    } else {
      el = document.createElement('p');
    }
    return el;
  }

  function place(el, item, parent) {
    const [x, y, w, h] = item.rect;
    const px = parent ? parent.item.rect : [0, 0];
    el.style.left = (x - px[0]) + 'px';
    el.style.top = (y - px[1]) + 'px';
    el.style.width = Math.max(1, w) + 'px';
    el.style.height = Math.max(1, h) + 'px';
  }

  function label(el, item) {
    const shown = item.role === 'listitem' && item.checked ? foundLabel.replace('{word}', item.label) : item.label;
    if (item.role === 'grid') {
      el.setAttribute('aria-label', item.label);
      el.textContent = item.value || '';
    } else if (item.role === 'list' || item.role === 'dialog') {
      if (item.label) el.setAttribute('aria-label', item.label);
      else el.removeAttribute('aria-label');
    } else if (el.textContent !== shown) {
      el.textContent = shown;
    }
    if (item.role === 'switch') el.setAttribute('aria-checked', item.checked ? 'true' : 'false');
  }

  let lastKeyAt = 0;
  let lastScreen = '';

  // The game's description of the view: the layer is made again where its shape changed,
  // else only its places, labels and states follow.
  function update(message) {
    const m = JSON.parse(message);
    const items = m.items;
    const same = elements.length === items.length &&
      items.every(function (it, i) { return elements[i].item.role === it.role && elements[i].item.parent === it.parent; });
    if (!same) {
      const hadFocus = layer.contains(document.activeElement);
      layer.textContent = '';
      elements = items.map(function (it) {
        const el = elementFor(it);
        el.item = it;
        return el;
      });
      items.forEach(function (it, i) {
        (it.parent >= 0 ? elements[it.parent] : layer).appendChild(elements[i]);
      });
      if (hadFocus) Module.canvas.focus({ preventScroll: true });
    }
    items.forEach(function (it, i) {
      const el = elements[i];
      el.item = it;
      place(el, it, it.parent >= 0 ? elements[it.parent] : null);
      label(el, it);
      if (it.focused && document.activeElement !== el) el.focus({ preventScroll: true });
    });
    for (const text of m.said) say(text);
    if (m.screen !== lastScreen) {
      // A change of language rebuilds the game, which shows the title again.
      if (m.screen === 'title') retext();
      lastScreen = m.screen;
      pickButton.hidden = m.screen !== 'modedetail';
    }
  }

  // Announced text: the region is emptied and filled again so the same words are said twice.
  function say(text) {
    live.textContent = '';
    setTimeout(function () { live.textContent = text; }, 30);
    say.log.push(text);
  }
  say.log = [];

  window.wordsearchAccess = {
    start: function (module) {
      Module = module;
      layer = document.createElement('div');
      layer.id = 'access';
      document.body.appendChild(layer);
      live = document.createElement('div');
      live.id = 'announce';
      live.setAttribute('aria-live', 'polite');
      live.setAttribute('role', 'status');
      document.body.appendChild(live);
      Module.canvas.setAttribute('aria-hidden', 'true');
      Module.canvas.removeAttribute('aria-label');
      buildPicker();
      window.addEventListener('keydown', function (e) {
        if (e.target === picker) return;
        if (e.target === pickButton && (e.key === 'Enter' || e.key === ' ')) return;
        if (sendKey(e)) {
          lastKeyAt = performance.now();
          e.preventDefault();
        }
      });
      // The comfort settings that follow the system follow the browser's.
      const dark = window.matchMedia('(prefers-color-scheme: dark)');
      const still = window.matchMedia('(prefers-reduced-motion: reduce)');
      const tell = function () { Module._ws_system_preferences(dark.matches ? 1 : 0, still.matches ? 1 : 0); };
      dark.addEventListener('change', tell);
      still.addEventListener('change', tell);
      tell();
      Module.canvas.focus({ preventScroll: true });
    },
    update: update,
    // What was announced, for the tests.
    said: function () { return say.log.slice(); },
    layer: function () { return layer; },
  };
})();
