// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the web back-end: the elements the toolkit's controls stand for,
// pictures as canvases, menus, boxes and the help window. Every handle is a number into
// XQ.objs. What the person does is queued (XQ.events) and taken by the program's own
// loop, which polls it between its turns: the program never runs inside a DOM handler,
// because it may be suspended in a nested loop there (Asyncify) and must not be entered
// twice.
"use strict";

const XQ = {
  objs: [null],
  events: [],
  art: {}, // name -> loaded Image, filled by the page before the program starts
  capture: null, // the element holding the pointer while a button is held
  boxes: [], // open message boxes, the last on top
  fileChosen: null,

  add(object) {
    this.objs.push(object);
    return this.objs.length - 1;
  },
  get(id) {
    return this.objs[id];
  },
  free(id) {
    const object = this.objs[id];
    if (object && object.remove) object.remove();
    this.objs[id] = null;
  },
  push(...event) {
    this.events.push(event);
  },
  screenScale() {
    return (window.devicePixelRatio || 1) >= 1.5 ? 2 : 1;
  },

  // Pictures: canvases of their device pixels. The program reads their pixels back (the
  // masks, the pieces' shapes), so their contexts are made for reading from the start; a
  // canvas's first getContext fixes that for good.
  pictureCanvas(width, height) {
    const canvas = document.createElement("canvas");
    canvas.width = Math.max(0, width);
    canvas.height = Math.max(0, height);
    canvas.getContext("2d", { willReadFrequently: true });
    return canvas;
  },
  newPicture(width, height) {
    return this.add(this.pictureCanvas(width, height));
  },
  copyPicture(id) {
    const from = this.get(id);
    const copy = this.newPicture(from.width, from.height);
    if (from.width > 0 && from.height > 0) this.get(copy).getContext("2d").drawImage(from, 0, 0);
    return copy;
  },
  // The art picture by its name, and its pixel size; 0 when there is none.
  artPicture(name) {
    const image = this.art[name];
    if (!image) return 0;
    const id = this.newPicture(image.naturalWidth, image.naturalHeight);
    this.get(id).getContext("2d").drawImage(image, 0, 0);
    return id;
  },
  // Scales picture `id` to width × height device pixels, in place.
  resizePicture(id, width, height) {
    const from = this.get(id);
    const to = this.pictureCanvas(width, height);
    const context = to.getContext("2d");
    context.imageSmoothingQuality = "high";
    if (from.width > 0 && from.height > 0) context.drawImage(from, 0, 0, width, height);
    this.objs[id] = to;
  },
  // Painting on a surface (a picture's or a paint box's canvas) in logical pixels.
  context(id, scale, clip) {
    const context = (this.canvasOf(id) || this.get(id)).getContext("2d");
    context.setTransform(scale, 0, 0, scale, 0, 0);
    if (clip) {
      context.save();
      context.beginPath();
      context.rect(clip[0], clip[1], clip[2], clip[3]);
      context.clip();
    }
    return context;
  },

  // Controls. Every control is an absolutely placed element in its parent's client.
  create(kind, parent) {
    let element;
    switch (kind) {
      case "image":
      case "paint":
      case "painted":
        element = document.createElement("canvas");
        break;
      case "panel":
        // The frame is painted on a canvas under the children.
        element = document.createElement("div");
        element.xqCanvas = element.appendChild(document.createElement("canvas"));
        element.xqCanvas.className = "xq-frame";
        break;
      case "button":
        element = document.createElement("button");
        element.type = "button";
        break;
      case "memo":
        element = document.createElement("textarea");
        element.spellcheck = false;
        break;
      case "radio": {
        element = document.createElement("label");
        const input = document.createElement("input");
        input.type = "radio";
        element.appendChild(input);
        element.appendChild(document.createElement("span"));
        break;
      }
      case "group":
        element = document.createElement("div");
        element.appendChild(document.createElement("span")).className = "xq-legend";
        break;
      default:
        element = document.createElement("div");
    }
    element.className = "xq-" + kind;
    const id = this.add(element);
    element.dataset.xq = id;
    this.wire(kind, element, id);
    if (parent) this.adopt(parent, id);
    return id;
  },
  // Puts control `id` into the client area of `parent`, above the controls there.
  adopt(parent, id) {
    const element = this.get(id);
    if (element.classList.contains("xq-radio")) element.firstChild.name = "xq-radio-" + parent;
    this.client(parent).appendChild(element);
  },
  // The canvas a control is drawn on: itself, or a panel's frame canvas.
  canvasOf(id) {
    const element = this.get(id);
    return element.tagName === "CANVAS" ? element : element.xqCanvas;
  },
  client(id) {
    const element = this.get(id);
    return element ? element.xqClient || element : null;
  },
  wire(kind, element, id) {
    if (kind === "image" || kind === "painted") this.wirePointer(element, id);
    if (kind === "painted") {
      element.addEventListener("pointerenter", () => this.push("enter", id));
      element.addEventListener("pointerleave", () => this.push("leave", id));
    }
    if (kind === "button") {
      element.addEventListener("click", (event) => {
        event.preventDefault();
        this.push("click", id);
      });
    }
    if (kind === "memo") {
      element.addEventListener("input", () => this.push("text", id));
    }
    if (kind === "radio") {
      element.firstChild.addEventListener("change", () => this.push("radio", id));
    }
  },
  // Pointer events, so that a finger acts as the mouse: a press captures the pointer
  // until it is released (the moves keep coming to the pressed control); a click is a
  // press and a release over the same control.
  wirePointer(element, id) {
    const at = (event) => {
      const rect = element.getBoundingClientRect();
      const sx = rect.width > 0 ? element.offsetWidth / rect.width : 1;
      const sy = rect.height > 0 ? element.offsetHeight / rect.height : 1;
      return [Math.floor((event.clientX - rect.left) * sx), Math.floor((event.clientY - rect.top) * sy)];
    };
    const buttonOf = (event) => (event.button === 2 ? 1 : event.button === 1 ? 2 : 0);
    element.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      if (this.capture !== null) return;
      this.capture = event.pointerId;
      try {
        element.setPointerCapture(event.pointerId);
      } catch (e) {
        // a synthetic pointer may not be capturable; the release still ends the press
      }
      this.push("down", id, buttonOf(event), ...at(event));
    });
    element.addEventListener("pointermove", (event) => {
      this.push("move", id, 0, ...at(event));
    });
    const release = (event) => {
      if (this.capture !== event.pointerId) return;
      this.capture = null;
      const [x, y] = at(event);
      const inside = x >= 0 && y >= 0 && x < element.offsetWidth && y < element.offsetHeight;
      this.push("up", id, buttonOf(event), x, y, inside && event.type === "pointerup" ? 1 : 0);
    };
    element.addEventListener("pointerup", release);
    element.addEventListener("pointercancel", release);
    element.addEventListener("contextmenu", (event) => event.preventDefault());
  },
  setBounds(id, left, top, width, height) {
    const style = this.get(id).style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
  },
  setVisible(id, visible) {
    this.get(id).style.visibility = visible ? "" : "hidden";
  },
  bringToFront(id) {
    const element = this.get(id);
    if (element.parentNode) element.parentNode.appendChild(element);
  },
  stackUnder(id, sibling) {
    const element = this.get(id);
    const other = this.get(sibling);
    if (other && other.parentNode === element.parentNode) element.parentNode.insertBefore(element, other);
  },
  setText(id, text) {
    const element = this.get(id);
    if (element.tagName === "LABEL") element.lastChild.textContent = text;
    else if (element.classList.contains("xq-group")) element.firstChild.textContent = text;
    else element.textContent = text;
  },
  setFont(id, family, height, bold) {
    const style = this.get(id).style;
    style.fontFamily = family;
    style.fontSize = height + "px";
    style.fontWeight = bold ? "bold" : "normal";
  },
  // A canvas control's backing store: width × height logical pixels at scale.
  sizeCanvas(id, width, height, scale) {
    const canvas = this.canvasOf(id);
    if (canvas.width !== width * scale) canvas.width = width * scale;
    if (canvas.height !== height * scale) canvas.height = height * scale;
  },
  showPicture(id, picture, opaque, scale) {
    const canvas = this.get(id);
    const context = canvas.getContext("2d");
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    if (opaque) {
      context.fillStyle = "#fff";
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    const from = picture ? this.get(picture) : null;
    if (!from || from.width === 0 || from.height === 0) return;
    // The picture's pixels at its logical size (its scale may differ from the screen's).
    const pictureScale = from.xqScale || 1;
    context.imageSmoothingEnabled = pictureScale !== scale;
    context.drawImage(from, 0, 0, (from.width / pictureScale) * scale, (from.height / pictureScale) * scale);
  },
  clearCanvas(id, rect) {
    const canvas = this.canvasOf(id);
    const context = canvas.getContext("2d");
    context.setTransform(1, 0, 0, 1, 0, 0);
    if (rect) context.clearRect(rect[0], rect[1], rect[2], rect[3]);
    else context.clearRect(0, 0, canvas.width, canvas.height);
  },
  memoLines(id) {
    return this.get(id).value.split("\n");
  },
  setMemo(id, text) {
    const memo = this.get(id);
    memo.value = text;
    memo.scrollTop = memo.scrollHeight;
  },
  radioChecked(id) {
    return this.get(id).firstChild.checked;
  },
  setRadioChecked(id, checked) {
    this.get(id).firstChild.checked = checked;
  },

  // Forms: the main one fills the page's window; a dialog lies over it, modal.
  newForm(dialog) {
    const frame = document.createElement("div");
    const id = this.add(frame);
    const client = document.createElement("div");
    client.className = "xq-client";
    frame.xqClient = client;
    if (dialog) {
      frame.className = "xq-backdrop";
      frame.style.display = "none";
      const window_ = frame.appendChild(document.createElement("div"));
      window_.className = "xq-window";
      const bar = window_.appendChild(document.createElement("div"));
      bar.className = "xq-titlebar";
      bar.appendChild(document.createElement("span")).className = "xq-caption";
      const close = bar.appendChild(document.createElement("button"));
      close.className = "xq-closebox";
      close.type = "button";
      close.setAttribute("aria-label", "关闭");
      close.textContent = "×";
      close.addEventListener("click", () => this.push("closebox", id));
      window_.appendChild(client);
      frame.xqCaption = bar.firstChild;
    } else {
      frame.className = "xq-main";
      frame.style.display = "none";
      frame.appendChild(document.createElement("div")).className = "xq-menubar";
      client.id = "xqboard";
      frame.appendChild(client);
    }
    document.getElementById("xqapp").appendChild(frame);
    return id;
  },
  setCaption(id, text) {
    const frame = this.get(id);
    if (frame.xqCaption) frame.xqCaption.textContent = text;
    else document.title = text;
  },
  setClientSize(id, width, height) {
    const client = this.client(id);
    client.style.width = width + "px";
    client.style.height = height + "px";
    if (id === this.mainForm) this.fit();
  },
  showForm(id, shown) {
    const frame = this.get(id);
    frame.style.display = shown ? "" : "none";
    if (shown && frame.className === "xq-backdrop") {
      const button = frame.querySelector("button.xq-default") || frame.querySelector(".xq-client button");
      if (button) button.focus();
    }
  },
  setIcon(id, picture) {
    const link = document.querySelector("link[rel=icon]") || document.head.appendChild(document.createElement("link"));
    link.rel = "icon";
    link.href = this.get(picture).toDataURL("image/png");
  },
  // The main window at its natural size, centred, or scaled down to fit the screen.
  fit() {
    const app = document.getElementById("xqapp");
    const main = this.get(this.mainForm);
    if (!main) return;
    app.style.transform = "";
    const width = main.offsetWidth, height = main.offsetHeight;
    if (width === 0) return;
    const scale = Math.min(1, window.innerWidth / width, window.innerHeight / height);
    app.style.width = width + "px";
    app.style.height = height + "px";
    app.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    app.style.left = Math.max(0, (window.innerWidth - width * scale) / 2) + "px";
    app.style.top = Math.max(0, (window.innerHeight - height * scale) / 2) + "px";
  },

  // Menus: the bar's titles and the items of their menus are elements whose own text
  // is their caption; a check mark is drawn beside it by the style sheet.
  newMenuItem() {
    const element = document.createElement("div");
    element.className = "xq-item";
    const id = this.add(element);
    element.addEventListener("click", (event) => {
      event.stopPropagation();
      if (element.classList.contains("xq-title")) {
        this.toggleMenu(element);
        return;
      }
      if (element.classList.contains("xq-separator")) return;
      this.closeMenus();
      this.push("menu", id);
    });
    element.addEventListener("pointerenter", () => {
      if (element.classList.contains("xq-title") && document.querySelector(".xq-title.xq-open")) this.openMenu(element);
    });
    return id;
  },
  setMenuCaption(id, text) {
    const element = this.get(id);
    element.classList.toggle("xq-separator", text === "-");
    element.firstChild && element.firstChild.nodeType === Node.TEXT_NODE
      ? (element.firstChild.textContent = text === "-" ? "" : text)
      : element.insertBefore(document.createTextNode(text === "-" ? "" : text), element.firstChild);
  },
  setMenuChecked(id, checked) {
    this.get(id).classList.toggle("xq-checked", checked);
  },
  newMenuBar() {
    const bar = document.createElement("div");
    bar.className = "xq-menuitems";
    return this.add(bar);
  },
  menuAdd(parent, child, toBar) {
    const item = this.get(child);
    const owner = this.get(parent);
    if (toBar) {
      item.classList.add("xq-title");
      owner.appendChild(item);
      return;
    }
    let menu = owner.xqMenu;
    if (!menu) {
      menu = owner.xqMenu = document.createElement("div");
      menu.className = "xq-menu";
      owner.appendChild(menu);
    }
    menu.appendChild(item);
  },
  setMenuBar(form, bar) {
    const place = this.get(form).querySelector(".xq-menubar");
    if (place) place.replaceChildren(this.get(bar));
  },
  openMenu(title) {
    this.closeMenus();
    title.classList.add("xq-open");
  },
  toggleMenu(title) {
    if (title.classList.contains("xq-open")) this.closeMenus();
    else this.openMenu(title);
  },
  closeMenus() {
    for (const open of document.querySelectorAll(".xq-title.xq-open")) open.classList.remove("xq-open");
  },

  // Message boxes: dialogs of the page over the main window, modal.
  openBox(caption, text, buttons, error) {
    const backdrop = document.createElement("div");
    backdrop.className = "xq-backdrop xq-boxdrop";
    const box = backdrop.appendChild(document.createElement("div"));
    box.className = "xq-window xq-box";
    box.setAttribute("role", "dialog");
    const bar = box.appendChild(document.createElement("div"));
    bar.className = "xq-titlebar";
    bar.appendChild(document.createElement("span")).className = "xq-caption";
    bar.firstChild.textContent = caption;
    const body = box.appendChild(document.createElement("div"));
    body.className = "xq-boxtext" + (error ? " xq-error" : "");
    body.textContent = text;
    const row = box.appendChild(document.createElement("div"));
    row.className = "xq-buttons";
    const id = this.add(backdrop);
    backdrop.xqAnswer = null;
    buttons.forEach((caption_, index) => {
      const button = row.appendChild(document.createElement("button"));
      button.type = "button";
      button.textContent = caption_;
      if (index === 0) button.classList.add("xq-default");
      button.addEventListener("click", () => this.answerBox(id, index === 0 ? 1 : 0));
    });
    backdrop.xqKeys = (key) => {
      if (key === "Enter") this.answerBox(id, 1);
      if (key === "Escape") this.answerBox(id, buttons.length === 1 ? 1 : 0);
    };
    document.getElementById("xqapp").appendChild(backdrop);
    this.boxes.push(id);
    row.firstChild.focus();
    return id;
  },
  answerBox(id, yes) {
    const backdrop = this.get(id);
    if (!backdrop || backdrop.xqAnswer !== null) return;
    backdrop.xqAnswer = yes;
    backdrop.remove();
    this.boxes = this.boxes.filter((open) => open !== id);
  },
  boxAnswer(id) {
    const backdrop = this.get(id);
    return backdrop && backdrop.xqAnswer !== null ? backdrop.xqAnswer : -1;
  },

  // Asks for a file name in a small dialog of the page: the name, or null when
  // cancelled (this.nameAnswer).
  askName(title, offered) {
    const id = this.openBox(title, "文件名:", ["保存", "取消"], false);
    const backdrop = this.get(id);
    const input = document.createElement("input");
    input.type = "text";
    input.value = offered;
    input.className = "xq-name";
    backdrop.querySelector(".xq-boxtext").appendChild(input);
    input.focus();
    input.select();
    this.nameAnswer = () => input.value;
    return id;
  },

  // The browser's file chooser; the chosen file's first `limit` bytes, its name and
  // whether one was chosen arrive in this.fileChosen.
  chooseFile(limit) {
    this.fileChosen = null;
    const input = document.createElement("input");
    input.type = "file";
    input.style.display = "none";
    document.body.appendChild(input);
    const done = (file, bytes) => {
      this.fileChosen = { file, bytes };
      input.remove();
    };
    input.addEventListener("change", () => {
      const file = input.files && input.files[0];
      if (!file) {
        done(null, null);
        return;
      }
      file
        .slice(0, limit)
        .arrayBuffer()
        .then((buffer) => done(file, new Uint8Array(buffer)), () => done(file, null));
    });
    input.addEventListener("cancel", () => done(null, null));
    input.click();
  },
  download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  },

  // The help window: the HTML help in a frame of the page, its contents links working.
  openHelp(title, html) {
    this.closeHelp();
    const backdrop = document.createElement("div");
    backdrop.className = "xq-helpdrop";
    const window_ = backdrop.appendChild(document.createElement("div"));
    window_.className = "xq-window xq-help";
    const bar = window_.appendChild(document.createElement("div"));
    bar.className = "xq-titlebar";
    bar.appendChild(document.createElement("span")).className = "xq-caption";
    bar.firstChild.textContent = title;
    const frame = window_.appendChild(document.createElement("iframe"));
    frame.className = "xq-helptext";
    frame.title = title;
    // The help in the page's own sans face, so that it reads the same on every system.
    const sans = new URL("fonts/xq-sans.woff2", location.href).href;
    const face =
      "<style>@font-face{font-family:XQSans;src:url(" + JSON.stringify(sans) + ") format('woff2')}" +
      "body{font-family:XQSans,sans-serif}</style>";
    // After <head>, so that the document keeps its <!DOCTYPE> (and its standards mode).
    const at = html.indexOf("<head>");
    const styled = at < 0 ? face + html : html.slice(0, at + 6) + face + html.slice(at + 6);
    this.helpUrl = URL.createObjectURL(new Blob([styled], { type: "text/html;charset=utf-8" }));
    frame.src = this.helpUrl;
    frame.addEventListener("load", () => {
      try {
        frame.contentDocument.addEventListener("keydown", (event) => {
          if (event.key === "Escape") this.closeHelp();
          if (event.key === "Tab") this.tabInHelp(event, frame);
        });
      } catch (e) {
        // a frame of another origin takes no key handler
      }
    });
    const row = window_.appendChild(document.createElement("div"));
    row.className = "xq-buttons";
    const close = row.appendChild(document.createElement("button"));
    close.type = "button";
    close.textContent = "关闭";
    close.addEventListener("click", () => this.closeHelp());
    document.body.appendChild(backdrop);
    this.help = backdrop;
    close.focus();
  },
  closeHelp() {
    if (!this.help) return;
    this.help.remove();
    this.help = null;
    URL.revokeObjectURL(this.helpUrl);
  },
  helpOpen() {
    return this.help ? 1 : 0;
  },
  helpText() {
    if (!this.help) return "";
    const frame = this.help.querySelector("iframe");
    try {
      return frame.contentDocument.body.innerText;
    } catch (e) {
      return "";
    }
  },

  // Tab and Shift+Tab go round the controls of the modal window on top (the help, a box
  // or a dialog), as in a desktop dialog, instead of leaving it for the page behind. A
  // group of radio buttons is one stop, at its checked button.
  tabWithin(event) {
    const layers = [...document.querySelectorAll(".xq-backdrop")].filter((e) => e.style.display !== "none");
    const top = this.help || layers[layers.length - 1];
    if (!top) return;
    const stops = [...top.querySelectorAll("button, input, textarea, select, iframe, a[href]")].filter((element) => {
      if (element.disabled || element.getClientRects().length === 0) return false;
      if (element.type !== "radio" || element.checked) return true;
      return !top.querySelector(`input[type=radio][name="${element.name}"]:checked`);
    });
    if (!stops.length) return;
    event.preventDefault();
    const at = stops.indexOf(document.activeElement);
    const step = event.shiftKey ? -1 : 1;
    const next = at < 0 ? (event.shiftKey ? stops.length - 1 : 0) : (at + step + stops.length) % stops.length;
    stops[next].focus();
  },
  // Tab in the help's frame: its links in turn, then on round the help window's stops.
  tabInHelp(event, frame) {
    const inner = frame.contentDocument;
    const links = [...inner.querySelectorAll("a[href], button, input, textarea, select")];
    const at = links.indexOf(inner.activeElement);
    const leaving = event.shiftKey ? at <= 0 : at === links.length - 1;
    if (leaving) this.tabWithin(event);
  },

  // Keys: a box on top answers Enter and Escape itself; the help window closes by
  // Escape; the rest goes to the program (a modal form's default and cancel buttons).
  onKey(event) {
    if (event.key === "Tab") {
      this.tabWithin(event);
      return;
    }
    if (event.key !== "Escape" && event.key !== "Enter") return;
    if (this.help && event.key === "Escape") {
      this.closeHelp();
      event.preventDefault();
      return;
    }
    const top = this.boxes.length ? this.get(this.boxes[this.boxes.length - 1]) : null;
    if (top) {
      if (event.target && event.target.tagName === "BUTTON" && event.key === "Enter") return;
      top.xqKeys(event.key);
      event.preventDefault();
      return;
    }
    this.closeMenus();
    this.push("key", event.key === "Escape" ? 27 : 13);
  },
};

window.XQ = XQ;
document.addEventListener("keydown", (event) => XQ.onKey(event));
// Whether the last pointer was a finger, for the style sheet's hover looks.
for (const kind of ["pointerdown", "pointermove"]) {
  document.addEventListener(kind, (event) => document.documentElement.classList.toggle("xq-touch", event.pointerType === "touch"), true);
}
document.addEventListener("click", () => XQ.closeMenus());
window.addEventListener("resize", () => XQ.fit());
