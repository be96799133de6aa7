#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed AppStream metainfo: it validates, its id is the menu entry's name and
# its launchable names the installed menu entry, it states the game's licence, and its
# newest release is the project's version (the releases come from CHANGELOG.md).
# Usage: metainfo_test.sh METAINFO DESKTOP_ENTRY VERSION
set -euo pipefail
metainfo="$1" entry="$2" version="$3"
[ -f "$metainfo" ] || { echo "FAIL: no metainfo $metainfo"; exit 1; }
[ -f "$entry" ] || { echo "FAIL: no menu entry $entry"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The id is the menu entry's name, as the desktop entry is called; AppStream would
# rather have a reverse domain name, which needs a domain of the project's own, so
# that one finding is shown as a note and every other warning or error fails.
appstreamcli validate --no-net --override=cid-desktopapp-is-not-rdns=info "$metainfo" ||
  fail "appstreamcli does not accept $metainfo"

read -r id launchable project_license metadata_license newest < <(python3 - "$metainfo" <<'PY'
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
releases = root.findall("releases/release")
print(
    root.findtext("id"),
    root.findtext("launchable[@type='desktop-id']"),
    root.findtext("project_license"),
    root.findtext("metadata_license"),
    releases[0].get("version") if releases else "none",
)
PY
)
entry_name="$(basename "$entry")"
[ "$id.desktop" = "$entry_name" ] || fail "id $id does not match the menu entry $entry_name"
[ "$launchable" = "$entry_name" ] || fail "launchable $launchable is not the menu entry $entry_name"
[ "$project_license" = "GPL-3.0-or-later" ] || fail "project licence is $project_license"
[ "$metadata_license" = "FSFAP" ] || fail "metadata licence is $metadata_license"
[ "$newest" = "$version" ] || fail "newest release is $newest, the project's version is $version"
grep -q '<name>中国象棋</name>' "$metainfo" || fail "the name is not 中国象棋"

[ "$failures" -eq 0 ] || exit 1
echo "metainfo $id validates, names its menu entry and release $version"
