// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a busted copy is shown wherever the trainer shows one: the wrong
// characters in red, "_" where one was left out.

#include <QString>

#include "training/CopyScore.h"

// The copy as HTML, its wrong characters marked when it is busted.
QString MarkedCopyHtml(const ScoredEntry& entry);
