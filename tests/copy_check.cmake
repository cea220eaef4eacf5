# SPDX-License-Identifier: GPL-3.0-or-later
# The copy check's real use: the window and the copy sheet under Xvfb, sound
# through the private server.
add_test(NAME CopyCheckRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/ui/copy_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(CopyCheckRealUseSoundCheck PROPERTIES TIMEOUT 120)
