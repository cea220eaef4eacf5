# SPDX-License-Identifier: GPL-3.0-or-later
# The tests load the windows' translations from the program's folder.
add_dependencies(voxhive_tests voxhive_translations)
# The .ts files hold every text of the windows' sources, nothing they lost,
# and no unfinished translation (lupdate on a temporary copy).
add_test(NAME TranslationsInSyncCheck
  COMMAND bash ${CMAKE_SOURCE_DIR}/translations/update.sh --check)
set_tests_properties(TranslationsInSyncCheck PROPERTIES TIMEOUT 60)
