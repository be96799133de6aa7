# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition's site, built into <build>/site/: the page and its loader, the
# toolkit's page script, the program (xqboard.js, xqboard.wasm, with the book and the
# help in its own file system), the pictures, the web fonts cut down to the game's
# characters with their licence notices, the manifest and the service worker.
set(XQ_SITE ${PROJECT_BINARY_DIR}/site)
set(XQ_WEB_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/web)

# The book is read from the current folder ("/"), the help beside the program.
target_link_options(xqboard PRIVATE
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/step.dat@/step.dat"
  "SHELL:--embed-file ${CMAKE_CURRENT_SOURCE_DIR}/help/xqcore.hlp@/xqcore.hlp")
set_target_properties(xqboard PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${XQ_SITE}
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/data/step.dat;${CMAKE_CURRENT_SOURCE_DIR}/help/xqcore.hlp")

set(XQ_SITE_OUTPUTS)
macro(xq_site_copy from to)
  add_custom_command(OUTPUT ${XQ_SITE}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${XQ_SITE}/${to}
    DEPENDS ${from} VERBATIM)
  list(APPEND XQ_SITE_OUTPUTS ${XQ_SITE}/${to})
endmacro()

foreach(file index.html loader.js site.css sw.js manifest.webmanifest)
  xq_site_copy(${XQ_WEB_SOURCE}/${file} ${file})
endforeach()
xq_site_copy(${XQ_WEB_PAGE_SCRIPT} page.js)
file(GLOB XQ_ART_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.png)
foreach(file ${XQ_ART_FILES})
  get_filename_component(name ${file} NAME)
  xq_site_copy(${file} art/${name})
endforeach()

# The fonts: AR PL UKai CN (the Kai face) and WenQuanYi Micro Hei (the sans), kept to
# the characters of the window's and the toolkit's sources, of the page (its style sheet's
# marks too) and of the help. The marks are ones the sans face has.
set(XQ_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "A Python with fontTools and brotli (python3-fonttools, python3-brotli)")
set(XQ_KAI_FONT /usr/share/fonts/truetype/arphic/ukai.ttc CACHE FILEPATH "AR PL UKai (fonts-arphic-ukai)")
set(XQ_SANS_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "WenQuanYi Micro Hei (fonts-wqy-microhei)")
file(GLOB XQ_TEXT_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
  ${PROJECT_SOURCE_DIR}/toolkit/*.cpp ${PROJECT_SOURCE_DIR}/toolkit/web/*.cpp
  ${PROJECT_SOURCE_DIR}/toolkit/web/*.js ${XQ_WEB_SOURCE}/*.html ${XQ_WEB_SOURCE}/*.js ${XQ_WEB_SOURCE}/*.css
  ${CMAKE_CURRENT_SOURCE_DIR}/help/xqcore.hlp)
set(XQ_FONT_TEXT ${CMAKE_CURRENT_BINARY_DIR}/font_characters.txt)
add_custom_command(OUTPUT ${XQ_FONT_TEXT}
  COMMAND ${XQ_FONT_PYTHON} ${XQ_WEB_SOURCE}/font_characters.py ${XQ_FONT_TEXT} ${XQ_TEXT_SOURCES}
  DEPENDS ${XQ_WEB_SOURCE}/font_characters.py ${XQ_TEXT_SOURCES} VERBATIM)
foreach(font kai sans)
  if(font STREQUAL "kai")
    set(from ${XQ_KAI_FONT})
  else()
    set(from ${XQ_SANS_FONT})
  endif()
  add_custom_command(OUTPUT ${XQ_SITE}/fonts/xq-${font}.woff2
    COMMAND ${CMAKE_COMMAND} -E make_directory ${XQ_SITE}/fonts
    COMMAND ${XQ_FONT_PYTHON} -m fontTools.subset ${from} --font-number=0
      --text-file=${XQ_FONT_TEXT} --flavor=woff2 --layout-features=*
      --output-file=${XQ_SITE}/fonts/xq-${font}.woff2
    DEPENDS ${from} ${XQ_FONT_TEXT} VERBATIM)
  list(APPEND XQ_SITE_OUTPUTS ${XQ_SITE}/fonts/xq-${font}.woff2)
endforeach()
xq_site_copy(/usr/share/doc/fonts-arphic-ukai/copyright fonts/AR-PL-UKai-copyright.txt)
xq_site_copy(/usr/share/doc/fonts-wqy-microhei/copyright fonts/WenQuanYi-Micro-Hei-copyright.txt)

# The service worker's list of the site's files, named by the build's contents.
add_custom_command(OUTPUT ${XQ_SITE}/site-files.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${XQ_SITE} -P ${XQ_WEB_SOURCE}/site_files.cmake
  DEPENDS ${XQ_SITE_OUTPUTS} xqboard ${XQ_WEB_SOURCE}/site_files.cmake VERBATIM)
add_custom_target(xqboard_site ALL DEPENDS ${XQ_SITE_OUTPUTS} ${XQ_SITE}/site-files.js)
add_dependencies(xqboard_site xqboard)
