// SPDX-License-Identifier: GPL-3.0-or-later
#include "contest/ContestScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "contest/ContestSettings.h"
#include "contest/OperatorMessages.h"
#include "platform/ShownText.h"
#include "platform/UserFile.h"

namespace {

// Reads a script into timed actions, one a line: a time in seconds, a verb and its arguments.
// ReadContestScript loads the file and passes its text to ParseContestScript, which tests the
// words with the small helpers and stops at the first bad line, naming its number. Actions collect
// in a local list and reach the caller's only when the whole script has passed, so a failure
// leaves that list as it was. Upper changes ASCII letters alone and leaves other bytes as they
// are.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Seconds as digits with at most one point; no sign, no exponent.
bool ParseSeconds(const std::string& text, double& seconds) {
    // The characters are checked before strtod, which by itself would also take "1e3", "-5" or
    // "inf". "5." and ".5" both pass.
    if (text.empty()) return false;
    int points = 0;
    for (char c : text) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    if (points > 1 || text == ".") return false;
    seconds = std::strtod(text.c_str(), nullptr);
    // A well-formed time past the limit is refused too; the parser looks at the characters again
    // to tell the two failures apart.
    return seconds <= ContestSettings::kMaxMinutes * 60;
}

// What the operator may type as a call: letters, digits, "/" and "?".
bool IsCallText(const std::string& text) {
    // Small letters are refused, so the text has to go through Upper first.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '?'))
            return false;
    return true;
}

// A recording's name as a script gives it: a file of the talk folder itself,
// never a path into another.
bool IsRecordingName(const std::string& name) {
    // Refusing a leading dot also rules out "." and "..". The cast below keeps the bytes of UTF-8
    // letters from counting as negative and so as control characters.
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// A word of the script as a message shows it: escaped and cut.
std::string Quoted(const std::string& word) { return "\"" + ShownText(word, 24) + "\""; }

}  // namespace

int ParseContestScript(std::istream& in, std::vector<TimedAction>& actions, std::string& error,
                       bool fieldsLogged) {
    std::vector<TimedAction> parsed;
    std::string line;
    int number = 0;
    std::int64_t last = 0;
    // Returns 0 so that a check can report and leave in one statement. The line number is read
    // when it is called.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return 0;
    };
    while (std::getline(in, line)) {
        ++number;
        // A script saved by an editor that marks UTF-8.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        // A "#" starts a comment anywhere in a line, even inside a word, so no argument can
        // contain one.
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splits at white space without any quoting, so a recording's name can't hold a space.
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment lines are skipped but still counted, which keeps the numbers in
        // messages those of the file.
        if (w.empty()) continue;
        double seconds = 0;
        if (!ParseSeconds(w[0], seconds)) {
            // Digits with at most one point mean that the time was readable and only too late.
            if (w[0].find_first_not_of("0123456789.") == std::string::npos &&
                std::count(w[0].begin(), w[0].end(), '.') <= 1 && w[0] != ".")
                return fail(Quoted(w[0]) + " is past the longest session (1440 minutes)");
            return fail(Quoted(w[0]) + " is no time in seconds");
        }
        // Rounded to the nearest sample, halves up: 2.5 s is 27562.5 and becomes 27563.
        const auto at = static_cast<std::int64_t>(std::llround(seconds * 11025));
        // Equal times are allowed, and such actions keep the order of their lines.
        if (at < last)
            return fail("the time " + ShownText(w[0], 24) + " comes before the line above");
        if (w.size() < 2) return fail("no action after the time");
        TimedAction timed;
        timed.atSample = at;
        ContestAction& a = timed.action;
        const std::string verb = w[1];
        // The words a line may have, time and verb included. Verbs with arguments raise it, and
        // the check after the chain refuses anything beyond.
        std::size_t wanted = 2;
        if (verb == "cq") {
            a.kind = ContestActionKind::kCq;
        } else if (verb == "tu") {
            a.kind = ContestActionKind::kTu;
        } else if (verb == "agn") {
            a.kind = ContestActionKind::kAgn;
        } else if (verb == "mycall") {
            a.kind = ContestActionKind::kMyCall;
        } else if (verb == "qsob4") {
            a.kind = ContestActionKind::kQsoBefore;
        } else if (verb == "qrz") {
            a.kind = ContestActionKind::kQrz;
        } else if (verb == "own") {
            a.kind = ContestActionKind::kOwn;
            wanted = 3;
            // The key is stored first because MessageOfAction judges the action as a whole.
            if (w.size() >= 3) a.text = Upper(w[2]);
            if (w.size() < 3 || !MessageOfAction(a))
                return fail("own needs the key of the message, F9 to F12");
        } else if (verb == "end") {
            a.kind = ContestActionKind::kEnd;
        } else if (verb == "halt") {
            a.kind = ContestActionKind::kHalt;
        } else if (verb == "say") {
            a.kind = ContestActionKind::kSay;
            wanted = 3;
            if (w.size() < 3) return fail("say needs the recording's file name");
            a.text = w[2];
            if (!IsRecordingName(a.text))
                return fail(Quoted(w[2]) + " is no file name in the talk folder");
        } else if (verb == "tune") {
            a.kind = ContestActionKind::kTune;
            wanted = 3;
            if (w.size() < 3)
                return fail("tune needs a frequency in Hz (14205000, +500, -500) or run");
            const std::string& f = w[2];
            // A sign is skipped before the digits are checked: "+500" leaves three digits, a lone
            // "-" leaves none and is refused. One to nine digits pass.
            const std::size_t from = f[0] == '+' || f[0] == '-' ? 1 : 0;
            if (f != "run" && (f.size() == from || f.size() - from > 9 ||
                               f.find_first_not_of("0123456789", from) != std::string::npos))
                return fail(Quoted(f) + " is no frequency in Hz");
            // Kept as typed, sign included, so a step can still be told from a plain frequency.
            a.text = f;
        } else if (verb == "call" || verb == "exch") {
            a.kind = verb == "call" ? ContestActionKind::kCall : ContestActionKind::kExchange;
            wanted = 3;
            if (w.size() < 3) return fail(ShownText(verb, 24) + " needs the call sent");
            a.text = Upper(w[2]);
            if (!IsCallText(a.text))
                return fail(Quoted(w[2]) + " is no call (letters, digits, \"/\" and \"?\")");
        } else if (verb == "log" && fieldsLogged) {
            a.kind = ContestActionKind::kLog;
            // How many fields there are is left open here, so the common check can't fail; the
            // limit of 12 words, at most nine fields, stands in for it.
            wanted = w.size();
            if (w.size() < 4) return fail("log needs the call and the fields logged");
            a.text = Upper(w[2]);
            // A "?" may be sent in a call but not logged.
            if (!IsCallText(a.text) || a.text.find('?') != std::string::npos)
                return fail(Quoted(w[2]) + " is no call to log");
            if (w.size() > 12) return fail("too many fields for log");
            for (std::size_t k = 3; k < w.size(); ++k) {
                if (w[k].size() > 24) return fail(Quoted(w[k]) + " is too long a field");
                a.fields.push_back(Upper(w[k]));
            }
        } else if (verb == "log") {
            a.kind = ContestActionKind::kLog;
            wanted = 5;
            if (w.size() < 5) return fail("log needs CALL RST NR");
            a.text = Upper(w[2]);
            // Report and number stay text, so "014" keeps its zero in the log.
            a.rst = w[3];
            a.nr = w[4];
            if (!IsCallText(a.text) || a.text.find('?') != std::string::npos)
                return fail(Quoted(w[2]) + " is no call to log");
            for (const std::string* field : {&a.rst, &a.nr}) {
                if (field->empty()) return fail("log needs CALL RST NR");
                for (char c : *field)
                    if (c < '0' || c > '9')
                        return fail(Quoted(*field) + " is no number (log CALL RST NR)");
                if (field->size() > 6)
                    return fail(Quoted(*field) + " is too long a number (at most 6 digits)");
            }
        } else {
            return fail("unknown action " + Quoted(verb));
        }
        // "cq now" has three words where two are wanted and is refused, not cut.
        if (w.size() > wanted) return fail("too many words for " + ShownText(verb, 24));
        // Moved on only when the line has passed, so the next time is compared with the last
        // action taken.
        last = at;
        parsed.push_back(timed);
    }
    actions = std::move(parsed);
    return 1;
}

int ReadContestScript(const std::string& path, std::vector<TimedAction>& actions,
                      std::string& error, bool fieldsLogged) {
    std::string text;
    // The reader is given error for its own message; only a parsing failure gets the path put in
    // front below.
    if (ReadUserFile(path, UserFileKind::Script, text, error) != UserFileStatus::Read) return 0;
    std::istringstream in(text);
    if (ParseContestScript(in, actions, error, fieldsLogged)) return 1;
    error = ShownText(path, 200) + ": " + error;
    return 0;
}
