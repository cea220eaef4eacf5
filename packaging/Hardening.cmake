# SPDX-License-Identifier: GPL-3.0-or-later
# The hardening Debian builds its own packages with, from dpkg-buildflags:
# fortified functions, stack protection, format checks, read-only relocations
# bound at start. Its -O, -g and path-map flags are left to the build type.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags not found (package dpkg-dev): no hardening flags")
  return()
endif()
set(VOXHIVE_HARDENING_COMPILE)
set(VOXHIVE_HARDENING_LINK)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  foreach(flag ${flags})
    if(kind STREQUAL "LDFLAGS")
      if(flag MATCHES "^-Wl,-z,")
        list(APPEND VOXHIVE_HARDENING_LINK ${flag})
      endif()
    elseif(flag MATCHES "^(-D_FORTIFY_SOURCE=|-fstack-|-fcf-protection|-Wformat|-Werror=format)")
      list(APPEND VOXHIVE_HARDENING_COMPILE ${flag})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES VOXHIVE_HARDENING_COMPILE)
message(STATUS "Hardening: ${VOXHIVE_HARDENING_COMPILE} ${VOXHIVE_HARDENING_LINK}")
add_compile_options(${VOXHIVE_HARDENING_COMPILE})
add_link_options(${VOXHIVE_HARDENING_LINK})
