# SPDX-License-Identifier: GPL-3.0-or-later
# The real use check: the window under Xvfb, sound through the private server.
add_test(NAME UiRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/real_use_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(UiRealUseSoundCheck PROPERTIES TIMEOUT 120)
