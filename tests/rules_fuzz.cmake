# SPDX-License-Identifier: GPL-3.0-or-later
# A bounded fuzz run of the contest rules' readers (call history files, typed
# exchanges), built with clang's libFuzzer from the rules' sources only.
find_program(VOXHIVE_CLANGXX NAMES clang++-14 clang++)
set(VOXHIVE_FUZZ_SECONDS 20 CACHE STRING "seconds of the fuzz run under ctest")
add_test(NAME RulesTextFuzz
  COMMAND ${CMAKE_COMMAND}
    -DCLANGXX=${VOXHIVE_CLANGXX}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/fuzz
    -DSECONDS=${VOXHIVE_FUZZ_SECONDS}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/RunRulesTextFuzz.cmake)
set_tests_properties(RulesTextFuzz PROPERTIES TIMEOUT 600 LABELS fuzz)
