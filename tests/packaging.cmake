# SPDX-License-Identifier: GPL-3.0-or-later
# What an install puts in place (checked with the desktop, AppStream and man
# tools), and an installed program's first start under Xvfb.
add_test(NAME InstallTreeCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/install_check.sh ${CMAKE_BINARY_DIR})
set_tests_properties(InstallTreeCheck PROPERTIES TIMEOUT 120)
add_test(NAME InstalledFirstStartCheck
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/first_start_check.sh ${CMAKE_BINARY_DIR}
          ${CMAKE_BINARY_DIR}/artifacts)
set_tests_properties(InstalledFirstStartCheck PROPERTIES TIMEOUT 240)
