// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the bench in Debian's chromium (headless) and prints what it prints: the time of
// every think in the browser itself.
// Usage: node bench/browser/run.js BENCH_PAGE_DIR [XQBENCH ARGUMENTS...]
//   e.g. node bench/browser/run.js build-web/bench-page --levels 7
"use strict";

const path = require("path");
const b = require("../../tests/web/browser.js");

(async () => {
  const folder = path.resolve(process.argv[2] || "build-web/bench-page");
  const args = process.argv.slice(3).map(encodeURIComponent).join("&");
  const server = await b.serve(folder);
  const browser = await b.launch();
  const page = await browser.newPage();
  await page.goto(server.url + "index.html?" + args);
  const status = await b.until(
    "the bench to end",
    () => page.evaluate(() => (window.xqbenchExit === undefined ? null : { exit: window.xqbenchExit })),
    30 * 60 * 1000
  );
  process.stdout.write(await page.$eval("#out", (e) => e.textContent));
  process.stdout.write(`(${await browser.version()})\n`);
  await browser.close();
  server.close();
  process.exit(status.exit);
})();
