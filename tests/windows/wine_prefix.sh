# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows checks: one wine prefix, made once and kept in the MinGW build
# folder (wine's first start there takes about 30 s), served by one wine server for the
# whole check. Needs `build_dir`. Sets `wine` and `wineserver`.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
export WINEPREFIX="$build_dir/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The server starts in the prefix's folder, so that folder must exist before wine's first
# run fills it.
mkdir -p "$WINEPREFIX"
# A server left running by an interrupted check serves this one too.
"$wineserver" -p 2> /dev/null || true
stop_wine() { "$wineserver" -k 2> /dev/null || true; }
trap stop_wine EXIT

# Wine's own texts (menus, the system's message boxes and file dialogs) are drawn in
# faces without Chinese glyphs; as Windows does for its own faces, the prefix links
# them to the Chinese faces installed here (Debian's fonts-wqy-microhei and
# fonts-arphic-ukai).
# A program started right after another one changed the registry (the font links, an
# installer's keys) finds its windows and message boxes failing at once (seen on every
# first run in a new prefix): restarting the server makes the next program start from the
# registry as written.
restart_wine_server() {
  "$wineserver" -k 2> /dev/null || true
  "$wineserver" -w 2> /dev/null || true
  "$wineserver" -p 2> /dev/null || true
}

link_chinese_fonts() {
  local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink'
  local marker="$WINEPREFIX/.xqboard-fontlink"
  [ -f "$marker" ] && return 0
  local face
  for face in Tahoma "Tahoma Bold" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif" \
    "Segoe UI" "MS Sans Serif"; do
    "$wine" reg add "$key" /v "$face" /t REG_MULTI_SZ \
      /d 'wqy-microhei.ttc,WenQuanYi Micro Hei\0ukai.ttc,AR PL UKai CN' /f > /dev/null 2>&1
  done
  touch "$marker"
  restart_wine_server
}
