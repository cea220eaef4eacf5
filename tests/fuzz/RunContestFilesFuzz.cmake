# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the contest files' fuzz target (script, voice table, settings), writes a few
# seeds and runs the fuzzer for SECONDS. Called by ctest with -D CLANGXX,
# SOURCE_DIR, WORK_DIR and SECONDS.
include(${CMAKE_CURRENT_LIST_DIR}/TextFuzzRun.cmake)
set(seeds ${WORK_DIR}/contest-seeds)
set(corpus ${WORK_DIR}/contest-corpus)
file(MAKE_DIRECTORY ${seeds} ${corpus})

# The first byte picks the reader (modulo 3): the script, the voice table,
# the window's settings.
file(WRITE ${seeds}/script "0# a QSO\n0 cq\n3.5 call k1abc\n5 exch K1ABC\n7.25 agn\n9 log K1ABC 59 014\n9 tu\n12 call K1?\n13 mycall\n20 end\n")
file(WRITE ${seeds}/settings "2mycall=DL1ABC\nmode=pileup\nminutes=10\nactivity=3\nssb=1\nmonitor=off\nflutter=few\n")
file(WRITE ${seeds}/table "1file\tcall\tengine\tvoice\tspeed\tpitch\nk1abc.wav\tK1ABC\tespeak\tgmw/en-US+m3\t100\t100\nw1aw.wav\tW1AW\tflite\tslt\t90\t110\n")

# The settings name a contest: the contests' definitions come along.
file(GLOB rules_sources ${SOURCE_DIR}/rules/*.cpp ${SOURCE_DIR}/rules/contests/*.cpp
     ${SOURCE_DIR}/world/*.cpp)
set(sources
  ${rules_sources}
  ${SOURCE_DIR}/tests/fuzz/ContestFilesFuzz.cpp
  ${SOURCE_DIR}/contest/ContestScript.cpp
  ${SOURCE_DIR}/contest/ContestSettings.cpp
  ${SOURCE_DIR}/contest/VoiceTable.cpp
  ${SOURCE_DIR}/contest/CContestRandom.cpp
  ${SOURCE_DIR}/contest/OperatorMessages.cpp
  ${SOURCE_DIR}/takes/CCallSign.cpp
  ${SOURCE_DIR}/speech/SpokenText.cpp
  ${SOURCE_DIR}/platform/OutsideName.cpp
  ${SOURCE_DIR}/platform/SettingsLines.cpp
  ${SOURCE_DIR}/platform/ShownText.cpp
  ${SOURCE_DIR}/platform/UserFile.cpp)
text_fuzz_run(ContestFilesFuzz ${seeds} ${corpus} contest- ${sources})
