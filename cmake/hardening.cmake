# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags (dpkg-buildflags with hardening=+all) for every program and
# library of a Linux build, so that the packaged ones are built as the distribution
# builds its own: libc's checked forms of the string and memory calls where sizes are
# known (_FORTIFY_SOURCE=2, which needs the optimiser), a canary in every function with
# an array on its stack, and relocations made read-only once every symbol is bound at
# load time (relro, now). Off by default in a sanitizer's build, whose own checks these
# would only get in the way of, and outside Linux: MinGW's and the browser's linkers
# have neither flag.
set(XQ_HARDENING_DEFAULT OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
    AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(XQ_HARDENING_DEFAULT ON)
endif()
option(XQ_HARDENING "Build with Debian's hardening flags (fortify, stack protector, relro, now)"
  ${XQ_HARDENING_DEFAULT})

if(XQ_HARDENING)
  # A distribution's own CPPFLAGS may set the level already.
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro,-z,now)
endif()
