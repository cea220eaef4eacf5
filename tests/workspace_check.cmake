# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's windows used together under Xvfb, sound through the private server.
add_test(NAME WorkspaceReviewPlaysRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/workspace/review_plays_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(WorkspaceReviewPlaysRealUseSoundCheck PROPERTIES TIMEOUT 240)
