// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icons by resource number.

#include <QIcon>

// The icon with the given number; a null icon for an unknown number.
QIcon LoadIconById(int id);
