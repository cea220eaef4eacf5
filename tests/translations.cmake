# SPDX-License-Identifier: GPL-3.0-or-later
# The tests load the windows' translations from the program's folder.
add_dependencies(voxhive_tests voxhive_translations)
