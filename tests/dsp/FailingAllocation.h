// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes one of the coming non-throwing array allocations of this thread fail,
// to reach the paths where a constructor finds no memory.

// The n-th (1 = the next) nothrow new[] on this thread returns null; 0 disarms.
void FailNothrowArrayAllocation(int n);
