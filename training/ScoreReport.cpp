// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/ScoreReport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/ShownText.h"

// Renders a score as JSON or as a table for people. WriteScoreJson and WriteScoreTable pull
// entries one by one from a ScoreView and push text into a sink; ScoreJsonText and ScoreTable wrap
// a CopyResult in such a view and collect the pieces. ScoreJson builds the whole tree instead, so
// a key added or moved there must be changed in WriteScoreJson as well, or the two texts differ.
Json JsonNumber(double value) {
    // JSON has no NaN or infinity, so these become 0.
    if (!std::isfinite(value)) return 0;
    // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow: 300.0 becomes
    // 300, while 0.75 stays a fraction.
    if (std::abs(value) < 1e15 && value == std::floor(value))
        return static_cast<std::int64_t>(value);
    return value;
}

std::string JsonText(const Json& value) {
    // An indent of -1 keeps everything on one line. The replace handler matters because the
    // default one throws on invalid UTF-8.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json SummaryJson(const CopySummary& s) {
    Json o = Json::object();
    o["played"] = s.played;
    o["copied"] = s.copied;
    o["correct"] = s.correct;
    o["busted"] = s.busted;
    o["phantom"] = s.phantom;
    o["dupes"] = s.dupes;
    o["missed"] = s.missed;
    o["accuracy"] = JsonNumber(s.accuracy);
    return o;
}

Json ConfusionsJson(const std::vector<Confusion>& confusions) {
    Json list = Json::array();
    for (const Confusion& c : confusions) {
        Json o = Json::object();
        o["played"] = c.played;
        o["copied"] = c.copied;
        o["count"] = c.count;
        list.push_back(std::move(o));
    }
    return list;
}

namespace {

Json EntryJson(const ScoredEntry& e) {
    Json item = Json::object();
    item["copied"] = e.copied;
    item["verdict"] = VerdictName(e.verdict);
    // A phantom matched no call, so its item has no "played" key at all rather than an empty one.
    if (e.verdict != CopyVerdict::Phantom) item["played"] = e.played;
    return item;
}

// The view refers to r's summary and lists, and its lambda captures r by reference, so r must
// outlive the view.
ScoreView ViewOf(const CopyResult& r) {
    return {r.summary, r.entries.size(), [&r](size_t i) { return r.entries[i]; }, r.missedCalls,
            r.confusions};
}

}  // namespace

Json ScoreJson(const CopyResult& r) {
    Json o = SummaryJson(r.summary);
    Json entries = Json::array();
    for (const ScoredEntry& e : r.entries) entries.push_back(EntryJson(e));
    o["entries"] = std::move(entries);
    Json missed = Json::array();
    for (const std::string& call : r.missedCalls) missed.push_back(call);
    o["missed_calls"] = std::move(missed);
    o["confusions"] = ConfusionsJson(r.confusions);
    return o;
}

void WriteScoreJson(const ScoreView& score, const TextSink& out) {
    // The summary's members, then the lists one item at a time: the same
    // text as ScoreJson's, without a tree of every entry.
    std::string head = JsonText(SummaryJson(score.summary));
    // Drops the closing brace so the lists can follow as further members; the last out call puts
    // it back. The summary always has members, so the comma that comes next is valid.
    head.pop_back();
    out(head);
    out(",\"entries\":[");
    std::string piece;
    for (size_t i = 0; i < score.entries; ++i) {
        // The comma goes before each item but the first, so an empty list comes out as [].
        piece = i ? "," : "";
        piece += JsonText(EntryJson(score.entry(i)));
        out(piece);
    }
    out("],\"missed_calls\":[");
    for (size_t i = 0; i < score.missedCalls.size(); ++i) {
        piece = i ? "," : "";
        piece += JsonText(score.missedCalls[i]);
        out(piece);
    }
    out("],\"confusions\":");
    out(JsonText(ConfusionsJson(score.confusions)));
    out("}");
}

std::string ScoreJsonText(const CopyResult& result) {
    std::string text;
    WriteScoreJson(ViewOf(result), [&text](std::string_view piece) { text += piece; });
    return text;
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
            // An added character ends up here too, since its played side is 0 and cannot equal it.
            out += '[';
            out += step.copied;
            out += ']';
        }
    }
    return out;
}

std::string ConfusionText(const Confusion& c) {
    // The gap is tested before the plain form, so a played A with copied "-" reads "A (missing)"
    // and not "A -> -".
    if (c.copied == "-") return c.played + " (missing)";
    if (c.played == "-") return c.copied + " (extra)";
    return c.played + " -> " + c.copied;
}

namespace {

// Left-aligned in width columns; a longer text keeps all of itself.
std::string Column(const std::string& text, size_t width) {
    // The size test also guards the subtraction, which would wrap round for a text longer than
    // width. Width is counted in bytes.
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

void WriteScoreTable(const ScoreView& score, const TextSink& out) {
    out("   #  " + Column("COPIED", 16) + " " + Column("VERDICT", 8) + " PLAYED\n");
    // Holds the 20 digits of the largest 64-bit size_t and the terminator.
    char number[24];
    for (size_t i = 0; i < score.entries; ++i) {
        // Fetched once per row and kept, because the view may build the entry anew on each call.
        const ScoredEntry e = score.entry(i);
        std::snprintf(number, sizeof number, "%4zu", i + 1);
        // A line from a file may hold anything: shown as text, never as
        // terminal controls.
        out(std::string(number) + "  " + Column(ShownText(MarkedCopy(e)), 16) + " " +
            Column(VerdictName(e.verdict), 8) + " " + ShownText(e.played) + "\n");
    }
    const CopySummary& s = score.summary;
    char line[256];
    // Accuracy is stored as a fraction and scaled only here: 0.75 prints as 75.0%.
    std::snprintf(line, sizeof line,
                  "\nplayed %d, copied %d: correct %d, busted %d, phantom %d, dupes %d, "
                  "missed %d; accuracy %.1f%%\n",
                  s.played, s.copied, s.correct, s.busted, s.phantom, s.dupes, s.missed,
                  100.0 * s.accuracy);
    out(line);
    if (!score.missedCalls.empty()) {
        out("missed:");
        for (const std::string& call : score.missedCalls) out(" " + ShownText(call));
        out("\n");
    }
    // Like the missed calls, this line is left out when its list is empty. A Q copied three times
    // as O adds " Q>O 3".
    if (!score.confusions.empty()) {
        std::string text = "confusions (played>copied):";
        for (const Confusion& c : score.confusions)
            text += " " + ShownText(c.played) + ">" + ShownText(c.copied) + " " +
                    std::to_string(c.count);
        out(text + "\n");
    }
}

std::string ScoreTable(const CopyResult& r) {
    std::string text;
    WriteScoreTable(ViewOf(r), [&text](std::string_view piece) { text += piece; });
    return text;
}
