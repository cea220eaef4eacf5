// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contests this trainer knows, by ID.

#include <string_view>
#include <vector>

#include "rules/ContestDefinition.h"

// Every contest, in the order they are listed.
const std::vector<const ContestDefinition*>& AllContests();
// The contest of an ID ("wpx", "cqww"...); nullptr for none.
const ContestDefinition* FindContest(std::string_view id);
