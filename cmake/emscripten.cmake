# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for the browser (WebAssembly) with Debian's Emscripten (emscripten): its own
# platform file, plus the one thing Debian's emcc needs that it does not set itself.
set(XQ_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where Emscripten's emcc.py lies")
include(${XQ_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emcc's JavaScript optimiser (run when linking an optimised build) loads acorn and
# terser, which Debian installs as node modules under /usr/share/nodejs; without this it
# stops with "Cannot find module 'acorn'".
set(XQ_NODE_PATH /usr/share/nodejs CACHE PATH "Where emcc's optimiser finds its node modules")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=${XQ_NODE_PATH}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "env NODE_PATH=${XQ_NODE_PATH}")
