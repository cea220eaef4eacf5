# SPDX-License-Identifier: GPL-3.0-or-later
# A bounded fuzz run of the WAVE reader, built with clang's libFuzzer from the
# reader's own sources only (no Qt). A missing clang++ fails the test.
find_program(VOXHIVE_CLANGXX NAMES clang++-14 clang++)
set(VOXHIVE_FUZZ_SECONDS 20 CACHE STRING "seconds of the fuzz run under ctest")
# A fixed seed, so the gate explores the same inputs on every run and a
# failure seen once is seen again; 0 lets libFuzzer draw one (long runs).
set(VOXHIVE_FUZZ_SEED 1 CACHE STRING "libFuzzer seed of the runs under ctest (0: random)")
add_test(NAME WaveReaderFuzz
  COMMAND ${CMAKE_COMMAND}
    -DCLANGXX=${VOXHIVE_CLANGXX}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/fuzz
    -DSECONDS=${VOXHIVE_FUZZ_SECONDS}
    -DSEED=${VOXHIVE_FUZZ_SEED}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/RunWaveReaderFuzz.cmake)
set_tests_properties(WaveReaderFuzz PROPERTIES TIMEOUT 600 LABELS fuzz)

# The same for the readers of the user's text files.
add_test(NAME TextReadersFuzz
  COMMAND ${CMAKE_COMMAND}
    -DCLANGXX=${VOXHIVE_CLANGXX}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/fuzz
    -DSECONDS=${VOXHIVE_FUZZ_SECONDS}
    -DSEED=${VOXHIVE_FUZZ_SEED}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/RunTextReadersFuzz.cmake)
set_tests_properties(TextReadersFuzz PROPERTIES TIMEOUT 600 LABELS fuzz)

# The same for the contest's script and voice table.
add_test(NAME ContestFilesFuzz
  COMMAND ${CMAKE_COMMAND}
    -DCLANGXX=${VOXHIVE_CLANGXX}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/fuzz
    -DSECONDS=${VOXHIVE_FUZZ_SECONDS}
    -DSEED=${VOXHIVE_FUZZ_SEED}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/RunContestFilesFuzz.cmake)
set_tests_properties(ContestFilesFuzz PROPERTIES TIMEOUT 600 LABELS fuzz)

# The same for the contest rules' readers (call history files, typed exchanges).
add_test(NAME RulesTextFuzz
  COMMAND ${CMAKE_COMMAND}
    -DCLANGXX=${VOXHIVE_CLANGXX}
    -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
    -DWORK_DIR=${CMAKE_BINARY_DIR}/fuzz
    -DSECONDS=${VOXHIVE_FUZZ_SECONDS}
    -DSEED=${VOXHIVE_FUZZ_SEED}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/RunRulesTextFuzz.cmake)
set_tests_properties(RulesTextFuzz PROPERTIES TIMEOUT 600 LABELS fuzz)
