# SPDX-License-Identifier: GPL-3.0-or-later
# Keyboard and screen-reader use, read from the accessibility bus under Xvfb;
# the recorder's part goes through the private sound server.
add_test(NAME AccessRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/access/a11y_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
# A hang guard only: the walk takes about a minute and a half on a quiet
# machine, much longer on a busy one under the sanitizers.
set_tests_properties(AccessRealUseSoundCheck PROPERTIES TIMEOUT 480)
