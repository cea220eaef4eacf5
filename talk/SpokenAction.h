// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Between the session and the recogniser: what the operator can say at this
// point of the session, and what the session does with what he said.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "contest/ContestAction.h"
#include "contest/ContestTypes.h"
#include "recognition/AnswerGrammar.h"
#include "recognition/AnswerResult.h"

// The stations calling now (or in QSO with him) are the callers; every other
// station of the session is a call he may have meant. exchange: what he
// sends after a call (empty: the report and a serial).
AnswerContext SpokenContext(const ContestSnapshot& snapshot, const std::string& myCall,
                            const std::vector<SpokenField>& exchange = {});

// The action the same text typed would be ("exch K1ABC" for "K1ABC 59 14":
// the session sends his exchange), heard what was recognised as typed;
// false for a result that says nothing the session can send.
bool SpokenAction(const AnswerResult& result, ContestAction& action);

// What the operator said as it goes on the air: resampled from rate to the
// session's, as long as he spoke, to the sample.
std::shared_ptr<const std::vector<std::int16_t>> AirSamples(const std::vector<std::int16_t>& said,
                                                            int rate, int sessionRate);
