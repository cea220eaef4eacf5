// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The contests, one file each.

#include "rules/ContestDefinition.h"

// Gives access to the contests' rules as references to const definitions, which callers read but
// do not own.
const ContestDefinition& WpxContest();
const ContestDefinition& CqwwContest();
const ContestDefinition& ArrlDxContest();
const ContestDefinition& IaruContest();
const ContestDefinition& NaqpContest();
const ContestDefinition& SsContest();
const ContestDefinition& FdContest();
const ContestDefinition& WagContest();
