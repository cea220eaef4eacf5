# SPDX-License-Identifier: GPL-3.0-or-later
# The receiver's real use check: the window under Xvfb, sound through the
# private server.
add_test(NAME ReceiverRealUseSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/receiver/receiver_real_use_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(ReceiverRealUseSoundCheck PROPERTIES TIMEOUT 120)
