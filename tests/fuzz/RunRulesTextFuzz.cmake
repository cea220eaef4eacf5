# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the contest rules' fuzz target (call history files, typed
# exchanges) from the rules' own sources, writes a few seeds and runs it for
# SECONDS. Called by ctest with -D CLANGXX, SOURCE_DIR, WORK_DIR and SECONDS.
include(${CMAKE_CURRENT_LIST_DIR}/TextFuzzRun.cmake)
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
text_fuzz_run(RulesTextFuzz ${seeds} ${corpus} rules- ${SOURCE_DIR}/tests/fuzz/RulesTextFuzz.cpp ${sources})
