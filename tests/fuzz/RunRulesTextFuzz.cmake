# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the contest rules' fuzz target (call history files, typed
# exchanges) from the rules' own sources, writes a few seeds and runs it for
# SECONDS. Called by ctest with -D CLANGXX, SOURCE_DIR, WORK_DIR and SECONDS.
if(NOT CLANGXX OR NOT EXISTS "${CLANGXX}")
  message(FATAL_ERROR "clang++ not found: the fuzz target needs Debian's clang and libclang-rt-dev")
endif()
if(NOT SECONDS)
  set(SECONDS 20)
endif()
set(seeds ${WORK_DIR}/rules-seeds)
set(corpus ${WORK_DIR}/rules-corpus)
file(MAKE_DIRECTORY ${seeds} ${corpus})

# The first byte picks the reader: 0 a call history, 1 a typed exchange.
file(WRITE ${seeds}/history "0# calls\n!!Order!!,Call,Name,State,Sect,CK,Prec,Exch1\nK1ABC,BOB,CT,CT,72,A,2A\nDL1ABC,HANS,,,,,B06\nW6XYZ,ANN,CA,SDG,99\n")
file(WRITE ${seeds}/dok "0DA0AA,B06\nDA0DOM,\nDL1ABC,NM\n")
file(WRITE ${seeds}/ss "1123A K1ABC 72 CT")
file(WRITE ${seeds}/naqp "1MIKE OH")
file(WRITE ${seeds}/fd "12A EMA")

file(GLOB sources ${SOURCE_DIR}/rules/*.cpp ${SOURCE_DIR}/rules/contests/*.cpp ${SOURCE_DIR}/world/*.cpp)
execute_process(
  COMMAND ${CLANGXX} -std=c++20 -g -O1 -Wall -Wextra -I${SOURCE_DIR} -fno-omit-frame-pointer
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
    ${SOURCE_DIR}/tests/fuzz/RulesTextFuzz.cpp ${sources} -o ${WORK_DIR}/RulesTextFuzz
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz target failed (${rc})")
endif()
execute_process(
  COMMAND ${WORK_DIR}/RulesTextFuzz -max_total_time=${SECONDS} -timeout=5 -rss_limit_mb=2048
    -max_len=65536 -print_final_stats=1 -artifact_prefix=${WORK_DIR}/rules- ${corpus} ${seeds}
  RESULT_VARIABLE rc ERROR_VARIABLE log)
message("${log}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzz run failed (${rc})")
endif()
