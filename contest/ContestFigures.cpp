// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestFigures.h"

#include <algorithm>
#include <cctype>

namespace {

// Reduces a session's timeline to figures: how many exchanges were sent and answered, how crowded
// the frequency was, and which serials and places were heard. MeasureContest walks the
// transmissions in order; for each operator message containing " 59 " it scans the earlier ones
// for other callers and the later ones for the partner's answer. The timeline must be sorted by
// start, since the scan for other callers stops at the first transmission starting no earlier than
// the message.
bool Overlaps(const Transmission& a, const Transmission& b) {
    return a.start < b.end && b.start < a.end;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: {1, 2, 3, 4} gives 3.
int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A station's report and serial: "59 014", a LID's "57 014".
bool HasReport(const std::string& text) {
    // In "K1ABC 59 012" the space at 8 matches: a space at 5, then "59" before it and a digit
    // after.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        if (at >= 2 && (at == 2 || text[at - 3] == ' ') && text[at - 2] >= '1' &&
            text[at - 2] <= '5' && std::isdigit(static_cast<unsigned char>(text[at - 1])) &&
            at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1])))
            return true;
    return false;
}

}  // namespace

ContestFigures MeasureContest(const std::vector<Transmission>& timeline, const CCountryFile& cty) {
    ContestFigures f;
    std::vector<int> others;
    std::vector<int> serials;
    std::int64_t lastOperatorEnd = 0;
    for (std::size_t i = 0; i < timeline.size(); ++i) {
        const Transmission& t = timeline[i];
        if (t.who != "operator") {
            if (const auto r = cty.Lookup(t.who)) {
                f.countries.insert(r->country);
                f.continents.insert(r->continent);
            }
            // The last number is the serial (a LID corrects a wrong one).
            if (HasReport(t.text))
                serials.push_back(std::atoi(t.text.c_str() + t.text.rfind(' ') + 1));
            continue;
        }
        const std::size_t space = t.text.find(" 59 ");
        if (space != std::string::npos) {
            ++f.exchanges;
            const std::string partner = t.text.substr(0, space);
            std::set<std::string> onAir;
            for (const Transmission& u : timeline) {
                if (u.start >= t.start) break;
                // A caller still sounding after the operator's previous message counts, and the
                // set counts him once however often he called.
                if (u.who != "operator" && u.who != partner && u.end > lastOperatorEnd)
                    onAir.insert(u.who);
            }
            others.push_back(static_cast<int>(onAir.size()));
            for (std::size_t j = i + 1; j < timeline.size(); ++j) {
                const Transmission& r = timeline[j];
                // The operator's next transmission closes the search, so a later reply is not
                // credited to this exchange.
                if (r.who == "operator") break;
                if (r.who != partner || !HasReport(r.text)) continue;
                ++f.replies;
                bool hit = false;
                for (const Transmission& u : timeline)
                    hit = hit || (u.who != partner && u.who != "operator" && Overlaps(u, r));
                f.covered += hit;
                break;
            }
        }
        lastOperatorEnd = t.end;
    }
    f.medianOthers = Median(others);
    if (!serials.empty()) {
        std::sort(serials.begin(), serials.end());
        f.serialMin = serials.front();
        f.serialMedian = serials[serials.size() / 2];
        f.serialMax = serials.back();
    }
    return f;
}
