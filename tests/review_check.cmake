# SPDX-License-Identifier: GPL-3.0-or-later
# Reviewing a run under Xvfb, the call played again heard through the private server.
add_test(NAME ReviewRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/review_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(ReviewRealUseSoundCheck PROPERTIES TIMEOUT 120)
