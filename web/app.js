// SPDX-FileCopyrightText: 2026 Orvenda
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's half of the browser backend (src/platform/web/form_window.cpp): the calculator's
// module calls `form` below to show its window in the page's elements, and every key, click,
// edit and focus change of the page's window goes back to it. The window's rules (the input
// check, the solve, where the focus goes) are all the module's. Beside the window: the precise
// root of the same input and the column of values, both from the module too.
"use strict";

(() => {
  // platform::ControlKind and platform::ButtonRole, in their order.
  const TEXT_BOX = 1;
  const BUTTON = 2;
  const SOLVED = 0;

  const controls = [];  // by control index: {name, kind, element, accessKey}
  const indexOf = new Map();  // element -> control index
  let core = null;
  let deliveryPosted = false;
  let copyEvent = null;  // the copy event a Ctrl+C at a button is answering
  let resultBox = -1;
  let inputBox = -1;
  // The selections the form made in its text boxes while the About box was open.
  const selected = new Map();

  const $ = (id) => document.getElementById(id);
  const shown = (text) => text.replace(/\r\n/g, "\n");

  // The page's state, for whoever watches it: ready once the window is up, settled when no
  // focus change waits for the form's handlers and no closed About box waits to give the focus
  // back (a dialog's close event comes after it has closed).
  let aboutShown = false;
  const page = {
    ready: false,
    settled: () => !deliveryPosted && !(aboutShown && !$("about").open),
  };
  window.inverseInvolute = page;

  // A caption with "&" before its access key: the key underlined, "&&" a plain "&".
  function showButtonCaption(control, caption) {
    const element = control.element;
    element.textContent = "";
    control.accessKey = null;
    for (let i = 0; i < caption.length; ++i) {
      if (caption[i] === "&" && i + 1 < caption.length) {
        ++i;
        if (caption[i] !== "&") {
          const key = document.createElement("u");
          key.textContent = caption[i];
          element.append(key);
          control.accessKey = caption[i].toLowerCase();
          continue;
        }
      }
      element.append(caption[i]);
    }
    element.normalize();
  }

  // UTF-8 text in the module's memory, for one call.
  function withText(text, use) {
    const size = core.lengthBytesUTF8(text) + 1;
    const pointer = core._malloc(size);
    try {
      core.stringToUTF8(text, pointer, size);
      return use(pointer, size - 1);
    } finally {
      core._free(pointer);
    }
  }

  function preciseText(text) {
    const status = core._malloc(4);
    try {
      const answer = withText(text, (pointer, length) =>
        core.UTF8ToString(core._web_precise_text(pointer, length, status)));
      return core.getValue(status, "i32") === SOLVED ? answer : "";
    } finally {
      core._free(status);
    }
  }

  // The precise root beside the window's answer: for the input the result box answers.
  function showPrecise() {
    const answered = controls[resultBox].element.value !== "";
    $("precise").value = answered ? preciseText(controls[inputBox].element.value) : "";
  }

  const WARNING_GLOSSES = [
    "Please enter a valid number!",
    "Out of the inverse involute function's range! The value must lie between 0.00000001 and 572956.22!",
    "Out of the inverse involute function's range! The value must be greater than 0!",
  ];

  function showWarning(text) {
    const region = $("warning");
    region.textContent = shown(text);
    const which = WARNING_GLOSSES.findIndex(
      (_, i) => core.UTF8ToString(core._web_warning(i)) === text);
    if (which >= 0) {
      const gloss = document.createElement("span");
      gloss.className = "gloss";
      gloss.lang = "en";
      gloss.textContent = WARNING_GLOSSES[which];
      region.append(gloss);
    }
  }

  function clearWarning() {
    $("warning").textContent = "";
  }

  // What the module calls (Module.form).
  const form = {
    setCaption(caption) {
      document.title = caption;
    },
    addControl(index, name, kind, role, readOnly, result, labelledBy, toolTip) {
      // The window's Exit has no element: a page is closed by its browser.
      const element = $(name);
      controls[index] = {name, kind, element, accessKey: null};
      if (!element) {
        return;
      }
      indexOf.set(element, index);
      if (toolTip) {
        element.title = toolTip;
      }
      if (labelledBy >= 0 && controls[labelledBy].element) {
        element.setAttribute("aria-labelledby", controls[labelledBy].name);
      }
      if (kind === TEXT_BOX) {
        element.readOnly = readOnly;
        if (result) {
          resultBox = index;
        } else if (inputBox < 0) {
          inputBox = index;
        }
        element.addEventListener("input", () => {
          clearWarning();
          core._web_form_text_changed(index);
        });
      } else if (kind === BUTTON) {
        element.addEventListener("click", () => core._web_form_button_clicked(index));
      }
    },
    boxText(index) {
      const element = controls[index].element;
      return element ? element.value : "";
    },
    setBoxText(index, text) {
      const element = controls[index].element;
      if (element) {
        element.value = text;
      }
      if (index === resultBox) {
        showPrecise();
      }
    },
    select(index, start, length) {
      const element = controls[index].element;
      if (element) {
        element.setSelectionRange(start, start + length);
        selected.set(element, [start, start + length]);
      }
    },
    showCaption(index, caption) {
      const control = controls[index];
      if (!control.element) {
        return;
      }
      if (control.kind === BUTTON) {
        showButtonCaption(control, caption);
      } else {
        control.element.textContent = shown(caption);
      }
    },
    focus(index) {
      const element = controls[index].element;
      if (element) {
        element.focus();
      }
    },
    // The focus changes reach the form's handlers once the current event has returned.
    postDelivery() {
      deliveryPosted = true;
      setTimeout(() => {
        deliveryPosted = false;
        core._web_form_delivery_due();
      }, 0);
    },
    message(text, information, title) {
      if (!information) {
        showWarning(text);
        return;
      }
      $("about-title").textContent = title;
      $("about-text").textContent = shown(text);
      const dialog = $("about");
      const back = document.activeElement;
      // The box gone, the focus goes back where it was, with the selection the form's handlers
      // made meanwhile (a browser may move the caret as it gives the focus back).
      selected.clear();
      dialog.addEventListener("close", () => {
        if (back && back.isConnected) {
          back.focus();
          const selection = selected.get(back);
          if (selection) {
            back.setSelectionRange(...selection);
          }
        }
        aboutShown = false;
      }, {once: true});
      aboutShown = true;
      dialog.showModal();
    },
    putOnClipboard(text) {
      if (copyEvent) {
        copyEvent.clipboardData.setData("text/plain", text);
      }
    },
    close() {},
  };

  function bindKeys() {
    const section = $("FormInv");
    section.addEventListener("keydown", (event) => {
      if (!indexOf.has(event.target) || event.isComposing) {
        return;
      }
      if (event.key === "Enter" && !event.altKey && !event.ctrlKey && !event.metaKey) {
        event.preventDefault();
        core._web_form_enter();
        return;
      }
      // Alt and a button's access key.
      if (event.altKey && !event.ctrlKey && !event.metaKey && event.key.length === 1) {
        const key = event.key.toLowerCase();
        const button = controls.findIndex((c) => c && c.element && c.accessKey === key);
        if (button >= 0) {
          event.preventDefault();
          core._web_form_access_key(button);
        }
      }
    });
    // The page's focus is the form's when it lands on one of the form's controls; elsewhere in
    // the page is as another window, which the form's handlers do not see.
    document.addEventListener("focusin", (event) => {
      const index = indexOf.get(event.target);
      if (index !== undefined) {
        core._web_form_focus_in(index);
      }
    });
    // Ctrl+C at a button copies the result, as the window does.
    document.addEventListener("copy", (event) => {
      const index = indexOf.get(document.activeElement);
      if (index === undefined || controls[index].kind !== BUTTON) {
        return;
      }
      copyEvent = event;
      try {
        if (core._web_form_copy_key(index)) {
          event.preventDefault();
        }
      } finally {
        copyEvent = null;
      }
    });
  }

  function bindGlossSwitch() {
    const button = $("gloss-switch");
    const set = (on) => {
      document.body.classList.toggle("glossed", on);
      button.setAttribute("aria-pressed", on ? "true" : "false");
      try {
        localStorage.setItem("inverse-involute-gloss", on ? "1" : "0");
      } catch (e) {
        // A page from disk may have no storage; the switch still works.
      }
    };
    let stored = null;
    try {
      stored = localStorage.getItem("inverse-involute-gloss");
    } catch (e) {
      stored = null;
    }
    set(stored === "1");
    button.addEventListener("click", () => set(!document.body.classList.contains("glossed")));
  }

  function bindColumn() {
    const output = $("column-out");
    const status = $("column-status");
    $("column-solve").addEventListener("click", () => {
      const started = performance.now();
      const values = $("column-in").value;
      const solvedAll = withText(values, (pointer, length) =>
        core._web_solve_column(pointer, length, $("column-precise").checked ? 1 : 0));
      const answers = core.UTF8ToString(core._web_column_out());
      const notes = core.UTF8ToString(core._web_column_notes());
      // One line a value; the last line's end is the text box's own.
      output.value = answers.endsWith("\n") ? answers.slice(0, -1) : answers;
      const list = $("column-notes");
      list.textContent = "";
      const lines = notes === "" ? [] : notes.replace(/\n$/, "").split("\n");
      for (const line of lines) {
        const item = document.createElement("li");
        item.textContent = line;
        list.append(item);
      }
      const count = answers === "" ? 0 : answers.split("\n").length - 1;
      status.textContent = solvedAll ? `${count} 个值` : `${count} 个值,${lines.length} 个未计算`;
      // How long the column took, from the click to its answers shown.
      page.columnMilliseconds = performance.now() - started;
      page.columnDone = (page.columnDone || 0) + 1;
    });
    $("column-copy").addEventListener("click", () => {
      const button = $("column-copy");
      output.focus();
      output.select();
      const copied = document.execCommand("copy");
      button.focus();
      status.textContent = copied ? "已复制" : "请选中后复制";
    });
  }

  function start() {
    bindGlossSwitch();
    window.InverseInvoluteCore({form}).then((module) => {
      core = module;
      bindKeys();
      bindColumn();
      core._web_start();
      performance.mark("inverse-involute-ready");
      page.ready = true;
      document.documentElement.dataset.ready = "true";
    });
    if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
      navigator.serviceWorker.register("sw.js");
    }
  }

  start();
})();
