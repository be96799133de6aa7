// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the game: the web fonts and the pictures are loaded first, so that the program
// finds them when it draws, then the program (xqboard.js and its .wasm); the service
// worker keeps the site for playing offline.
"use strict";

(function () {
  const art = [];
  for (const name of ["board", "check-ring", "move-dot"]) art.push(name, name + "@2x");
  for (let i = 0; i < 14; ++i) {
    const name = "piece" + String(i).padStart(2, "0");
    art.push(name, name + "@2x");
  }
  for (const size of [16, 32, 48, 64, 128, 256]) art.push("icon-" + size);

  const loadImage = (name) =>
    new Promise((resolve) => {
      const image = new Image();
      image.onload = () => {
        XQ.art[name] = image;
        resolve();
      };
      // A missing picture is painted by the program's own stand-in.
      image.onerror = () => resolve();
      image.src = "art/" + name + ".png";
    });
  const fonts = ["XQKai", "XQSans"].map((family) =>
    document.fonts.load("16px " + family, "中国象棋").catch(() => null)
  );

  const failed = (reason) => {
    const app = document.getElementById("xqapp");
    const note = document.createElement("p");
    note.className = "xq-ended";
    note.textContent = "游戏无法启动:" + reason;
    app.replaceChildren(note);
  };

  Promise.all([...art.map(loadImage), ...fonts]).then(() => {
    document.getElementById("xqapp").replaceChildren();
    window.Module = {
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => failed(String(what)),
    };
    const script = document.createElement("script");
    script.src = "xqboard.js";
    script.onerror = () => failed("找不到 xqboard.js");
    document.body.appendChild(script);
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => null);
  }
})();
