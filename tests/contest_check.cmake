# SPDX-License-Identifier: GPL-3.0-or-later
# The contest window's real use: under Xvfb, sound through the private server.
add_test(NAME ContestRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/contest/contest_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(ContestRealUseSoundCheck PROPERTIES TIMEOUT 300)
