// SPDX-License-Identifier: GPL-3.0-or-later
#include "training/CopyMarks.h"

namespace {
// Turns a scored entry into rich text, escaping what it takes from the copy.
QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }
}  // namespace

QString MarkedCopyHtml(const ScoredEntry& entry) {
    if (entry.verdict != CopyVerdict::Busted) return Html(entry.copied);
    QString out;
    for (const EditStep& step : entry.steps) {
        // A left-out character has copied 0 and fails this test, so K1ABC copied as K1BC shows
        // K1_BC with the underscore marked.
        if (step.copied && step.played == step.copied) {
            out += Html(std::string(1, step.copied));
        } else {
            const std::string shown(1, step.copied ? step.copied : '_');
            out += "<b><u><font color=\"#d00000\">" + Html(shown) + "</font></u></b>";
        }
    }
    return out;
}
