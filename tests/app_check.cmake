# SPDX-License-Identifier: GPL-3.0-or-later
# The program losing its display under Xvfb, sound through the private server.
add_test(NAME LostDisplaySoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/lost_display_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(LostDisplaySoundCheck PROPERTIES TIMEOUT 120)

# The program ended by SIGTERM, SIGINT and SIGHUP and its main window closed
# during a contest session, sound through the private server.
add_test(NAME SignalSoundCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/app/signal_check.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(SignalSoundCheck PROPERTIES TIMEOUT 180)
