# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the menu entry at install time, when the prefix is known: run by the install
# code of packaging/CMakeLists.txt with XQ_LAUNCHER (the launcher's absolute path),
# XQ_PRIVATE_DIR (the program's folder), XQ_ENTRY_TEMPLATE and XQ_ENTRY (the file to
# write, DESTDIR included).
#
# Exec is split into arguments at spaces, so a launcher path with a space or another
# reserved character is one argument only in double quotes, inside which ", `, $ and a
# backslash are escaped by a backslash. Then, as in every string value of an entry,
# each backslash is written twice (Path too).
set(XQ_LAUNCHER_EXEC "${XQ_LAUNCHER}")
if(XQ_LAUNCHER MATCHES "[^-A-Za-z0-9_./+@%,:=]")
  string(REGEX REPLACE "([\\\"`$])" "\\\\\\1" XQ_LAUNCHER_EXEC "${XQ_LAUNCHER}")
  set(XQ_LAUNCHER_EXEC "\"${XQ_LAUNCHER_EXEC}\"")
endif()
string(REPLACE "\\" "\\\\" XQ_LAUNCHER_EXEC "${XQ_LAUNCHER_EXEC}")
string(REPLACE "\\" "\\\\" XQ_PRIVATE_DIR "${XQ_PRIVATE_DIR}")
configure_file("${XQ_ENTRY_TEMPLATE}" "${XQ_ENTRY}" @ONLY)
