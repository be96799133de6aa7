# SPDX-License-Identifier: GPL-3.0-or-later
# Writes SITE/site-files.js: every file of the site (for the service worker to keep) and
# a version made of their contents, so that a new build replaces the kept copy.
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files site-files.js)
list(SORT files)
set(list "")
set(hashes "")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${hash}")
  string(APPEND list "  \"${file}\",\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${SITE}/site-files.js
  "// The site's files and their version, written by the build.\n"
  "self.XQ_SITE_VERSION = \"${version}\";\n"
  "self.XQ_SITE_FILES = [\n  \"./\",\n${list}];\n")
