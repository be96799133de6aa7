# SPDX-License-Identifier: GPL-3.0-or-later
# The releases of CHANGELOG.md, read once for everything that names a version or a
# release: the package's changelog, the manual page and the AppStream metainfo. The
# version itself is project(VERSION); the newest release must be that version.
#
# Sets, in the including scope:
#   XQ_RELEASE_DATE          the newest release's date, YYYY-MM-DD
#   XQ_METAINFO_RELEASES     the <release> elements of the metainfo, newest first
#   XQ_DEBIAN_CHANGELOG      the package's changelog, its maintainer left as
#                            @XQ_PACKAGE_MAINTAINER@ for string(CONFIGURE)

set(XQ_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${XQ_CHANGELOG})
# Read as lines; a semicolon would split a CMake list, so it travels as a stand-in
# until the texts are written.
file(READ ${XQ_CHANGELOG} xq_text)
string(REPLACE ";" "{semicolon}" xq_text "${xq_text}")
string(REPLACE "\n" ";" xq_lines "${xq_text}")

# Day of the week of a date, for the package changelog's RFC 5322 date line.
function(xq_rfc5322_date iso out)
  string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso}")
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "${CMAKE_MATCH_2}")
  math(EXPR day "${CMAKE_MATCH_3}")
  # Zeller's congruence, January and February counted as months 13 and 14.
  set(y ${year})
  set(m ${month})
  if(m LESS 3)
    math(EXPR m "${m} + 12")
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR h "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${h} weekday)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  math(EXPR index "${month} - 1")
  list(GET months ${index} month_name)
  set(${out} "${weekday}, ${CMAKE_MATCH_3} ${month_name} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

function(xq_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(XQ_METAINFO_RELEASES "")
set(XQ_DEBIAN_CHANGELOG "")
set(xq_versions "")
set(xq_version "")
set(xq_item "")
# A sentinel heading closes the last release.
list(APPEND xq_lines "## END")
foreach(line IN LISTS xq_lines)
  # Backticks mark code in Markdown; the package and the metainfo show plain text.
  string(REPLACE "`" "" line "${line}")
  if(line MATCHES "^- (.*)$" OR line MATCHES "^## ")
    if(NOT xq_item STREQUAL "")
      xq_xml_escape("${xq_item}" escaped)
      string(APPEND xq_metainfo_items "          <li>${escaped}</li>\n")
      set(xq_item "")
    endif()
  endif()
  if(line MATCHES "^## ")
    if(NOT xq_version STREQUAL "")
      string(APPEND XQ_METAINFO_RELEASES
        "    <release version=\"${xq_version}\" date=\"${xq_date}\">\n"
        "      <description>\n        <ul>\n${xq_metainfo_items}        </ul>\n"
        "      </description>\n    </release>\n")
      xq_rfc5322_date(${xq_date} rfc_date)
      string(APPEND XQ_DEBIAN_CHANGELOG
        "xqboard (${xq_version}) unstable; urgency=medium\n\n${xq_debian_items}\n"
        " -- @XQ_PACKAGE_MAINTAINER@  ${rfc_date}\n\n")
    endif()
    if(line STREQUAL "## END")
      break()
    endif()
    if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      message(FATAL_ERROR "CHANGELOG.md: a release heading is '## VERSION (YYYY-MM-DD)', not '${line}'")
    endif()
    set(xq_version ${CMAKE_MATCH_1})
    set(xq_date ${CMAKE_MATCH_2})
    list(APPEND xq_versions ${xq_version})
    if(NOT DEFINED XQ_RELEASE_DATE)
      set(XQ_RELEASE_DATE ${xq_date})
    endif()
    set(xq_metainfo_items "")
    set(xq_debian_items "")
  elseif(xq_version STREQUAL "")
    # The file's introduction, before the first release.
  elseif(line MATCHES "^- (.*)$")
    set(xq_item "${CMAKE_MATCH_1}")
    string(APPEND xq_debian_items "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  +(.*)$")
    string(APPEND xq_item " ${CMAKE_MATCH_1}")
    string(APPEND xq_debian_items "    ${CMAKE_MATCH_1}\n")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md: release ${xq_version}: not an item: '${line}'")
  endif()
endforeach()

list(GET xq_versions 0 xq_newest)
if(NOT xq_newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${xq_newest}, the project's version "
    "is ${PROJECT_VERSION}: add the release to CHANGELOG.md")
endif()
string(STRIP "${XQ_DEBIAN_CHANGELOG}" XQ_DEBIAN_CHANGELOG)
string(APPEND XQ_DEBIAN_CHANGELOG "\n")
foreach(text XQ_METAINFO_RELEASES XQ_DEBIAN_CHANGELOG)
  string(REPLACE "{semicolon}" ";" ${text} "${${text}}")
endforeach()
