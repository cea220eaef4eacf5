# SPDX-License-Identifier: GPL-3.0-or-later
# Build speed: the Qt-heavy targets parse Qt's headers (and with them much
# of the standard library) once, in a precompiled header, not in every source.
# Apply it by target name: voxhive_precompile_qt(TARGET...) for a Qt library
# or program, voxhive_precompile_tests(TARGET...) for a GoogleTest binary.
# Sources built with flags of their own (the bit-exact -ffp-contract=off of
# dsp/ and contest/) skip the header, so its code is never compiled under
# other flags than theirs. VOXHIVE_PCH=OFF builds without it.
option(VOXHIVE_PCH "precompile the Qt-heavy targets' common headers" ON)

# Qt's headers (they bring most of the standard library's): the standard
# library's own, precompiled too, make GCC 12 see more false overflows in
# std::string's inlined copies.
set(VOXHIVE_PCH_QT <QAction> <QApplication> <QCheckBox> <QComboBox> <QKeyEvent> <QLabel>
    <QLineEdit> <QMenu> <QPushButton> <QTimer> <QVBoxLayout> <QWidget>)

# GCC 12 inlines std::string's copies differently under a precompiled header
# and then sees out-of-bounds copies inside libstdc++ that are not there
# (-Warray-bounds, -Wstringop-overflow in char_traits.h, from operator+ and a
# moved string), as it sees overlapping ones without it (-Wno-restrict in
# CMakeLists.txt). The sources where it does are built without the header, so
# that the warnings stay on everywhere.
set(VOXHIVE_PCH_SKIP ${CMAKE_SOURCE_DIR}/review/RunRecordFile.cpp
    ${CMAKE_SOURCE_DIR}/tests/library/CallLogTest.cpp ${CMAKE_SOURCE_DIR}/tests/ui/TrainerDlgInputTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/world/CountryFileTest.cpp)

# Sources of the target that carry compile options of their own, or are listed
# above, skip the precompiled header.
function(voxhive_pch_skip target)
  get_target_property(srcs ${target} SOURCES)
  foreach(src ${srcs})
    get_source_file_property(own ${src} COMPILE_OPTIONS)
    if(own OR src IN_LIST VOXHIVE_PCH_SKIP)
      set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# voxhive_precompile_with("HEADER;..." TARGET...)
function(voxhive_precompile_with headers)
  if(NOT VOXHIVE_PCH)
    return()
  endif()
  foreach(target ${ARGN})
    target_precompile_headers(${target} PRIVATE ${headers})
    voxhive_pch_skip(${target})
  endforeach()
endfunction()

function(voxhive_precompile_qt)
  voxhive_precompile_with("${VOXHIVE_PCH_QT}" ${ARGN})
endfunction()

function(voxhive_precompile_tests)
  voxhive_precompile_with("<gtest/gtest.h>;<QTest>;${VOXHIVE_PCH_QT}" ${ARGN})
endfunction()
