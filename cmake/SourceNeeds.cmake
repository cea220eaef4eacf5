# SPDX-License-Identifier: GPL-3.0-or-later
# What a source file needs beyond the standard library: "window" when it
# includes a header of Qt or of xcb, "sound" when one of SDL, "" when none;
# our own headers it includes are followed, so a file that includes a window's
# header needs a window too. Each file is read once a configure run.

function(voxhive_source_needs file out)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY VOXHIVE_NEEDS_${key} SET)
  if(known)
    get_property(needs GLOBAL PROPERTY VOXHIVE_NEEDS_${key})
    set(${out} "${needs}" PARENT_SCOPE)
    return()
  endif()
  # Headers that include each other end here.
  set_property(GLOBAL PROPERTY VOXHIVE_NEEDS_${key} "")
  set(needs "")
  file(STRINGS ${file} includes REGEX "^#include [<\"]")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include [<\"]([^>\"]+)[>\"].*" "\\1" name "${line}")
    if(name MATCHES "^(Q[A-Za-z]|xcb/)")
      set(needs window)
      break()
    elseif(name MATCHES "^SDL")
      set(needs sound)
    elseif(EXISTS ${CMAKE_SOURCE_DIR}/${name})
      voxhive_source_needs(${CMAKE_SOURCE_DIR}/${name} inner)
      if(inner STREQUAL "window")
        set(needs window)
        break()
      elseif(inner STREQUAL "sound")
        set(needs sound)
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY VOXHIVE_NEEDS_${key} "${needs}")
  set(${out} "${needs}" PARENT_SCOPE)
endfunction()
