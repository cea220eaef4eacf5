// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the recogniser's benchmarks draw their answers from: calls of the
// usual shapes, a call miscopied, the voices kept for tuning and the others.

#include <random>
#include <string>
#include <vector>

#include "support/SpokenAnswers.h"

std::string RandomCall(std::mt19937& r);
// One letter of the suffix heard as another.
std::string Miscopy(const std::string& call, std::mt19937& r);
// The three voices the weights were tuned on, or the twelve measured.
std::vector<AnswerVoice> Voices(bool bTuning);
// The process's resident memory, from /proc.
double ResidentMb();
