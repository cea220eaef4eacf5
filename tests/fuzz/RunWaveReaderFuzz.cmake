# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the WAVE reader fuzz target and its seed writer, writes the seeds and
# runs the fuzzer for SECONDS. Called by ctest with -D CLANGXX, SOURCE_DIR,
# WORK_DIR and SECONDS; also usable by hand for a long run.
if(NOT CLANGXX OR NOT EXISTS "${CLANGXX}")
  message(FATAL_ERROR "clang++ not found: the fuzz target needs Debian's clang and libclang-rt-dev")
endif()
if(NOT SEED)
  set(SEED 0)
endif()
if(NOT SECONDS)
  set(SECONDS 20)
endif()

set(seeds ${WORK_DIR}/seeds)
set(corpus ${WORK_DIR}/corpus)
file(MAKE_DIRECTORY ${seeds} ${corpus})

set(common -std=c++20 -g -Wall -Wextra -I${SOURCE_DIR} -I${SOURCE_DIR}/tests)
set(reader_sources
  ${SOURCE_DIR}/tests/fuzz/WaveReaderFuzz.cpp
  ${SOURCE_DIR}/library/WaveReader.cpp
  ${SOURCE_DIR}/platform/CRiffReader.cpp)

function(run_step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc})")
  endif()
endfunction()

run_step("building the fuzz target"
  ${CLANGXX} ${common} -O1 -fno-omit-frame-pointer
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
  ${reader_sources} -o ${WORK_DIR}/WaveReaderFuzz)
run_step("building the seed writer"
  ${CLANGXX} ${common} -O1 ${SOURCE_DIR}/tests/fuzz/WaveSeeds.cpp -o ${WORK_DIR}/WaveSeeds)
run_step("writing the seeds" ${WORK_DIR}/WaveSeeds ${seeds})
# Inputs up to 256 KiB: a file whose data passes the ten-second cap (220500
# bytes) must be fuzzed too, not only what fits libFuzzer's default 4096.
set(max_len 262144)
execute_process(
  COMMAND ${WORK_DIR}/WaveReaderFuzz -max_total_time=${SECONDS} -seed=${SEED} -timeout=5 -rss_limit_mb=2048
    -max_len=${max_len} -print_final_stats=1 -artifact_prefix=${WORK_DIR}/ ${corpus} ${seeds}
  RESULT_VARIABLE rc ERROR_VARIABLE log)
message("${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzz run failed (${rc})")
endif()
string(REGEX MATCH "WaveReaderFuzz: [0-9]+ inputs, ([0-9]+) read up to the cap" tally "${log}")
if(NOT tally OR CMAKE_MATCH_1 EQUAL 0)
  message(FATAL_ERROR "no input of the fuzz run was read up to the ten-second cap")
endif()
message(STATUS "${tally}")
