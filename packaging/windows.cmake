# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the game on Windows and packaging it: an NSIS installer
# (xqboard-<version>-win64.exe) and a portable .zip of the same folder.
#
# Installed layout: one folder below Program Files (xqboard), holding xqboard.exe,
# xqcore.dll (found beside the program), step.dat (read from the current folder),
# xqcore.hlp (found beside the program) and LICENSE.txt. The Start menu entry "中国象棋"
# starts the program in that folder, so the engine finds its book; "卸载中国象棋" beside
# it uninstalls. The uninstaller is listed among the system's programs and removes the
# folder, the entries and the registry keys.
install(TARGETS xqboard xqcore RUNTIME DESTINATION .)
install(FILES ${XQ_BOOK} ${XQ_HELP} DESTINATION .)
# The licence goes with the program (on Debian the copyright file names it instead).
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME xqboard)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "xqboard")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Xiangqi (Chinese chess) against the computer")
set(CPACK_PACKAGE_FILE_NAME "xqboard-${PROJECT_VERSION}-win64")
set(CPACK_STRIP_FILES ON)

set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "xqboard")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "xqboard")
# A 64-bit installer for the 64-bit program (it needs no 32-bit layer of Windows), of
# wide characters: its texts and the entry's name are Chinese, whatever the system's
# code page.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_PACKAGE_NAME "中国象棋")
set(CPACK_NSIS_DISPLAY_NAME "中国象棋")
set(CPACK_NSIS_INSTALLED_ICON_NAME "xqboard.exe")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(XQ_ICON "${CMAKE_BINARY_DIR}/window/xqboard_resources/xqboard.ico")
set(CPACK_NSIS_MUI_ICON "${XQ_ICON}")
set(CPACK_NSIS_MUI_UNIICON "${XQ_ICON}")
# The installer's script is our own (nsis/NSIS.template.in), found before CPack's: it is
# Chinese alone, makes the Start menu entries "中国象棋" and "卸载中国象棋", removes
# every key it writes on uninstalling, and installs again over a copy whose folder was
# deleted by hand.
list(PREPEND CPACK_MODULE_PATH "${CMAKE_CURRENT_SOURCE_DIR}/nsis")

include(CPack)
