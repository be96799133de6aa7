// SPDX-License-Identifier: GPL-3.0-or-later
// Put before a WebAssembly program run under node (emcc --pre-js): hands the loader the
// .wasm file's bytes. Node 18 and later have a global fetch, which this emcc's loader
// would then use on a file path and fail with "Failed to parse URL".
if (typeof process === "object" && typeof require === "function") {
  Module["wasmBinary"] = require("fs").readFileSync(__filename.replace(/\.js$/, ".wasm"));
}
