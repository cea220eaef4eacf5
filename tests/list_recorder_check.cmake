# SPDX-License-Identifier: GPL-3.0-or-later
# Recording a call list under Xvfb, sound through the private server.
add_test(NAME ListRecorderRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/takes/list_recorder_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(ListRecorderRealUseSoundCheck PROPERTIES TIMEOUT 120)
