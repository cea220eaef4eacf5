# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the package's changelog in Debian's form from CHANGELOG.md: each
# "## VERSION - YYYY-MM-DD" heading is an entry, its "- " items the changes.
#   cmake -DINPUT=CHANGELOG.md -DOUTPUT=changelog -DPACKAGE=voxhive
#         -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
file(STRINGS ${INPUT} lines)
set(days Sun Mon Tue Wed Thu Fri Sat)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(out "")
set(trailer "")

# The RFC 5322 date Debian wants, at noon UTC of the day given.
function(rfc_date year month day result)
  # Sakamoto's weekday: 0 is Sunday.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR m0 "${month} - 1")
  list(GET offsets ${m0} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET days ${weekday} dayname)
  list(GET months ${m0} monthname)
  math(EXPR d "${day}")
  set(${result} "${dayname}, ${d} ${monthname} ${year} 12:00:00 +0000" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS lines)
  if(line MATCHES "^## ([0-9][^ ]*) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    set(version ${CMAKE_MATCH_1})
    rfc_date(${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4} date)
    string(APPEND out "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
  elseif(trailer AND line MATCHES "^- (.*)$")
    string(APPEND out "  * ${CMAKE_MATCH_1}\n")
  elseif(trailer AND line MATCHES "^  +(.*)$")
    string(APPEND out "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT trailer)
  message(FATAL_ERROR "${INPUT}: no \"## VERSION - YYYY-MM-DD\" heading")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUTPUT} "${out}${trailer}")
