# SPDX-License-Identifier: GPL-3.0-or-later
# The tools' needed libraries are read against the program's own.
add_dependencies(voxhive_tests voxhive)
