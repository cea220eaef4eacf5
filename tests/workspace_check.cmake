# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's windows used together under Xvfb, sound through the private server.
add_test(NAME WorkspaceReviewPlaysRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/workspace/review_plays_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(WorkspaceReviewPlaysRealUseSoundCheck PROPERTIES TIMEOUT 240)
# Forty holds in a row (a hundred in the soak run): each waits for its take,
# about 2.5 s a hold.
add_test(NAME WorkspaceHoldsRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/workspace/holds_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(WorkspaceHoldsRealUseSoundCheck PROPERTIES TIMEOUT 420)
# Two Escapes, then a restart that lists the last run and plays its call.
add_test(NAME WorkspaceKeptRunRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/workspace/kept_run_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(WorkspaceKeptRunRealUseSoundCheck PROPERTIES TIMEOUT 120)
# Every window at once on a 1366x768 screen: beside each other, text inside.
add_test(NAME WorkspaceScreenCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/workspace/screen_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(WorkspaceScreenCheck PROPERTIES TIMEOUT 120)
