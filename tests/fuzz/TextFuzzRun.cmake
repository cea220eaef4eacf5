# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the text readers' fuzz runs: included with CLANGXX, SOURCE_DIR,
# WORK_DIR and SECONDS set; text_fuzz_run builds NAME from its sources and
# runs it for SECONDS over its corpus and the seeds in SEEDS.
if(NOT CLANGXX OR NOT EXISTS "${CLANGXX}")
  message(FATAL_ERROR "clang++ not found: the fuzz target needs Debian's clang and libclang-rt-dev")
endif()
if(NOT SEED)
  set(SEED 0)
endif()
if(NOT SECONDS)
  set(SECONDS 20)
endif()

function(text_fuzz_run name seeds corpus prefix)
  execute_process(
    COMMAND ${CLANGXX} -std=c++20 -g -O1 -Wall -Wextra -I${SOURCE_DIR} -fno-omit-frame-pointer
      -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
      ${ARGN} -o ${WORK_DIR}/${name}
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "building the fuzz target failed (${rc})")
  endif()
  execute_process(
    COMMAND ${WORK_DIR}/${name} -max_total_time=${SECONDS} -seed=${SEED} -timeout=5 -rss_limit_mb=2048
      -max_len=65536 -print_final_stats=1 -artifact_prefix=${WORK_DIR}/${prefix} ${corpus} ${seeds}
    RESULT_VARIABLE rc ERROR_VARIABLE log)
  message("${log}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the fuzz run failed (${rc})")
  endif()
endfunction()
