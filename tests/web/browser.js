// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: a static server for the built site, Debian's chromium
// driven by puppeteer-core, and the page's test contract (the client area #xqboard, menu
// titles and items by their own text, a box's buttons by their text).
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
let puppeteer;
try {
  puppeteer = require("puppeteer-core");
} catch (error) {
  console.error("tests/web: puppeteer-core is not installed; `scripts/web --tests` installs it");
  process.exit(1);
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".woff2": "font/woff2",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// Serves `root` on 127.0.0.1 at a free port; resolves to { url, close }.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() })
    )
  );
}

function launch() {
  return puppeteer.launch({
    executablePath: process.env.XQ_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--font-render-hinting=none"],
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `test` (an async function) until it gives a true value, for up to `ms`.
async function until(what, test, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await sleep(50);
  }
}

// Opens the game in a new page of `browser`; the page's errors are collected in
// page.errors (console errors and uncaught exceptions), its warnings in page.warnings.
async function openGame(browser, url, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  page.errors = [];
  page.warnings = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.errors.push(message.text());
    if (message.type() === "warn") page.warnings.push(message.text());
  });
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.setViewport(viewport);
  await page.goto(url + "index.html");
  await until("the board", () => page.evaluate(() => !!document.querySelector("#xqboard canvas")));
  await sleep(300);
  return page;
}

// The element whose own text (spaces left out) is `text`, among `selector`'s.
async function byOwnText(page, text, selector = "*") {
  const handle = await page.evaluateHandle(
    (wanted, selector_) => {
      const own = (element) =>
        [...element.childNodes]
          .filter((node) => node.nodeType === Node.TEXT_NODE)
          .map((node) => node.textContent)
          .join("")
          .replace(/\s+/g, "");
      return [...document.querySelectorAll(selector_)].find((element) => own(element) === wanted) || null;
    },
    text,
    selector
  );
  const element = handle.asElement();
  if (!element) throw new Error(`no element with the text ${text}`);
  return element;
}

// Opens the menu `title` of the bar and chooses its `item`.
async function chooseMenu(page, title, item) {
  await (await byOwnText(page, title, ".xq-title")).click();
  await (await byOwnText(page, item, ".xq-title.xq-open .xq-menu .xq-item")).click();
}

// The message box on top: its caption and text, or null.
function topBox(page) {
  return page.evaluate(() => {
    const boxes = document.querySelectorAll(".xq-box");
    const box = boxes[boxes.length - 1];
    if (!box) return null;
    return {
      caption: box.querySelector(".xq-caption").textContent,
      text: box.querySelector(".xq-boxtext").textContent,
      buttons: [...box.querySelectorAll("button")].map((b) => b.textContent),
    };
  });
}
async function waitBox(page, ms = 10000) {
  return until("a message box", () => topBox(page), ms);
}
async function pressBox(page, caption) {
  const button = await byOwnText(page, caption, ".xq-box button");
  await button.click();
}

// The page pixel of panel pixel (x, y) of the board (the client area's top left).
async function panelPoint(page, x, y) {
  return page.evaluate(
    (x_, y_) => {
      const client = document.getElementById("xqboard");
      const rect = client.getBoundingClientRect();
      const scale = rect.width / client.offsetWidth;
      return { x: rect.left + (x_ + 0.5) * scale, y: rect.top + (y_ + 0.5) * scale };
    },
    x,
    y
  );
}
// A click (or a tap, when `touch`) on the piece or cell of screen square (c, r).
async function clickSquare(page, column, row, touch = false) {
  const at = await panelPoint(page, 43 * column + 26, 43 * row + 26);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

// The board's buttons, painted on canvases: a click at the middle of each.
const buttons = { 悔棋: [410, 34], 认输: [483, 34], 求和: [410, 80], 退出: [483, 80] };
async function clickButton(page, caption) {
  const [left, top] = buttons[caption];
  const at = await panelPoint(page, left + 30, top + 10);
  await page.mouse.click(at.x, at.y);
}

function moveLog(page) {
  return page.evaluate(() => [...document.querySelectorAll("#xqboard textarea")].map((memo) => memo.value));
}

// The client area's pixels as the page shows them, at the page's pixel ratio: an object
// with width, height and rgba(x, y) in CSS pixels of the client area.
async function clientPixels(page) {
  const clip = await page.evaluate(() => {
    const rect = document.getElementById("xqboard").getBoundingClientRect();
    return { x: rect.left, y: rect.top, width: rect.width, height: rect.height };
  });
  const data = await page.screenshot({ clip, encoding: "base64" });
  const pixels = await page.evaluate(async (png) => {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, data);
  const ratio = pixels.width / clip.width;
  return {
    png: Buffer.from(data, "base64"),
    width: pixels.width,
    height: pixels.height,
    ratio,
    rgba(x, y) {
      const at = (Math.floor(y * ratio) * pixels.width + Math.floor(x * ratio)) * 4;
      return pixels.data.slice(at, at + 4);
    },
  };
}

module.exports = {
  serve,
  launch,
  sleep,
  until,
  openGame,
  byOwnText,
  chooseMenu,
  topBox,
  waitBox,
  pressBox,
  panelPoint,
  clickSquare,
  clickButton,
  moveLog,
  clientPixels,
};
