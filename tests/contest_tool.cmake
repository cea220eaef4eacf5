# SPDX-License-Identifier: GPL-3.0-or-later
# The contest tool's tests run the built tool.
add_dependencies(voxhive_tests voxhive-contest)
