// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a real browser (Debian's chromium, headless), played through the page as
// a person plays it: clicks and taps on the board, the menus, the boxes, the settings
// dialog, files opened through the file chooser and saved as downloads, and the help.
// Usage: node game_test.js SITE_DIR [NAME...] (only the named cases, when given)
"use strict";

const assert = require("assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const b = require("./browser.js");

const site = path.resolve(process.argv[2] || "build-web/site");
const only = process.argv.slice(3);
const cases = [];
const test = (name, run) => cases.push({ name, run });

// The log lines of the game in progress (the move log text box).
async function plies(page) {
  const memos = await b.moveLog(page);
  const log = memos.find((text) => text.includes("人方") || text.includes("机方")) || "";
  return log.split("\n").filter((line) => line.trim() !== "");
}
// Waits until the log holds `count` plies (the computer's glide has ended when its ply is
// logged and the marks are drawn).
async function pliesAre(page, count, ms = 20000) {
  await b.until(`${count} plies in the log`, async () => (await plies(page)).length === count, ms);
  return plies(page);
}
function gameFile(name, lines) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "xqweb-")), name);
  fs.writeFileSync(file, lines.map((line) => line + "\r\n").join(""));
  return file;
}
async function openFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), b.chooseMenu(page, "游戏", "打开")]);
  await chooser.accept([file]);
}

test("the page keeps the test contract and opens without an error", async (page) => {
  const size = await page.evaluate(() => {
    const client = document.getElementById("xqboard");
    return [client.offsetWidth, client.offsetHeight];
  });
  assert.deepEqual(size, [575, 442]);
  for (const title of ["游戏", "选项", "帮助"]) await b.byOwnText(page, title, ".xq-title");
  // The board panel lies at the client area's top left.
  const panel = await page.evaluate(() => {
    const client = document.getElementById("xqboard").getBoundingClientRect();
    const board = document.querySelector("#xqboard canvas").getBoundingClientRect();
    return [Math.round(board.left - client.left), Math.round(board.top - client.top)];
  });
  assert.ok(panel[0] <= 2 && panel[1] <= 2, `the board lies at ${panel}`);
});

test("a move by two clicks, the computer's reply glides, and 悔棋 takes both back", async (page) => {
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  const log = await pliesAre(page, 2);
  assert.match(log[0], /^人方: 1242$/);
  assert.match(log[1], /^机方: \d{4}$/);
  await b.clickButton(page, "悔棋");
  await pliesAre(page, 0);
});

test("the computer's piece glides to its square over about a second", async (page) => {
  // Where every picture control of the board stands, sampled while the reply is made.
  const places = () =>
    page.evaluate(() =>
      [...document.querySelectorAll("#xqboard canvas.xq-image")].map((e) => e.style.left + "," + e.style.top)
    );
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  const seen = new Map(); // element index -> the places it was seen at
  const start = Date.now();
  while (Date.now() - start < 2500) {
    (await places()).forEach((place, i) => {
      if (!seen.has(i)) seen.set(i, new Set());
      seen.get(i).add(place);
    });
    await b.sleep(15);
  }
  await pliesAre(page, 2);
  const most = Math.max(...[...seen.values()].map((set) => set.size));
  // Twenty steps of 50 ms: a sample every few steps sees the sprite at many places.
  assert.ok(most >= 8, `the moving piece was seen at ${most} places only`);
});

test("a phone plays with two taps at 390 pixels wide, scaled to fit", async (page) => {
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await b.sleep(300);
  const width = await page.evaluate(() => document.getElementById("xqboard").getBoundingClientRect().width);
  assert.ok(width <= 390 && width > 350, `the client area is ${width} pixels wide`);
  const scrolls = await page.evaluate(() => document.scrollingElement.scrollHeight > window.innerHeight);
  assert.equal(scrolls, false);
  await b.clickSquare(page, 7, 9, true);
  await b.clickSquare(page, 6, 7, true);
  const log = await pliesAre(page, 2);
  assert.equal(log[0], "人方: 7967".replace("7967", log[0].slice(4)));
  assert.match(log[0], /^人方: 7062$/);
});

test("a refused drop says so and leaves the piece where it was", async (page) => {
  await b.clickSquare(page, 0, 9);
  await b.clickSquare(page, 1, 7); // a chariot cannot jump there
  const box = await b.waitBox(page);
  assert.deepEqual(box, { caption: "信息", text: "对不起,您不能这么走.", buttons: ["确定"] });
  await b.pressBox(page, "确定");
  assert.equal(await b.topBox(page), null);
  assert.deepEqual(await plies(page), []);
  // The chariot still moves from its own square.
  await b.clickSquare(page, 0, 9);
  await b.clickSquare(page, 0, 8);
  await pliesAre(page, 2);
});

test("认输 ends the game with its box, and a new game starts", async (page) => {
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  await pliesAre(page, 2);
  await b.clickButton(page, "认输");
  const box = await b.waitBox(page);
  assert.equal(box.text, "您已经认输了,请继续努力.");
  await b.pressBox(page, "确定");
  await pliesAre(page, 0);
});

test("求和 is refused by the computer", async (page) => {
  await b.clickButton(page, "求和");
  const box = await b.waitBox(page);
  assert.deepEqual(box, { caption: "信息", text: "电脑拒绝了您的求和要求.", buttons: ["确定"] });
  await b.pressBox(page, "确定");
});

test("a box opened during the computer's glide: the glide goes on under it", async (page) => {
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  // 求和 at once: the box opens while the reply glides, and the reply still lands.
  await b.clickButton(page, "求和");
  await b.waitBox(page);
  const log = await pliesAre(page, 2);
  assert.match(log[1], /^机方: /);
  await b.pressBox(page, "确定");
});

test("新建 asks first; 否 keeps the game, 是 starts again", async (page) => {
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  await pliesAre(page, 2);
  await b.chooseMenu(page, "游戏", "新建");
  let box = await b.waitBox(page);
  assert.deepEqual(box, { caption: "信息", text: "重新开始游戏?", buttons: ["是", "否"] });
  await b.pressBox(page, "否");
  assert.equal((await plies(page)).length, 2);
  await b.chooseMenu(page, "游戏", "新建");
  box = await b.waitBox(page);
  await b.pressBox(page, "是");
  await pliesAre(page, 0);
});

test("设置: the computer moves first after 电脑先走, and 取消 changes nothing", async (page) => {
  const dialogShown = () =>
    page.evaluate(() => [...document.querySelectorAll(".xq-backdrop")].some((e) => e.style.display !== "none"));
  await b.chooseMenu(page, "选项", "设置");
  await b.byOwnText(page, "请选择");
  await (await b.byOwnText(page, "取消", ".xq-client button")).click();
  await b.until("the dialog to close", async () => !(await dialogShown()));
  // Escape closes it as 取消 does.
  await b.chooseMenu(page, "选项", "设置");
  await b.until("the dialog", dialogShown);
  await page.keyboard.press("Escape");
  await b.until("the dialog to close by Escape", async () => !(await dialogShown()));
  assert.deepEqual(await plies(page), []);
  await b.chooseMenu(page, "选项", "设置");
  await (await b.byOwnText(page, "电脑先走", "span")).click();
  await (await b.byOwnText(page, "确认", ".xq-client button")).click();
  const log = await pliesAre(page, 1);
  assert.match(log[0], /^机方: /);
});

test("the level's check mark follows the choice", async (page) => {
  const checked = () =>
    page.evaluate(() => [...document.querySelectorAll(".xq-menu .xq-checked")].map((e) => e.firstChild.textContent.trim()));
  const before = await checked();
  assert.equal(before.length, 1, `checked: ${before}`);
  const only = async (level) => (await checked()).map((t) => t.replace(/\s+/g, "")).join() === level;
  await b.chooseMenu(page, "选项", "高级");
  await b.until("高级 alone checked", () => only("高级"));
  await b.chooseMenu(page, "选项", "中级");
  await b.until("中级 alone checked", () => only("中级"));
});

test("a game file opened through the file chooser sets the game up", async (page) => {
  await openFile(page, gameFile("moves.txt", ["0", "4", "7242", "7967", "1219", "0919"]));
  const log = await pliesAre(page, 4);
  assert.equal(log[0], "人方: 7242");
});

test("files the game refuses: too large, not a game file", async (page) => {
  const big = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "xqweb-")), "big.txt");
  fs.writeFileSync(big, Buffer.alloc(1024 * 1024 + 1, 0x30));
  await openFile(page, big);
  let box = await b.waitBox(page);
  assert.equal(box.text, "无法打开棋局文件“big.txt”:\n文件超过 1048576 字节,不是棋局文件。\n当前棋局没有改变。");
  await b.pressBox(page, "确定");
  await openFile(page, gameFile("notes.txt", ["hello"]));
  box = await b.waitBox(page);
  assert.match(box.text, /^无法打开棋局文件“notes.txt”/);
  await b.pressBox(page, "确定");
  assert.deepEqual(await plies(page), []);
});

test("保存 asks a name and downloads the game file with CR LF", async (page, browser) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "xqweb-download-"));
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  const log = await pliesAre(page, 2);
  await b.chooseMenu(page, "游戏", "保存");
  await b.waitBox(page);
  await page.evaluate(() => {
    document.querySelector(".xq-name").value = "我的棋局.txt";
  });
  await b.pressBox(page, "保存");
  const file = path.join(folder, "我的棋局.txt");
  await b.until("the download", () => fs.existsSync(file));
  const text = fs.readFileSync(file, "latin1");
  assert.ok(text.endsWith("\r\n") && !/[^\r]\n/.test(text), "CR LF line ends");
  assert.deepEqual(text.split("\r\n").slice(0, 2), ["0", "2"]);
  // The file opens again as the same game.
  await b.chooseMenu(page, "游戏", "新建");
  await b.waitBox(page);
  await b.pressBox(page, "是");
  await pliesAre(page, 0);
  await openFile(page, file);
  assert.deepEqual(await pliesAre(page, 2), log);
});

test("a held piece shows its move dots and the computer's move its marks", async (page) => {
  const before = await b.clientPixels(page);
  await b.clickSquare(page, 1, 7); // the red cannon: it may go to (1, 4) among others
  await b.sleep(300);
  const held = await b.clientPixels(page);
  const changed = (a, c, x, y) => a.rgba(x, y).some((v, i) => Math.abs(v - c.rgba(x, y)[i]) > 40);
  // An empty square the cannon can reach gets a dot; one it cannot reach stays.
  assert.ok(changed(before, held, 43 * 1 + 26, 43 * 4 + 26), "no dot on (1, 4)");
  assert.ok(!changed(before, held, 43 * 3 + 26, 43 * 5 + 26), "a dot on (3, 5)");
  await b.clickSquare(page, 4, 7);
  await pliesAre(page, 2);
});

test("a check shows the ring around the king in check", async (page) => {
  const before = await b.clientPixels(page);
  // Red is left in check from a cannon on the central file.
  await openFile(page, gameFile("red.txt", ["0", "6", "4344", "1927", "4445", "7987", "4535", "7747"]));
  await pliesAre(page, 6);
  await b.sleep(300);
  const after = await b.clientPixels(page);
  // The band just outside the king's disc on (4, 9), and the same band around a piece
  // that is not in check, (0, 9).
  const changedInBand = (column, row) => {
    let changed = 0;
    for (let angle = 0; angle < 360; angle += 10) {
      const x = 43 * column + 26 + 23 * Math.cos((angle * Math.PI) / 180);
      const y = 43 * row + 26 + 23 * Math.sin((angle * Math.PI) / 180);
      const p = before.rgba(x, y), q = after.rgba(x, y);
      if (p.some((v, i) => Math.abs(v - q[i]) > 40)) changed += 1;
    }
    return changed;
  };
  assert.ok(changedInBand(4, 9) >= 18, `the ring around the king: ${changedInBand(4, 9)} of 36`);
  assert.ok(changedInBand(0, 9) <= 2, `a ring around the chariot: ${changedInBand(0, 9)} of 36`);
});

test("the site plays offline once loaded (the service worker keeps it)", async (page) => {
  await b.until("the service worker", () =>
    page.evaluate(async () => !!(await navigator.serviceWorker.ready) && !!navigator.serviceWorker.controller)
  , 20000).catch(async () => {
    // The first load installs the worker; the page it controls is the next one.
    await page.reload();
    await b.until("the service worker", () => page.evaluate(() => !!navigator.serviceWorker.controller), 20000);
  });
  await page.setOfflineMode(true);
  await page.reload();
  await b.until("the board, offline", () => page.evaluate(() => !!document.querySelector("#xqboard canvas")));
  await b.sleep(300);
  await b.clickSquare(page, 1, 7);
  await b.clickSquare(page, 4, 7);
  await pliesAre(page, 2);
  await page.setOfflineMode(false);
  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  assert.equal(manifest.name, "中国象棋");
});

test("帮助 opens the help with working contents links, and 关闭 closes it", async (page) => {
  await b.chooseMenu(page, "帮助", "帮助");
  const frame = await b.until("the help frame", async () => {
    const handle = await page.$(".xq-help iframe");
    const content = handle && (await handle.contentFrame());
    return content && (await content.evaluate(() => document.readyState === "complete" && !!document.querySelector("a[href^='#']"))) ? content : null;
  });
  assert.match(await page.$eval(".xq-help .xq-caption", (e) => e.textContent), /中国象棋 - 帮助/);
  const link = await frame.$("a[href='#files']");
  await link.click();
  await b.until("the jump to the files section", () => frame.evaluate(() => window.scrollY > 0 && location.hash === "#files"));
  await (await b.byOwnText(page, "关闭", ".xq-help button")).click();
  assert.equal(await page.$(".xq-help"), null);
});

test("退出 ends the game and says so in the page", async (page) => {
  await b.clickButton(page, "退出");
  await b.until("the page's note", () => page.evaluate(() => !!document.querySelector(".xq-ended")));
  assert.match(await page.$eval(".xq-ended", (e) => e.textContent), /游戏已结束/);
});

// The text of the page drawn with a font the site does not ship (a system fallback,
// which another machine may lack): "the element's text: the font" for each such node.
async function fallbackFonts(page) {
  const cdp = await page.target().createCDPSession();
  await cdp.send("DOM.enable");
  await cdp.send("CSS.enable");
  const root = (await cdp.send("DOM.getDocument", { depth: -1 })).root;
  const { nodeIds } = await cdp.send("DOM.querySelectorAll", { nodeId: root.nodeId, selector: "body *" });
  const found = [];
  for (const nodeId of nodeIds) {
    const { fonts } = await cdp.send("CSS.getPlatformFontsForNode", { nodeId }).catch(() => ({ fonts: [] }));
    const system = fonts.filter((font) => !font.isCustomFont).map((font) => font.familyName);
    if (!system.length) continue;
    const { outerHTML } = await cdp.send("DOM.getOuterHTML", { nodeId });
    found.push(outerHTML.slice(0, 80) + ": " + system.join(", "));
  }
  await cdp.detach();
  return found;
}

test("menus, boxes and the settings dialog draw every character with the shipped fonts", async (page) => {
  await (await b.byOwnText(page, "选项", ".xq-title")).click(); // its level carries a check mark
  assert.deepEqual(await fallbackFonts(page), []);
  await page.keyboard.press("Escape");
  await b.chooseMenu(page, "选项", "设置"); // the marks on 确认 and 取消
  await b.byOwnText(page, "请选择");
  assert.deepEqual(await fallbackFonts(page), []);
  await page.keyboard.press("Escape");
  await b.until("the dialog closed", () =>
    page.evaluate(() => [...document.querySelectorAll(".xq-backdrop")].every((e) => e.style.display === "none"))
  );
  await b.clickButton(page, "求和");
  await b.waitBox(page);
  assert.deepEqual(await fallbackFonts(page), []);
  await b.pressBox(page, "确定");
  await b.chooseMenu(page, "帮助", "关于");
  await b.byOwnText(page, "版权所有(C)2026xqboard开发者");
  assert.deepEqual(await fallbackFonts(page), []);
  await page.keyboard.press("Escape");
  await b.until("the About box closed", () =>
    page.evaluate(() => [...document.querySelectorAll(".xq-backdrop")].every((e) => e.style.display === "none"))
  );
  await b.chooseMenu(page, "游戏", "保存"); // the name box with its text field
  await b.waitBox(page);
  assert.deepEqual(await fallbackFonts(page), []);
});

test("Tab keeps the focus inside the dialog or box on top, going round its controls", async (page) => {
  const inside = () =>
    page.evaluate(() => {
      const layers = [...document.querySelectorAll(".xq-backdrop, .xq-helpdrop")].filter((e) => e.style.display !== "none");
      const top = layers[layers.length - 1];
      const focused = document.activeElement;
      return { inside: !!top && top.contains(focused) && focused !== top, text: focused.textContent.replace(/\s+/g, "") };
    });
  const open = {
    设置: () => b.chooseMenu(page, "选项", "设置"),
    新建: () => b.chooseMenu(page, "游戏", "新建"),
    求和: () => b.clickButton(page, "求和"),
    帮助: () => b.chooseMenu(page, "帮助", "帮助"),
  };
  for (const [name, opening] of Object.entries(open)) {
    await opening();
    await b.sleep(300);
    const seen = new Set();
    for (const shift of [false, true]) {
      if (shift) await page.keyboard.down("Shift");
      for (let press = 0; press < 7; press += 1) {
        await page.keyboard.press("Tab");
        const focus = await inside();
        assert.ok(focus.inside, `${name}: Tab ${press + 1}${shift ? " with Shift" : ""} left it, for ${focus.text}`);
        seen.add(focus.text);
      }
      if (shift) await page.keyboard.up("Shift");
    }
    if (name === "新建") assert.ok(seen.has("是") && seen.has("否"), `Tab reached ${[...seen]}`);
    await page.keyboard.press("Escape");
    await b.sleep(300);
  }
});

test("a tapped menu title does not stay lit on a touch screen; a mouse lights it on hover", async (page) => {
  const lit = (title) =>
    page.evaluate(
      (text) =>
        [...document.querySelectorAll(".xq-title")].some(
          (e) => e.firstChild.textContent.replace(/\s+/g, "") === text && getComputedStyle(e).backgroundColor !== "rgba(0, 0, 0, 0)"
        ),
      title
    );
  const title = await b.byOwnText(page, "选项", ".xq-title");
  await title.hover();
  assert.equal(await lit("选项"), true, "a mouse over the title lights it");
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await b.sleep(300);
  await (await b.byOwnText(page, "选项", ".xq-title")).tap();
  await (await b.byOwnText(page, "设置", ".xq-title.xq-open .xq-menu .xq-item")).tap();
  await b.byOwnText(page, "请选择");
  assert.equal(await lit("选项"), false, "the title stays lit under the dialog");
});

test("关于 shows the About box, closed by 确定", async (page) => {
  await b.chooseMenu(page, "帮助", "关于");
  await b.byOwnText(page, "版权所有(C)2026xqboard开发者");
  await (await b.byOwnText(page, "确定", ".xq-client button")).click();
  await b.sleep(200);
  const shown = await page.evaluate(() => [...document.querySelectorAll(".xq-backdrop")].some((e) => e.style.display !== "none"));
  assert.equal(shown, false);
});

(async () => {
  const server = await b.serve(site);
  const browser = await b.launch();
  let failed = 0;
  for (const { name, run } of cases) {
    if (only.length && !only.some((word) => name.includes(word))) continue;
    const page = await b.openGame(browser, server.url);
    try {
      await run(page, browser);
      assert.deepEqual(page.errors, [], "the page's console shows errors");
      assert.deepEqual(page.warnings, [], "the page's console shows warnings");
      console.log("ok   " + name);
    } catch (error) {
      failed += 1;
      console.log("FAIL " + name + "\n     " + String(error.stack || error).split("\n").slice(0, 12).join("\n     "));
      await page.screenshot({ path: path.join(os.tmpdir(), "xqweb-failed-" + failed + ".png") }).catch(() => null);
    }
    await page.close();
  }
  await browser.close();
  server.close();
  console.log(failed ? `${failed} failed` : "all passed");
  process.exit(failed ? 1 : 0);
})();
