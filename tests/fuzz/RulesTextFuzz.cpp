// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for what the contest rules read from outside: call
// history files and the exchanges the operator types. The first byte picks
// the reader. Never a crash or a hang; a problem is a line of text without
// control characters; an exchange taken is one every field of is valid, and
// the text made from it reads back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "rules/CallHistory.h"
#include "rules/ContestRegistry.h"
#include "rules/ExchangeParser.h"

namespace {

void CheckLine(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20) std::abort();
}

StationRecord Station(const char* call, const char* prefix, const char* continent) {
    StationRecord s;
    s.call = call;
    s.dxccPrefix = prefix;
    s.continent = continent;
    s.cqZone = 5;
    s.ituZone = 8;
    return s;
}

void History(const std::string& text) {
    const CallHistory h = ParseCallHistory(text);
    if (h.problems.size() > kCallHistoryMaxProblems + 1) std::abort();
    for (const std::string& p : h.problems) CheckLine(p);
    for (const ContestDefinition* contest : AllContests())
        for (const auto& [call, row] : h.rows) {
            const StationRecord s = Station(call.c_str(), "K", "NA");
            const Exchange e = HistoryExchange(*contest, s, row);
            for (const auto& [field, value] : e.Values())
                if (!ContestValueProblem(*contest, field, value, s).empty()) std::abort();
        }
}

void Exchanges(const std::string& text) {
    const StationRecord stations[] = {Station("K1ABC", "K", "NA"), Station("DL1ABC", "DL", "EU")};
    for (const ContestDefinition* contest : AllContests())
        for (const StationRecord& me : stations) {
            const ParsedExchange p = ParseOwnExchange(*contest, me, text);
            if (!p.ok) {
                CheckLine(p.error);
                continue;
            }
            // A headquarters station types his society.
            StationRecord who = me;
            if (p.exchange.Has(ExchangeField::kSociety))
                who.sends.Set(ExchangeField::kSociety, p.exchange.Get(ExchangeField::kSociety));
            std::string again;
            for (ExchangeField f : TypedOwnFields(*contest, who)) {
                if (!ContestValueProblem(*contest, f, p.exchange.Get(f), who).empty())
                    std::abort();
                again += (again.empty() ? "" : " ") + p.exchange.Get(f);
            }
            const ParsedExchange back = ParseOwnExchange(*contest, me, again);
            if (!back.ok || !(back.exchange == p.exchange)) std::abort();
        }
    const ParsedExchange any = ParseAnyOrder(*FindContest("ss"), stations[0], text);
    if (any.ok) {
        for (const auto& [field, value] : any.exchange.Values())
            if (!ContestValueProblem(*FindContest("ss"), field, value, stations[0]).empty())
                std::abort();
    } else {
        CheckLine(any.error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) History(text);
    else Exchanges(text.substr(0, 200));
    return 0;
}
