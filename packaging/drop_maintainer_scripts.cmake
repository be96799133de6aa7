# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it has written the .deb (CPACK_POST_BUILD_SCRIPTS): takes out the
# postinst and postrm that CPack adds, which only run ldconfig. CPack adds them for every
# shared library below /usr/lib/<folder>, but libxqcore.so there is private to the
# program, found through its run path, and not for the dynamic loader's cache. The
# package is rebuilt with dpkg-deb from its unpacked tree, owner and group root.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb --raw-extract "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${deb}"
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
