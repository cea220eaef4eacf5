# SPDX-License-Identifier: GPL-3.0-or-later
# The tool's tests link its library and run the built tool as a process.
if(TARGET voxhive-calls)
  target_link_libraries(voxhive_tests PRIVATE voxhive_calls)
  add_dependencies(voxhive_tests voxhive-calls)
endif()
