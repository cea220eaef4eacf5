// SPDX-License-Identifier: GPL-3.0-or-later
#include "takes/CCallSign.h"

#include "speech/SpokenText.h"

// Marks the reasons for lupdate under Qt's own name (the windows say them in
// their language); this file links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

// Plain ASCII ranges, whatever the locale; lower case is not accepted, so Parse folds a character
// before testing it.
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Replaces the first %1 only; a reason without one, such as "empty call sign", comes back
// unchanged.
std::string CallSignProblem::Text() const {
    std::string text = reason;
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, call);
    return text;
}

int CCallSign::Parse(const std::string& text, CCallSign& out, std::string& error) {
    CallSignProblem problem;
    if (Parse(text, out, problem)) return 1;
    error = problem.Text();
    return 0;
}

// The checks run from characters to slashes to content to length, and the first that fails gives
// the reason. out is written only after the last one, so a failure leaves it alone.
int CCallSign::Parse(const std::string& text, CCallSign& out, CallSignProblem& problem) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    std::size_t last = text.find_last_not_of(" \t\r\n");
    // substr would throw at npos, hence the test. For " k1abc ", first is 1 and last is 5, which
    // gives five characters.
    std::string call = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    if (call.empty()) {
        problem = {QT_TRANSLATE_NOOP("CCallSign", "empty call sign"), call};
        return 0;
    }
    std::string stem;
    bool bLetter = false;
    bool bDigit = false;
    // By reference, so the upper case is written back into call. A refusal midway shows the call
    // folded only that far: "k1-abc" is reported as "K1-abc".
    for (char& c : call) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (IsLetter(c)) {
            bLetter = true;
        } else if (IsDigit(c)) {
            bDigit = true;
        } else if (c != '/') {
            // Only letters and digits go into a file name: nothing in a list
            // can reach another folder or a name the call list cannot show.
            problem = {QT_TRANSLATE_NOOP("CCallSign",
                                         "\"%1\" cannot be a file name (only letters, "
                                         "digits and '/' may occur)"),
                       call};
            return 0;
        }
        if (c != '/') stem += c;
    }
    // front and back need a non-empty call, which the first check has made certain.
    if (call.front() == '/' || call.back() == '/' || call.find("//") != std::string::npos) {
        problem = {
            QT_TRANSLATE_NOOP("CCallSign",
                              "\"%1\" is not a call sign (a '/' must stand between two parts)"),
            call};
        return 0;
    }
    if (!bLetter || !bDigit) {
        problem = {QT_TRANSLATE_NOOP("CCallSign",
                                     "\"%1\" is not a call sign (it needs letters and a digit)"),
                   call};
        return 0;
    }
    // 20 characters pass and 21 do not; blanks around the call are already gone.
    if (call.size() > kMaxLength) {
        problem = {QT_TRANSLATE_NOOP("CCallSign", "\"%1\" is too long for a call sign"), call};
        return 0;
    }
    out.m_strCall = call;
    out.m_strStem = stem;
    return 1;
}

// Spells the written call, not the stem, so that a '/' reaches SpellCallSign.
std::string CCallSign::Spoken() const { return SpellCallSign(m_strCall); }
