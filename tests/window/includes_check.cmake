# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file of the window includes a widget set's header: a Qt header
# (<QString>, <QtWidgets/...>) or one of a toolkit back-end's own headers
# (toolkit/qt/, toolkit/win32/). The window speaks only to the toolkit's public headers.
# Run as: cmake -DSOURCE_DIR=<repository> -P includes_check.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

file(GLOB backend_headers
  ${SOURCE_DIR}/toolkit/qt/*.h ${SOURCE_DIR}/toolkit/win32/*.h)
set(backend_names)
foreach(header ${backend_headers})
  get_filename_component(name ${header} NAME)
  list(APPEND backend_names ${name})
endforeach()

file(GLOB_RECURSE sources ${SOURCE_DIR}/window/*.cpp ${SOURCE_DIR}/window/*.h)
set(found)
foreach(source ${sources})
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" target "${line}")
    get_filename_component(target_name "${target}" NAME)
    if(target MATCHES "^Q" OR target MATCHES "^(qt|win32)/" OR target MATCHES "/(qt|win32)/"
       OR target_name IN_LIST backend_names)
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      list(APPEND found "${shown}: ${line}")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no window sources found under ${SOURCE_DIR}/window")
endif()
if(found)
  list(JOIN found "\n  " listed)
  message(FATAL_ERROR "window/ includes widget-set headers:\n  ${listed}")
endif()
message(STATUS "${count} window sources include no widget-set header")
