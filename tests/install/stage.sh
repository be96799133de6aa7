#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built project into a fresh scratch DESTDIR below the given prefix.
# Usage: stage.sh CMAKE BUILD_DIR STAGE PREFIX
set -euo pipefail
cmake="$1" build="$2" stage="$3" prefix="$4"
rm -rf "$stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix "$prefix"
