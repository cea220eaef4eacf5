# SPDX-License-Identifier: GPL-3.0-or-later
# Read by cpack before it packs. Unless the environment dates the build, the
# newest changelog entry does, so two builds of one source give one package.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} OR "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VOXHIVE_SOURCE_DATE_EPOCH}")
endif()
