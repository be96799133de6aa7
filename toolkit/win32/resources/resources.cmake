# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources of the game: the art pictures (RCDATA, loaded by file name, e.g.
# "board.png", with "@" written as "_"), the program icon made at build time from the PNG icons, the manifest
# (common controls 6, DPI awareness) and the version resource, its version the project's.
#
#   xq_add_windows_resources(TARGET)
set(XQ_WIN32_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "The Windows resources")

function(xq_add_windows_resources target)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(art_dir ${PROJECT_SOURCE_DIR}/window/art)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  file(MAKE_DIRECTORY ${out_dir})

  file(GLOB icons CONFIGURE_DEPENDS ${art_dir}/icon-*.png)
  # Smallest first, as Windows' own icons list them.
  set(icon_list "")
  foreach(size 16 32 48 64 128 256)
    if(EXISTS ${art_dir}/icon-${size}.png)
      list(APPEND icon_list ${art_dir}/icon-${size}.png)
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${out_dir}/xqboard.ico
    COMMAND Python3::Interpreter -B ${XQ_WIN32_RESOURCE_DIR}/make_ico.py ${out_dir}/xqboard.ico
            ${icon_list}
    DEPENDS ${icon_list} ${XQ_WIN32_RESOURCE_DIR}/make_ico.py
    COMMENT "Making the program icon xqboard.ico")

  set(XQ_VERSION_QUAD
      "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  set(XQ_VERSION_COMMAS
      "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  configure_file(${XQ_WIN32_RESOURCE_DIR}/xqboard.manifest ${out_dir}/xqboard.manifest @ONLY)

  # Every picture but the icons, by its file name.
  file(GLOB pictures CONFIGURE_DEPENDS ${art_dir}/*.png)
  set(XQ_ART_LINES "")
  foreach(picture ${pictures})
    get_filename_component(name ${picture} NAME)
    if(NOT name MATCHES "^icon-")
      # A resource name may hold "." but not "@": board@2x.png is named board_2x.png.
      string(REPLACE "@" "_" rc_name ${name})
      string(APPEND XQ_ART_LINES "${rc_name} RCDATA \"${picture}\"\n")
    endif()
  endforeach()
  set(XQ_ICON_FILE ${out_dir}/xqboard.ico)
  set(XQ_MANIFEST_FILE ${out_dir}/xqboard.manifest)
  # The art's paths hold "@" (board@2x.png), so they join the file after configuring.
  configure_file(${XQ_WIN32_RESOURCE_DIR}/xqboard.rc.in ${out_dir}/xqboard.rc.part @ONLY)
  file(READ ${out_dir}/xqboard.rc.part rc_text)
  file(WRITE ${out_dir}/xqboard.rc.new "${rc_text}${XQ_ART_LINES}")
  configure_file(${out_dir}/xqboard.rc.new ${out_dir}/xqboard.rc COPYONLY)
  set_source_files_properties(${out_dir}/xqboard.rc PROPERTIES
    OBJECT_DEPENDS "${out_dir}/xqboard.ico;${out_dir}/xqboard.manifest;${pictures}")
  target_sources(${target} PRIVATE ${out_dir}/xqboard.rc ${out_dir}/xqboard.ico)
endfunction()
