# SPDX-License-Identifier: GPL-3.0-or-later
# xq_runtime_dir: gives Qt a private runtime folder where the session has none.
# A login session sets XDG_RUNTIME_DIR; a root shell, su or a container often does not,
# and Qt then warns at every start ("XDG_RUNTIME_DIR not set") and makes the folder
# itself. Make the same folder Qt would ($TMPDIR or /tmp, runtime-<user>) and name it,
# but only while it is a real folder of ours that nobody else may enter, as Qt demands:
# another user may have put something of theirs at that path in a shared /tmp. Otherwise
# the variable stays unset and Qt decides, as before. (POSIX sh: the build writes this
# function into the installed launcher; scripts/play sources this file.)
xq_runtime_dir() {
  [ -z "${XDG_RUNTIME_DIR:-}" ] || return 0
  # A user without a name (an arbitrary uid in a container) goes by the number, as in Qt.
  xq_dir="${TMPDIR:-/tmp}/runtime-$(id -un 2>/dev/null || id -u)"
  mkdir -m 700 "$xq_dir" 2>/dev/null || true
  if [ -d "$xq_dir" ] && [ ! -L "$xq_dir" ] && [ -O "$xq_dir" ] &&
    [ "$(stat -c %a "$xq_dir")" = 700 ]; then
    XDG_RUNTIME_DIR="$xq_dir"
    export XDG_RUNTIME_DIR
  fi
  unset xq_dir
}
