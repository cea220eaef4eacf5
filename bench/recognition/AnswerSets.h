// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the recogniser's benchmarks draw their answers from: calls of the
// usual shapes, a call miscopied, the voices kept for tuning and the others.

#include <random>
#include <string>
#include <vector>

#include "recognition/CAnswerDecoder.h"
#include "support/SpokenAnswers.h"

std::string RandomCall(std::mt19937& r);
// One letter of the suffix heard as another.
std::string Miscopy(const std::string& call, std::mt19937& r);
// The three voices the weights were tuned on, or the twelve measured.
std::vector<AnswerVoice> Voices(bool bTuning);
// The process's resident memory, from /proc.
double ResidentMb();

// One to four callers into context, a few calls one letter off each and
// thirty others on the air; the call the operator says: one of the callers,
// or with bMiscopied one letter off it and none on the air.
std::string DrawCallers(std::mt19937& r, AnswerContext& context, bool bMiscopied);

struct TimedResult {
    AnswerResult result;
    double afterReleaseMs = 0;  // from the last sample to the result
    double decodeSeconds = 0;   // from the start of the answer to the result
    double audioSeconds = 0;
};

// Samples at 16 kHz decoded with the grammar of context, fed 10 ms at a
// time as a microphone gives them. false with error if the answer cannot
// begin.
bool DecodeTimed(CAnswerDecoder& decoder, const AnswerContext& context,
                 const std::vector<std::int16_t>& samples, TimedResult& out, std::string& error);

// The times of a set of answers.
struct DecodeTimes {
    std::vector<double> afterReleaseMs;
    double decodeSeconds = 0, audioSeconds = 0;

    void Add(const TimedResult& t);
    double MedianAfterReleaseMs() const;
    double RealtimeFactor() const { return audioSeconds > 0 ? decodeSeconds / audioSeconds : 0; }
};
