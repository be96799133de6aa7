// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the client area (#xqboard) in the page, at a pixel ratio of 1, in the
// three states of tests/e2e/board_shots.sh, for comparing the page with the Linux
// window pixel by pixel (tests/web/check_board.sh):
//   start.png  the starting position, nothing held;
//   moves.png  the game file of four plies opened through the file chooser, red to move;
//   held.png   the same with the red cannon on the central file picked up by a click.
// The pointer rests outside the client area for the first two and on the cannon for the
// third. Usage: node board_shots.js SITE_DIR OUT_DIR
"use strict";

const fs = require("fs");
const path = require("path");
const b = require("./browser.js");

const [site, out] = process.argv.slice(2).map((p) => path.resolve(p));

// Saves the client area as NAME.png once two shots in a row are the same.
async function settled(page, name) {
  let last = null;
  for (let i = 0; i < 50; ++i) {
    const shot = (await b.clientPixels(page)).png;
    if (last && shot.equals(last)) {
      fs.writeFileSync(path.join(out, name + ".png"), shot);
      return;
    }
    last = shot;
    await b.sleep(200);
  }
  throw new Error(name + ": the page does not stop changing");
}

(async () => {
  fs.mkdirSync(out, { recursive: true });
  const moves = path.join(out, "moves.txt");
  fs.writeFileSync(moves, "0\r\n4\r\n7242\r\n7967\r\n1219\r\n0919\r\n");
  const server = await b.serve(site);
  const browser = await b.launch();
  const page = await b.openGame(browser, server.url, { width: 800, height: 600, deviceScaleFactor: 1 });
  await page.mouse.move(2, 2);
  await settled(page, "start");
  const [chooser] = await Promise.all([page.waitForFileChooser(), b.chooseMenu(page, "游戏", "打开")]);
  await chooser.accept([moves]);
  await b.until("the game file's plies", async () => (await b.moveLog(page)).some((t) => t.split("\n").length >= 4));
  await page.mouse.move(2, 2);
  await settled(page, "moves");
  await b.clickSquare(page, 4, 7);
  await settled(page, "held");
  if (page.errors.length) throw new Error("the page's console shows errors: " + page.errors.join("; "));
  await browser.close();
  server.close();
  console.log("start, moves and held: " + out);
})().catch((error) => {
  console.error(String(error.stack || error));
  process.exit(1);
});
