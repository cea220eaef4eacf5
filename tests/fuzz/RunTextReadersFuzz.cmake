# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the text readers' fuzz target (history records, receiver settings,
# call lists), writes a few seeds and runs the fuzzer for SECONDS. Called by
# ctest with -D CLANGXX, SOURCE_DIR, WORK_DIR and SECONDS.
include(${CMAKE_CURRENT_LIST_DIR}/TextFuzzRun.cmake)
set(seeds ${WORK_DIR}/text-seeds)
set(corpus ${WORK_DIR}/text-corpus)
file(MAKE_DIRECTORY ${seeds} ${corpus})

# The first byte picks the reader: 0 history, 1 settings, 2 call list.
file(READ ${SOURCE_DIR}/tests/training/data/copy-history-1.0.4.jsonl history)
file(WRITE ${seeds}/history "0${history}")
file(WRITE ${seeds}/settings "1# Voxhive receiver\nrit=-300\ngain=6.5\nhiss=on\nhiss_level=-20\nfilter=on\nfilter_low=300\nfilter_high=2700\n")
# A level with more digits than "%g" keeps: once written again as 6.51111.
file(WRITE ${seeds}/settings-digits "1gain=6.511111111111111\nhiss_level=-20.000000000000004\n")
file(WRITE ${seeds}/list "2# calls\nK1ABC\nDL2ABC/P\nEA8/DL1AB\n\nnot a call\nW1AW\n")

set(sources
  ${SOURCE_DIR}/tests/fuzz/TextReadersFuzz.cpp
  ${SOURCE_DIR}/training/CCopyHistory.cpp
  ${SOURCE_DIR}/training/CJsonLinesFile.cpp
  ${SOURCE_DIR}/training/CopyScore.cpp
  ${SOURCE_DIR}/training/ScoreReport.cpp
  ${SOURCE_DIR}/platform/CRecordFile.cpp
  ${SOURCE_DIR}/platform/UserFile.cpp
  ${SOURCE_DIR}/platform/UserFolders.cpp
  ${SOURCE_DIR}/platform/AtomicFile.cpp
  ${SOURCE_DIR}/platform/ShownText.cpp
  ${SOURCE_DIR}/receiver/ReceiverSettings.cpp
  ${SOURCE_DIR}/takes/CCallListParser.cpp
  ${SOURCE_DIR}/takes/CCallSign.cpp
  ${SOURCE_DIR}/speech/SpokenText.cpp
  ${SOURCE_DIR}/world/PhoneticAlphabet.cpp)
text_fuzz_run(TextReadersFuzz ${seeds} ${corpus} text- ${sources})
