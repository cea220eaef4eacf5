// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/ScoreReport.h"

#include <cstdio>

CJsonValue SummaryJson(const CopySummary& s) {
    CJsonValue o = CJsonValue::Object();
    o.Set("played", CJsonValue::Number(s.played));
    o.Set("copied", CJsonValue::Number(s.copied));
    o.Set("correct", CJsonValue::Number(s.correct));
    o.Set("busted", CJsonValue::Number(s.busted));
    o.Set("phantom", CJsonValue::Number(s.phantom));
    o.Set("dupes", CJsonValue::Number(s.dupes));
    o.Set("missed", CJsonValue::Number(s.missed));
    o.Set("accuracy", CJsonValue::Number(s.accuracy));
    return o;
}

CJsonValue ConfusionsJson(const std::vector<Confusion>& confusions) {
    CJsonValue list = CJsonValue::Array();
    for (const Confusion& c : confusions) {
        CJsonValue o = CJsonValue::Object();
        o.Set("played", CJsonValue::String(c.played));
        o.Set("copied", CJsonValue::String(c.copied));
        o.Set("count", CJsonValue::Number(c.count));
        list.Push(std::move(o));
    }
    return list;
}

CJsonValue ScoreJson(const CopyResult& r) {
    CJsonValue o = SummaryJson(r.summary);
    CJsonValue entries = CJsonValue::Array();
    for (const ScoredEntry& e : r.entries) {
        CJsonValue item = CJsonValue::Object();
        item.Set("copied", CJsonValue::String(e.copied));
        item.Set("verdict", CJsonValue::String(VerdictName(e.verdict)));
        if (e.verdict != CopyVerdict::Phantom) item.Set("played", CJsonValue::String(e.played));
        entries.Push(std::move(item));
    }
    o.Set("entries", std::move(entries));
    CJsonValue missed = CJsonValue::Array();
    for (const std::string& call : r.missedCalls) missed.Push(CJsonValue::String(call));
    o.Set("missed_calls", std::move(missed));
    o.Set("confusions", ConfusionsJson(r.confusions));
    return o;
}

std::string MarkedCopy(const ScoredEntry& entry) {
    if (entry.verdict != CopyVerdict::Busted) return entry.copied;
    std::string out;
    for (const EditStep& step : entry.steps) {
        if (!step.copied) {
            out += '_';
        } else if (step.played == step.copied) {
            out += step.copied;
        } else {
            out += '[';
            out += step.copied;
            out += ']';
        }
    }
    return out;
}

std::string ConfusionText(const Confusion& c) {
    if (c.copied == "-") return c.played + " (missing)";
    if (c.played == "-") return c.copied + " (extra)";
    return c.played + " -> " + c.copied;
}

std::string ScoreTable(const CopyResult& r) {
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%4s  %-16s %-8s %s\n", "#", "COPIED", "VERDICT", "PLAYED");
    out += line;
    int n = 0;
    for (const ScoredEntry& e : r.entries) {
        std::snprintf(line, sizeof line, "%4d  %-16s %-8s %s\n", ++n, MarkedCopy(e).c_str(),
                      VerdictName(e.verdict), e.played.c_str());
        out += line;
    }
    const CopySummary& s = r.summary;
    std::snprintf(line, sizeof line,
                  "\nplayed %d, copied %d: correct %d, busted %d, phantom %d, dupes %d, "
                  "missed %d; accuracy %.1f%%\n",
                  s.played, s.copied, s.correct, s.busted, s.phantom, s.dupes, s.missed,
                  100.0 * s.accuracy);
    out += line;
    if (!r.missedCalls.empty()) {
        out += "missed:";
        for (const std::string& call : r.missedCalls) out += " " + call;
        out += "\n";
    }
    if (!r.confusions.empty()) {
        out += "confusions (played>copied):";
        for (const Confusion& c : r.confusions) {
            std::snprintf(line, sizeof line, " %s>%s %d", c.played.c_str(), c.copied.c_str(),
                          c.count);
            out += line;
        }
        out += "\n";
    }
    return out;
}
